#pragma once

#include <unistd.h>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Ends the process right after the first top-level window has been shown and painted, so
// that a benchmark can time a start from the outside.
class QuitOnFirstShow : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !armed_) {
            armed_ = true;
            QTimer::singleShot(0, [] { ::_exit(0); });
        }
        return false;
    }

  private:
    bool armed_ = false;
};
