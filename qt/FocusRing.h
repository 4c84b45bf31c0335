#pragma once

#include <QPointer>
#include <QWidget>

// The ring around the control of a window that has the keyboard focus (form/Colours.h): a
// widget over the window's client area, shaped as the ring alone, through which the mouse
// reaches what lies below. It follows the focus and the focused control's place and hides when
// the focus is in no control of the client area.
class FocusRing : public QWidget {
  public:
    explicit FocusRing(QWidget* client);
    // Puts the ring around the control that has the focus now, or hides it.
    void Follow();
    // The control that the ring is around; nullptr while it is hidden.
    QWidget* Around() const { return isVisible() ? around_.data() : nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* client_;
    QPointer<QWidget> around_;
};
