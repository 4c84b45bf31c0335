#pragma once

#include <QFrame>
#include <QListView>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "form/Form.h"

// The widgets of the window's controls: one kind of widget for each kind of control, made,
// placed and drawn from the Control's properties.

// The widget of a control, placed in its container; nullptr for the timer, which has none.
QWidget* MakeControlWidget(const Control& control, QWidget* container);

// Puts the control's run-time properties onto its widget.
void RenderControl(const Control& control, QWidget* widget);

// True when the user has changed the widget away from what the model says since its last
// rendering in a way that no event told the model of (a round button clicked, whose Click
// handler then chose otherwise).
bool UserChangedShown(const Control& control, const QWidget* widget);

// Gives the widget the name that a screen reader says; an empty name leaves the toolkit's own
// (a button's caption, a label's text).
void RenderAccessibleName(QWidget* widget, const std::string& name);

// The picture box: a sunken border, and inside it the picture at its own size from the
// top-left corner, cut at the edges, on the background colour. On a screen scaled above
// 100 % the picture is scaled smoothly, not by doubling its pixels.
class PictureBox : public QFrame {
  public:
    explicit PictureBox(QWidget* parent);
    void SetPicture(const PictureHandle& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureHandle picture_;
    QPixmap pixmap_;
};

// The list box: a view over the lines that the Form holds, so that they are held once. All
// lines share one height, so the view measures one line (the widest) and turns only the lines
// it paints into text. A hidden list shows no lines: what it keeps costs nothing meanwhile.
class ListBox : public QListView {
  public:
    explicit ListBox(QWidget* parent);
    // The lines to show from now on; nullptr for none. Showing the same revision again is free.
    void Show(const ListLines* lines);
    // Makes that row the current and chosen one; -1 (or a row it does not show) for none.
    void Choose(int row);
    int ShownRows() const;

    class LineModel;

  private:
    LineModel* model_;
};
