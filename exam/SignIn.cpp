#include "exam/SignIn.h"

#include <string>

#include "form/Window.h"
#include "storage/ProtocolFile.h"

namespace {

constexpr const char* kTitle = "Вход в тестирующую программу";

// Asked again when the name would not fit the protocol: the shortened form is offered in the
// text and in the box, and whatever the student then confirms is the name, so that what the
// protocol keeps is what the student accepted.
std::string TooLongPrompt(const std::string& shortened) {
    return "В протокол помещается не больше " + std::to_string(kLongestStudentName) +
           " знаков с пробелами. Введите короче, например «" + shortened + "».";
}

}  // namespace

void AskStudentName(Window& window) {
    std::string name = window.host.AskText("Введите фамилию и имя", kTitle, "Иванов Петр");
    while (!FitsResultSlot(name)) {
        const std::string shortened = ShortenedName(name);
        name = window.host.AskText(TooLongPrompt(shortened), kTitle, shortened);
    }
    window.StudentName = name;
}
