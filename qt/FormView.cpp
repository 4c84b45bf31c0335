#include "qt/FormView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "exam/AnswerKeys.h"
#include "qt/Appearance.h"
#include "qt/ControlWidgets.h"
#include "qt/QtText.h"

namespace {

bool LiesBehind(const Control& control) {
    return control.Kind == ControlKind::Label || control.Kind == ControlKind::Shape;
}

Qt::WindowFlags FixedFrame() {
#ifdef Q_OS_MACOS
    const Qt::WindowFlags type = Qt::Dialog;
#else
    // A tool window has no button in the task bar and keeps its close box.
    const Qt::WindowFlags type = Qt::Tool;
#endif
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

}  // namespace

FormView::FormView(FormModel& form, EventSink sink, EventFilter handled)
    : QMainWindow(nullptr, FixedFrame()),
      form_(form),
      main_(dynamic_cast<Form*>(&form)),
      sink_(std::move(sink)),
      handled_(handled),
      client_(new QWidget) {
    setCentralWidget(client_);
    client_->setAutoFillBackground(true);
    setFont(ControlFont({}));
    BuildMenu();
    BuildControls();
    Stack();
    OrderTabs();
    ring_ = new FocusRing(client_);
    PlaceWindow();
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (const Control* timer = form_.TickingTimer()) {
            Raise(EventKind::Timer, timer->Name);
        }
    });
    if (main_) {
        answerResultsTold_ = main_->AnswerResult.Count;
    }
    // Seen before the control with the focus takes the key (a button passes most keys on to
    // its parents, a box keeps them).
    qApp->installEventFilter(this);
    Render();
}

void FormView::BuildControls() {
    const std::vector<Control*> order = form_.AllControls();
    // Containers are made before what they hold, whatever the control order.
    std::vector<Control*> creation = order;
    std::stable_partition(creation.begin(), creation.end(),
                          [](const Control* control) { return control->Container.empty(); });
    for (Control* control : creation) {
        QWidget* container = control->Container.empty() ? client_ : Widget(control->Container);
        if (QWidget* widget = MakeControlWidget(*control, container)) {
            controls_.push_back({control, widget, std::nullopt, {}, {}});
            Wire(*control, widget);
        }
    }
    // Back into control order, which stacking and rendering follow.
    const auto rank = [&order](const Control* control) {
        return std::find(order.begin(), order.end(), control) - order.begin();
    };
    std::stable_sort(controls_.begin(), controls_.end(), [&rank](const auto& a, const auto& b) {
        return rank(a.control) < rank(b.control);
    });
}

void FormView::BuildMenu() {
    const std::vector<MenuItem*> items = form_.MenuBar();
    if (items.empty()) {
        return;  // a window without a menu bar
    }
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);
    for (MenuItem* item : items) {
        // Each command sits on the bar itself, with no menu below it.
        QAction* action = bar->addAction(ToQString(item->Caption));
        action->setObjectName(ToQString(item->Name));
        connect(action, &QAction::triggered, this,
                [this, item] { Raise(EventKind::Click, item->Name); });
        menu_.push_back({item, action, std::nullopt});
    }
}

void FormView::Wire(Control& control, QWidget* widget) {
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        // The chosen one is chosen in the model before its Click runs; a click on it again
        // leaves it chosen.
        connect(option, &QAbstractButton::clicked, this, [this, &control, option] {
            control.Value = 1;
            option->setChecked(true);
            Raise(EventKind::Click, control.Name);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, &control] { Raise(EventKind::Click, control.Name); });
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        // The user's edit is in the model before its Change runs.
        connect(box, &QLineEdit::textEdited, this, [this, &control](const QString& text) {
            control.Text = text.toStdString();
            Raise(EventKind::Change, control.Name);
        });
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(lines, &QPlainTextEdit::textChanged, this, [this, &control, lines] {
            if (!rendering_) {
                control.Text = lines->toPlainText().toStdString();
                Raise(EventKind::Change, control.Name);
            }
        });
    } else if (auto* list = dynamic_cast<ListBox*>(widget)) {
        // A line chosen with the mouse or the keys is the list's Click, as in Windows.
        connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, &control](const QModelIndex& current) {
                    if (!rendering_) {
                        control.ListIndex = current.isValid() ? current.row() : -1;
                        Raise(EventKind::Click, control.Name);
                    }
                });
    }
}

void FormView::Stack() {
    // The first in control order lies in front; labels and shapes lie behind all the others,
    // among themselves in control order again.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        it->widget->raise();
    }
    for (const ControlWidget& entry : controls_) {
        if (LiesBehind(*entry.control)) {
            entry.widget->lower();
        }
    }
}

void FormView::OrderTabs() {
    std::vector<std::pair<int, QWidget*>> focusable;
    for (const ControlWidget& entry : controls_) {
        if (entry.control->TabIndex >= 0 && (entry.widget->focusPolicy() & Qt::TabFocus)) {
            focusable.emplace_back(entry.control->TabIndex, entry.widget);
        }
    }
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < focusable.size(); ++i) {
        setTabOrder(focusable[i - 1].second, focusable[i].second);
    }
}

