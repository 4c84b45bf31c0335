#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the program's box once it has become the active modal widget, the way a user
// would answer it; the box is expected to open within a few seconds.
inline void WhenModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    auto* waited = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            delete waited;
            act(box);
            // A box that the test failed to answer is closed, so that the test goes on.
            if (auto* dialog = qobject_cast<QDialog*>(box); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        } else if (++*waited > 500) {
            poll->stop();
            poll->deleteLater();
            delete waited;
            ADD_FAILURE() << "no box opened";
        }
    });
    poll->start(10);
}

// Every window that a test opened is closed when it ends.
inline void ExpectNoWindowOpen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible()) << "left open: " << widget->metaObject()->className()
                                          << " " << widget->windowTitle().toStdString();
    }
}
