// The yardstick of the start-up benchmark: a bare Qt Widgets window of the program's size
// with a menu bar of seven commands, built the way the program builds its own.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include "host/qt/QuitOnFirstShow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitOnFirstShow quit;
    if (qEnvironmentVariableIsSet("CLASSROOM_TEST_BENCH_QUIT_ON_SHOW")) {
        app.installEventFilter(&quit);
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Тестирующая программа"));
    for (const char* caption : {"Обучающий режим", "Создать пароль", "Создать новый тест",
                                "Калькулятор", "PAINT", "Автор", "Выход"}) {
        window.menuBar()->addAction(QString::fromUtf8(caption));
    }
    auto* client = new QWidget;
    client->setFixedSize(792, 546);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
