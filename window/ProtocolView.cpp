/*
 * Opens the protocol listing in List1 and closes it again, swapping Command16 for Command17 while
 * it is shown.
 */
#include "window/ProtocolView.h"

#include <string>
#include <utility>
#include <vector>

#include "exam/QuestionFlow.h"
#include "form/Messages.h"
#include "form/Window.h"
#include "storage/ProtocolFile.h"

void Command16_Click(Window& window) {
    TextLines lines;
    bool restIgnored = false;
    // A failed listing returns before the form is touched, so the list and both buttons keep their
    // state.
    if (!ListProtocol(window.storage, window.SlotNo, lines, &restIgnored)) {
        ReportFileError(window);
        return;
    }
    Form& form = window.form;
    form.List1.Visible = true;
    // Added after what the list already holds: a listing left open by the exam stays above.
    form.List1.Items.Append(std::move(lines));
    form.Command17.Visible = true;
    form.Command16.Visible = false;
    if (restIgnored) {
        window.host.ShowMessage(std::string(kProtocolTooLongMessage), Icon::Warning,
                                std::string(kErrorCaption));
    }
}

void Command17_Click(Window& window) {
    // Hiding is not enough: lines left in List1 would stand above those that the next
    // Command16_Click appends.
    HideProtocolView(window.form);
    window.form.List1.Items.clear();
}
