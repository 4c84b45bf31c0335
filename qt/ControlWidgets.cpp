#include "qt/ControlWidgets.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "qt/Appearance.h"
#include "qt/QtHost.h"
#include "qt/QtText.h"

namespace {

// Password boxes echo "*" at once, not the style's dot.
class StarEchoStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return '*';
        }
        if (hint == SH_LineEdit_PasswordMaskDelay) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle* StarEcho() {
    // Lives as long as the application, so it outlives every box that uses it.
    static QPointer<QStyle> style;
    if (!style) {
        style = new StarEchoStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

// The point of a container from which the places of its controls are measured: the inside of
// the picture box's border, the outer corner of anything else.
QPoint PlaceOrigin(const QWidget* container) {
    if (auto* frame = dynamic_cast<const PictureBox*>(container)) {
        return frame->contentsRect().topLeft();
    }
    return {0, 0};
}

QRect PixelRect(const TwipsRect& place) {
    return QRect(place.left / kTwipsPerPixel, place.top / kTwipsPerPixel,
                 place.width / kTwipsPerPixel, place.height / kTwipsPerPixel);
}

QWidget* MakeButton() {
    auto* button = new QPushButton;
    // Enter and Esc press no button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A box of several lines, which wraps them at its width; Enter starts a new line.
QWidget* MakeLinesBox() {
    auto* box = new QPlainTextEdit;
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setTabChangesFocus(true);
    return box;
}

QWidget* MakeOptionButton() {
    auto* option = new QRadioButton;
    // Which one of the group is chosen is the model's: the handler of a click says.
    option->setAutoExclusive(false);
    // It lies on its container's colour, as a label does, not on a button's.
    option->setBackgroundRole(QPalette::Window);
    return option;
}

QWidget* MakeTextBox(const Control& control) {
    if (control.MultiLine) {
        auto* lines = static_cast<QPlainTextEdit*>(MakeLinesBox());
        lines->setReadOnly(control.Locked);
        return lines;
    }
    auto* box = new QLineEdit;
    // A locked box keeps the focus and its text for a screen reader; no key edits it.
    box->setReadOnly(control.Locked);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setMaxLength(control.MaxLength > 0 ? control.MaxLength : 32767);
    if (!control.PasswordChar.empty()) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyle(StarEcho());
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    return box;
}

QWidget* MakeLabel() {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* MakeShape() {
    // A rectangle with a thin border and no fill.
    auto* shape = new QFrame;
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

QWidget* MakeProgressBar() {
    auto* bar = new QProgressBar;
    bar->setOrientation(Qt::Horizontal);
    bar->setTextVisible(false);
    return bar;
}

QWidget* MakeWidget(const Control& control) {
    switch (control.Kind) {
        case ControlKind::Button:
            return MakeButton();
        case ControlKind::TextBox:
            return MakeTextBox(control);
        case ControlKind::Label:
            return MakeLabel();
        case ControlKind::ListBox:
            return new ListBox(nullptr);
        case ControlKind::PictureBox:
            return new PictureBox(nullptr);
        case ControlKind::Frame:
            return new QGroupBox;
        case ControlKind::Shape:
            return MakeShape();
        case ControlKind::ProgressBar:
            return MakeProgressBar();
        case ControlKind::OptionButton:
            return MakeOptionButton();
        case ControlKind::Timer:
            return nullptr;
    }
    return nullptr;
}

// The palette role that a control's background colour paints; NoRole for standard push
// buttons and the progress bar, which are drawn in the system's colours.
QPalette::ColorRole BackgroundRole(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::PictureBox:
        case ControlKind::OptionButton:
            return QPalette::Window;
        case ControlKind::TextBox:
        case ControlKind::ListBox:
            return QPalette::Base;
        default:
            return QPalette::NoRole;
    }
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    if (palette.color(role) != colour || !palette.isBrushSet(QPalette::Active, role)) {
        palette.setColor(role, colour);
        widget->setPalette(palette);
    }
}

void RenderColours(const Control& control, QWidget* widget) {
    const QPalette::ColorRole background = BackgroundRole(control.Kind);
    if (background == QPalette::NoRole) {
        return;
    }
    if (control.BackColor) {
        const QColor colour = ToQColor(*control.BackColor);
        if (colour.isValid()) {
            SetColour(widget, background, colour);
            widget->setAutoFillBackground(true);
        }
    }
    if (control.ForeColor) {
        const QColor colour = ToQColor(*control.ForeColor);
        if (colour.isValid()) {
            // A frame's caption is drawn in the text colour of its style; a round button's
            // mark is drawn in it too, on its white circle, and keeps the style's.
            SetColour(widget, QPalette::WindowText, colour);
            if (control.Kind != ControlKind::OptionButton) {
                SetColour(widget, QPalette::Text, colour);
            }
        }
    }
}

// QProgressBar::setValue paints at once; set while updates are off, the bar is painted with
// the rest of the window instead.
void RenderProgress(const Control& control, QProgressBar* bar) {
    const int value = static_cast<int>(std::lround(control.Value));
    if (bar->minimum() == control.Min && bar->maximum() == control.Max && bar->value() == value) {
        return;
    }
    bar->setUpdatesEnabled(false);
    bar->setRange(control.Min, control.Max);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
}

void RenderContent(const Control& control, QWidget* widget) {
    const QString caption = ToQString(control.Caption);
    switch (control.Kind) {
        case ControlKind::Button: {
            auto* button = static_cast<QPushButton*>(widget);
            if (button->text() != caption) {
                button->setText(caption);
            }
            break;
        }
        case ControlKind::Label: {
            auto* label = static_cast<QLabel*>(widget);
            if (label->text() != caption) {
                label->setText(caption);
            }
            break;
        }
        case ControlKind::Frame:
            static_cast<QGroupBox*>(widget)->setTitle(caption);
            break;
        case ControlKind::TextBox: {
            // Only a changed text is set, so that the cursor stays where the user left it.
            const QString text = ToQString(control.Text);
            if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
                if (lines->toPlainText() != text) {
                    lines->setPlainText(text);
                }
            } else if (auto* box = static_cast<QLineEdit*>(widget); box->text() != text) {
                box->setText(text);
            }
            break;
        }
        case ControlKind::ListBox: {
            auto* list = static_cast<ListBox*>(widget);
            list->Show(control.Visible ? &control.Items : nullptr);
            list->Choose(control.ListIndex);
            break;
        }
        case ControlKind::OptionButton: {
            auto* option = static_cast<QRadioButton*>(widget);
            if (option->text() != caption) {
                option->setText(caption);
            }
            option->setChecked(control.Value != 0);
            break;
        }
        case ControlKind::PictureBox:
            static_cast<PictureBox*>(widget)->SetPicture(control.Picture);
            break;
        case ControlKind::ProgressBar:
            RenderProgress(control, static_cast<QProgressBar*>(widget));
            break;
        case ControlKind::Shape:
        case ControlKind::Timer:
            break;
    }
}

}  // namespace

QWidget* MakeControlWidget(const Control& control, QWidget* container) {
    QWidget* widget = MakeWidget(control);
    if (!widget) {
        return nullptr;
    }
    widget->setParent(container);
    widget->setObjectName(ToQString(control.Name));
    widget->setFont(ControlFont(control.Font));
    widget->setGeometry(PixelRect(control.Place).translated(PlaceOrigin(container)));
    return widget;
}

bool UserChangedShown(const Control& control, const QWidget* widget) {
    if (control.Kind != ControlKind::OptionButton) {
        return false;
    }
    return static_cast<const QRadioButton*>(widget)->isChecked() != (control.Value != 0);
}

void RenderControl(const Control& control, QWidget* widget) {
    RenderContent(control, widget);
    RenderColours(control, widget);
    widget->setEnabled(control.Enabled);
    widget->setHidden(!control.Visible);
}

// The rows of the list box, each one line of the model's, turned into text when painted.
class ListBox::LineModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    void Show(const ListLines* lines) {
        const uint64_t revision = lines ? lines->Revision() : 0;
        if (lines == lines_ && revision == revision_) {
            return;
        }
        beginResetModel();
        lines_ = lines;
        revision_ = revision;
        rows_ = lines ? static_cast<int>(lines->size()) : 0;
        widest_ = lines ? WidestLine(*lines) : 0;
        endResetModel();
    }

    // The row whose line has the most characters: the one that sets the width of them all.
    int WidestRow() const { return widest_; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto row = static_cast<size_t>(index.row());
        if (role != Qt::DisplayRole || lines_ == nullptr || row >= lines_->size()) {
            return {};
        }
        return ToQString((*lines_)[row]);
    }

  private:
    static int WidestLine(const ListLines& lines) {
        size_t widest = 0;
        int row = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Characters, not bytes: a UTF-8 continuation byte starts none.
            const std::string_view line = lines[i];
            const auto characters = static_cast<size_t>(
                std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
            if (characters > widest) {
                widest = characters;
                row = static_cast<int>(i);
            }
        }
        return row;
    }

    const ListLines* lines_ = nullptr;
    uint64_t revision_ = 0;
    int rows_ = 0;
    int widest_ = 0;
};

namespace {

// With uniform item sizes the view asks the size of one line for all: it gets the widest's.
class WidestLineDelegate : public QStyledItemDelegate {
  public:
    WidestLineDelegate(const ListBox::LineModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index.siblingAtRow(model_->WidestRow()));
    }

  private:
    const ListBox::LineModel* model_;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent), model_(new LineModel(this)) {
    setUniformItemSizes(true);
    setModel(model_);
    setItemDelegate(new WidestLineDelegate(model_, this));
}

void ListBox::Show(const ListLines* lines) {
    model_->Show(lines);
}

void ListBox::Choose(int row) {
    const QModelIndex index = row >= 0 && row < ShownRows() ? model_->index(row) : QModelIndex();
    if (index != currentIndex()) {
        setCurrentIndex(index);
    }
}

int ListBox::ShownRows() const {
    return model_->rowCount({});
}

void RenderAccessibleName(QWidget* widget, const std::string& name) {
    const QString text = ToQString(name);
    if (!text.isEmpty() && widget->accessibleName() != text) {
        widget->setAccessibleName(text);
    }
}

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

void PictureBox::SetPicture(const PictureHandle& picture) {
    if (picture == picture_) {
        return;
    }
    picture_ = picture;
    const auto* qtPicture = dynamic_cast<const QtPicture*>(picture.get());
    pixmap_ = qtPicture ? QPixmap::fromImage(qtPicture->image) : QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (pixmap_.isNull()) {
        return;
    }
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    // At its own size: one pixel of the picture to one pixel of the box. On a scaled screen
    // the picture is blended smoothly; at 100 % it falls on whole pixels and is copied as is.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(inside.topLeft(), pixmap_.deviceIndependentSize()), pixmap_,
                       QRectF(pixmap_.rect()));
}
