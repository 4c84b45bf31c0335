#include "window/Startup.h"

#include <string>

#include "exam/SignIn.h"
#include "form/Messages.h"
#include "form/Window.h"
#include "host/TestShape.h"
#include "storage/TestReplacement.h"

namespace {

constexpr int kPictureCount = kQuestionCount;

void DisableExam(Window& window) {
    window.form.Frame1.Enabled = false;
    window.form.Command9.Enabled = false;
}

}  // namespace

void Form1_Load(Window& window) {
    Form& form = window.form;
    form.Frame1.Enabled = false;
    // A new test that was stopped while its files were being put in place is put in place
    // whole before anything is read of it. Where that cannot be done now (another copy holds
    // the key), an exam step still reads a key and a picture of one test.
    static_cast<void>(FinishInterruptedTest(window.host.DataDirectory()));

    for (int n = 1; n <= kPictureCount; ++n) {
        const std::string number = std::to_string(n);
        if (!window.host.FileExists("ts" + number + ".jpg")) {
            // The message names the picture ".jpeg", as teachers have always seen it.
            window.host.ShowMessage("Файл ts" + number + ".jpeg не найден.Пожалуйста,создайте его.",
                                    Icon::Warning, std::string(kErrorCaption));
            window.host.EndProgram();
            return;
        }
    }

    form.Command10.Visible = false;
    form.Command11.Visible = false;

    if (window.host.FileExists("CODE.DAT")) {
        AskStudentName(window);
        if (window.host.FileExists("Code.Dat")) {
            return;
        }
    }
    window.host.ShowMessage("Пожалуйста,создайте тест", Icon::Warning, std::string(kErrorCaption));
    DisableExam(window);
}