void FormView::PlaceWindow() {
    const TwipsRect& place = form_.ClientPlace;
    const QSize clientSize(place.width / kTwipsPerPixel, place.height / kTwipsPerPixel);
    client_->setFixedSize(clientSize);
    const int barHeight = menu_.empty() ? 0 : menuBar()->sizeHint().height();
    // The client area, below the menu bar, opens at its designed place on the screen.
    setGeometry(place.left / kTwipsPerPixel, place.top / kTwipsPerPixel - barHeight,
                clientSize.width(), clientSize.height() + barHeight);
    setFixedSize(clientSize.width(), clientSize.height() + barHeight);
}

QWidget* FormView::Widget(std::string_view name) const {
    for (const ControlWidget& entry : controls_) {
        if (entry.control->Name == name) {
            return entry.widget;
        }
    }
    return nullptr;
}

QAction* FormView::Action(std::string_view name) const {
    for (const MenuAction& entry : menu_) {
        if (entry.item->Name == name) {
            return entry.action;
        }
    }
    return nullptr;
}

void FormView::Raise(EventKind kind, std::string_view source, std::string text) {
    const Event event{kind, std::string(source), std::move(text)};
    if (handled_(event) && sink_) {
        sink_(event);
    }
}

void FormView::Render() {
    rendering_ = true;
    const QString caption = ToQString(form_.Caption);
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
    const QColor background = ToQColor(form_.BackColor);
    if (background.isValid() && client_->palette().color(QPalette::Window) != background) {
        QPalette palette = client_->palette();
        palette.setColor(QPalette::Window, background);
        client_->setPalette(palette);
    }
    // Before the names below, which then find the frame's already told.
    RenderAnswerResult();
    for (ControlWidget& entry : controls_) {
        DrawnControl now(*entry.control);
        if (entry.drawn != now || UserChangedShown(*entry.control, entry.widget)) {
            RenderControl(*entry.control, entry.widget);
            entry.drawn = std::move(now);
        }
        // A name may follow another control (a label's caption, the question number).
        std::string name = form_.AccessibleNameOf(*entry.control);
        if (name != entry.accessibleName) {
            RenderAccessibleName(entry.widget, name);
            entry.accessibleName = std::move(name);
        }
        std::string description = form_.AccessibleDescriptionOf(*entry.control);
        if (description != entry.accessibleDescription) {
            entry.widget->setAccessibleDescription(ToQString(description));
            entry.accessibleDescription = std::move(description);
        }
    }
    for (MenuAction& entry : menu_) {
        if (entry.drawn != *entry.item) {
            entry.action->setText(ToQString(entry.item->Caption));
            entry.action->setVisible(entry.item->Visible);
            entry.action->setEnabled(entry.item->Enabled);
            entry.drawn = *entry.item;
        }
    }
    RenderTimer();
    if (!form_.FocusRequest.empty()) {
        if (QWidget* widget = Widget(form_.FocusRequest)) {
            widget->setFocus(Qt::OtherFocusReason);
        }
        form_.FocusRequest.clear();
    }
    rendering_ = false;
}

void FormView::RenderTimer() {
    const Control* ticking = form_.TickingTimer();
    if (ticking == nullptr) {
        return;
    }
    const Control& timer = *ticking;
    if (!timer.Enabled || timer.Interval <= 0) {
        timer_.stop();
    } else if (!timer_.isActive() || timer_.interval() != timer.Interval) {
        timer_.start(timer.Interval);
    }
}

void FormView::RenderAnswerResult() {
    if (!main_ || main_->AnswerResult.Count == answerResultsTold_) {
        return;
    }
    answerResultsTold_ = main_->AnswerResult.Count;
    // The answer frame is named by the result; a screen reader says a name that changes. The
    // same name as before is told again by an event of its own.
    QWidget* frame = Widget(main_->Frame1.Name);
    const QString said = ToQString(main_->AnswerResult.Text);
    if (frame == nullptr || said.isEmpty()) {
        return;
    }
    if (frame->accessibleName() != said) {
        frame->setAccessibleName(said);
    } else {
        QAccessibleEvent event(frame, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // Once: to the control with the focus, not again to each parent that it is passed on to.
    QWidget* focus = QApplication::focusWidget();
    if (watched != (focus ? static_cast<QObject*>(focus) : this) ||
        (focus && focus->window() != this)) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    // A push button with the focus is pressed by Enter as by Space, as in Windows' windows;
    // no button is pressed by Enter from elsewhere.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QPushButton*>(focus);
        if (button == nullptr || !client_->isAncestorOf(button)) {
            return false;
        }
        if (!key->isAutoRepeat()) {
            button->click();
        }
        return true;
    }
    if (key->text().isEmpty()) {
        return false;
    }
    std::string_view source = "Form1";
    for (const ControlWidget& entry : controls_) {
        if (entry.widget == focus) {
            source = entry.control->Name;
        }
    }
    // A key that answers is the answer's alone: it types nothing into the question number.
    std::string text = key->text().toStdString();
    if (!main_ || AnswerButtonOfKey(*main_, source, text) == nullptr) {
        return false;
    }
    Raise(EventKind::Key, source, std::move(text));
    return true;
}

void FormView::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClose_) {
        onClose_();
    }
}
