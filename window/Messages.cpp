/*
 * Shows the last error of the window's storage file as a warning.
 */
#include "window/Messages.h"

#include <string>

#include "window/Window.h"

void ReportFileError(Window& window) {
    window.host.ShowMessage(window.storage.File.LastError(), Icon::Warning,
                            std::string(kErrorCaption));
}
