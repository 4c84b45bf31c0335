#include <gtest/gtest.h>

#include <QApplication>

#include "qt/Translation.h"

// One application for all Qt tests, with the program's Russian translation. Listing the
// tests needs no screen, so it runs before the application is made.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!LoadRussianTranslation(app)) {
        ADD_FAILURE() << "the toolkit's Russian translation is not installed";
    }
    return RUN_ALL_TESTS();
}
