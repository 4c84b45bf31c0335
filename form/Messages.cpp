/*
 * Shows failures to the user as warning boxes through the window's host, under one shared caption,
 * with the journal's reason on a second line.
 */
#include "form/Messages.h"

#include <string>

#include "form/Window.h"

void ReportFileError(Window& window) {
    window.host.ShowMessage(window.storage.File.LastError(), Icon::Warning,
                            std::string(kErrorCaption));
}

void ReportJournalFailure(Window& window, const std::string& failure) {
    window.host.ShowMessage(std::string(kJournalNotWrittenMessage) + "\n" + failure, Icon::Warning,
                            std::string(kErrorCaption));
}
