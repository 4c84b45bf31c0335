#include "exam/SignIn.h"

#include "form/Window.h"

void AskStudentName(Window& window) {
    window.StudentName =
        window.host.AskText("Введите фамилию и имя", "Вход в тестирующую программу", "Иванов Петр");
}
