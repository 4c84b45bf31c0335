/*
 * Draws a ring around the focused control with a sibling widget that is moved, masked and raised
 * over it. Follow does all the placing; it runs when the application's focus changes and, through
 * an event filter on the control in around_, when that control moves, resizes, shows or hides.
 */
#include "qt/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

#include "form/Colours.h"

namespace {

QColor ToColour(const Rgb24& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

}  // namespace

FocusRing::FocusRing(QWidget* client) : QWidget(client), client_(client) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this] { Follow(); });
}

void FocusRing::Follow() {
    QWidget* focus = QApplication::focusWidget();
    const bool ours = focus && focus != client_ && client_->isAncestorOf(focus) &&
                      focus->isVisibleTo(client_->window());
    // A focused control that is merely hidden stays in around_ with its filter on, so its Show
    // brings the ring back.
    if (around_ != focus) {
        if (around_) {
            around_->removeEventFilter(this);
        }
        around_ = ours ? focus : nullptr;
        if (around_) {
            around_->installEventFilter(this);
        }
    }
    if (!ours) {
        hide();
        return;
    }
    const int width = DesignedFocusRing().Width();
    const QRect control(focus->mapTo(client_, QPoint(0, 0)), focus->size());
    // With a width of 3, a control of 80 by 20 at (10, 10) gets a ring widget of 86 by 26 at (7,
    // 7).
    const QRect outside = control.adjusted(-width, -width, width, width);
    setGeometry(outside);
    const QRect inside(QPoint(width, width), control.size());
    // The hole keeps the raised ring from covering the control, since paintEvent fills the whole
    // rectangle.
    setMask(QRegion(rect()).subtracted(QRegion(inside)));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent* /*event*/) {
    const FocusRingLook look = DesignedFocusRing();
    QPainter painter(this);
    painter.fillRect(rect(), ToColour(look.outer));
    const int inner = look.outerWidth;
    painter.fillRect(rect().adjusted(inner, inner, -inner, -inner), ToColour(look.inner));
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == around_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                Follow();
                break;
            default:
                break;
        }
    }
    // The control still gets the event.
    return false;
}
