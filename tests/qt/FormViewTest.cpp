/*
 * Drives a real FormView over the designed form and checks the traffic in both directions: what a
 * rendering puts into the widgets, and what clicks, keys and timers raise back as events. The
 * fixture holds the form, the list of recorded events and the view. A test changes the form, shows
 * or renders the view, then reads widgets, pixels or the recorded events. Nothing written to the
 * form reaches a widget before the next Render, so a test that edits the form after showing the
 * window has to render again. Tests of clicks and focus first wait for an exposed, active window.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "form/Colours.h"
#include "qt/ControlWidgets.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "qt/QtText.h"
#include "tests/qt/QtTestSupport.h"

namespace {

// What the view raised, with the model's text of the box at the moment of a Change.
struct Raised {
    EventKind kind;
    std::string source;
    // Copied while the event is being raised, so it shows whether the model was already up to date
    // at that moment, whatever is typed later.
    std::string modelText;
    std::string keyText;
};

// gtest builds a new fixture for each test, so no change to the form and no recorded event carries
// over into the next one.
class FormViewTest : public testing::Test {
  protected:
    // The handler looks the source up in the form on each event. A source that is not found there
    // is recorded with an empty model text instead of being dereferenced.
    void SetUp() override {
        view = std::make_unique<FormView>(form, [this](const Event& event) {
            const Control* box = form.Find(event.source);
            raised.push_back({event.kind, event.source, box ? box->Text : "", event.text});
        });
    }
    // The view goes first, because its own window would otherwise still count as open in the check
    // that follows.
    void TearDown() override {
        view.reset();
        ExpectNoWindowOpen();
    }

    // Renders before showing, so the window appears with the model's state already in it. Both
    // waits are fatal assertions, but in a helper they end only the helper: the test that called
    // it runs on, with the failure recorded.
    void ShowAndActivate() {
        view->Render();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    // A left click at a point of the client area, delivered to whatever lies there.
    void ClickClientAt(QPoint point) {
        // The click goes to the window and not to a named widget, so Qt itself picks the widget
        // under the point; a click sent to a widget would bypass the stacking. The point is mapped
        // from the client area to the window because the menu bar lies above the client area.
        QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {},
                          view->Client()->mapTo(view.get(), point));
    }

    std::vector<std::string> Clicks() const {
        std::vector<std::string> names;
        for (const Raised& event : raised) {
            if (event.kind == EventKind::Click) {
                names.push_back(event.source);
            }
        }
        return names;
    }

    // Gives null, with a failure recorded under the name, both for a name without a widget and for
    // a widget that is not a T.
    template <typename T = QWidget>
    T* W(std::string_view name) const {
        auto* widget = qobject_cast<T*>(view->Widget(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The lines that the list box shows, as its rows give them.
    ListBox* List() const {
        // No meta-object of its own: a plain cast.
        auto* list = dynamic_cast<ListBox*>(view->Widget("List1"));
        EXPECT_NE(list, nullptr);
        return list;
    }

    // Counts with the box's ShownRows and not with the model's list of items, so a test can tell
    // what is on the screen from what the form still holds.
    std::vector<std::string> ShownLines() const {
        ListBox* list = List();
        std::vector<std::string> lines;
        for (int row = 0; row < list->ShownRows(); ++row) {
            lines.push_back(list->model()->index(row, 0).data().toString().toStdString());
        }
        return lines;
    }

    Form form = DesignedForm();
    std::vector<Raised> raised;
    // Declared last so that it is destroyed first: its handler uses the form and the recorded
    // events above.
    std::unique_ptr<FormView> view;
};

// Fifteen twips make one pixel at 96 dots per inch (1440 / 96). A place of {720, 5760, 5655, 495}
// becomes 48, 384, 377 by 33 pixels.
QRect Pixels(const TwipsRect& place) {
    return {place.left / 15, place.top / 15, place.width / 15, place.height / 15};
}

TEST_F(FormViewTest, EveryControlSitsAtItsDesignedPlaceInPixels) {
    const QPoint frameCorner = Pixels(form.Frame1.Place).topLeft();
    const QPoint pictureInside = Pixels(form.Picture1.Place).topLeft() + QPoint(2, 2);  // border
    for (const Control* control : form.Controls()) {
        // A timer has no widget. It has to be skipped before the call of W, which records a
        // failure for a null widget.
        if (control->Kind == ControlKind::Timer) {
            EXPECT_EQ(view->Widget(control->Name), nullptr);
            continue;
        }
        QPoint origin;
        // The place of a control in a container counts from that container's corner, so the
        // container's own corner is added before comparing. Controls directly on the form keep the
        // zero origin.
        if (control->Container == "Frame1") {
            origin = frameCorner;
        } else if (control->Container == "Picture1") {
            origin = pictureInside;
        }
        const QWidget* widget = W(control->Name);
        ASSERT_NE(widget, nullptr);
        // mapTo adds up the offsets of all parents, so nested and top-level controls are compared
        // in the same client coordinates.
        const QRect inClient(widget->mapTo(view->Client(), QPoint(0, 0)), widget->size());
        EXPECT_EQ(inClient, Pixels(control->Place).translated(origin)) << control->Name;
    }
    // A few places as a designer would read them off the screen.
    EXPECT_EQ(W("Command9")->geometry(), QRect(48, 384, 377, 33));
    EXPECT_EQ(W("Command1")->mapTo(view->Client(), QPoint(0, 0)), QPoint(48, 384));
    EXPECT_EQ(W("Command8")->mapTo(view->Client(), QPoint(0, 0)), QPoint(384, 384));
    EXPECT_EQ(W("List1")->mapTo(view->Client(), QPoint(0, 0)), QPoint(34, 50));
    EXPECT_EQ(W("ProgressBar1")->geometry(), QRect(88, 472, 553, 25));
}

TEST_F(FormViewTest, ClientAreaHasItsDesignedSizeAndPlaceBelowTheMenuBar) {
    ShowAndActivate();
    EXPECT_EQ(view->Client()->size(), QSize(792, 546));
    EXPECT_EQ(view->Client()->mapToGlobal(QPoint(0, 0)), QPoint(3, 49));
    // The client area begins exactly where the menu bar ends, so the bar takes no height from the
    // designed size.
    EXPECT_EQ(view->Client()->y(), view->menuBar()->height());
    EXPECT_EQ(view->minimumSize(), view->maximumSize());  // the frame cannot be resized
    EXPECT_EQ(view->windowTitle().toStdString(), form.Caption);
    EXPECT_FALSE(view->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(view->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormViewTest, MenuBarHoldsTheSevenCommandsInOrder) {
    std::vector<std::string> captions;
    for (QAction* action : view->menuBar()->actions()) {
        captions.push_back(action->text().toStdString());
        EXPECT_EQ(action->menu(), nullptr) << "no sub-menu";
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Обучающий режим", "Создать пароль", "Создать новый тест",
                                        "Калькулятор", "PAINT", "Автор", "Выход"}));
    // Triggered without a mouse: the event is an ordinary Click whose source is the command's
    // name, not its caption.
    view->Action("New")->trigger();
    EXPECT_EQ(Clicks(), std::vector<std::string>{"New"});
}

// Controls at one place: a click there reaches only the one in front.
struct Overlap {
    const char* name;
    // Controls made visible before the click. Those in neither list keep the visibility they have
    // in the design.
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    // In twips from the client area's corner, even when the front control sits in a container.
    TwipsRect place;
    std::string front;
    // gtest finds this by argument lookup and prints the row's name in a failure, where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const Overlap& row, std::ostream* out) { *out << row.name; }
};

// The test base comes from FormViewTest alone; WithParamInterface adds only the parameter, so
// there is a single testing::Test underneath.
class OverlapTest : public FormViewTest, public testing::WithParamInterface<Overlap> {};

TEST_P(OverlapTest, ClickReachesOnlyTheFrontControl) {
    for (const std::string& name : GetParam().shown) {
        form.Find(name)->Visible = true;
    }
    for (const std::string& name : GetParam().hidden) {
        form.Find(name)->Visible = false;
    }
    ShowAndActivate();
    const QRect place = Pixels(GetParam().place);
    // For the big buttons this is the point (236, 400) of the rectangle 48, 384, 377 by 33, which
    // each of the stacked buttons covers.
    ClickClientAt(place.center());
    // Comparing the whole list fails both when the wrong control answers and when the click
    // reaches a second one as well.
    EXPECT_EQ(Clicks(), std::vector<std::string>{GetParam().front});
}

const TwipsRect kBigButtons{720, 5760, 5655, 495};
const TwipsRect kLeftOk{3600, 0, 375, 255};
const TwipsRect kProtocolButtons{6840, 5760, 2775, 495};

// The first rows peel the stack from the front: with nothing hidden Command11 answers, then
// Command10, then Command9, and with all three gone the answer button behind them. That button's
// left edge is written as a sum, 360 + 1800 = 2160 twips or pixel 144, because the place here
// counts from the client area.
INSTANTIATE_TEST_SUITE_P(
    Stacking, OverlapTest,
    testing::Values(
        Overlap{"AllThreeBigButtons", {}, {}, kBigButtons, "Command11"},
        Overlap{"RestartHidden", {}, {"Command11"}, kBigButtons, "Command10"},
        Overlap{"AfterTheLoad", {}, {"Command11", "Command10"}, kBigButtons, "Command9"},
        Overlap{"BigButtonsGone",
                {},
                {"Command11", "Command10", "Command9"},
                {360 + 1800, 5760, 615, 495},
                "Command3"},
        Overlap{"ProtocolButtons", {"Command17"}, {}, kProtocolButtons, "Command17"},
        Overlap{"TrainingOverOldPassword", {"Command14", "Command18"}, {}, kLeftOk, "Command18"},
        Overlap{"OldPasswordAlone", {"Command14"}, {}, kLeftOk, "Command14"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormViewTest, KeyboardReachesACoveredButtonInTabOrder) {
    ShowAndActivate();
    W("Command8")->setFocus();
    // Sent to whatever has the focus at that moment and not to a named widget, so a wrong step in
    // the tab order shows up in the next check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), W("Command9"));  // under Command11 and Command10
    // Space presses Command9 although two buttons cover it: stacking decides where a mouse click
    // goes, but not where a key goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), W("Command10"));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Command9"});
}

// No button is the window's default: Enter presses the button with the focus alone, as Space
// does, and nothing from a box; Esc presses none.
TEST_F(FormViewTest, EnterPressesTheFocusedButtonOnlyAndEscNone) {
    // A hidden box cannot take the focus, and the keys meant for it would go to the button before
    // it.
    form.Text3.Visible = true;
    ShowAndActivate();
    for (const char* name : {"Command9", "Command16", "Text3"}) {
        W(name)->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
    }
    // Nine keys are sent and four clicks come back: Return and Enter for each of the two buttons,
    // nothing for Escape and nothing from the box.
    EXPECT_EQ(Clicks(),
              (std::vector<std::string>{"Command9", "Command9", "Command16", "Command16"}));
    EXPECT_TRUE(view->isVisible());
}

// The question number keeps the focus and its text for a screen reader, and no key edits it.
TEST_F(FormViewTest, TheQuestionNumberIsReadOnly) {
    form.Text1.Visible = true;
    form.Text1.Text = "3";
    // The first rendering, inside ShowAndActivate, carries out this request; the test never calls
    // setFocus.
    form.FocusRequest = "Text1";
    ShowAndActivate();
    auto* number = W<QLineEdit>("Text1");
    ASSERT_EQ(QApplication::focusWidget(), number);
    EXPECT_TRUE(number->isReadOnly());
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_5}) {
        QTest::keyClick(number, key);
    }
    QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(number->text().toStdString(), "3");
    EXPECT_EQ(form.Text1.Text, "3");
    // Holds for events of every kind: the keys and the paste raise neither a Change nor a Key.
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(W<QLineEdit>("Text2")->isReadOnly()) << "the minutes box is the teacher's";
}

// The ring follows the focus around the control, outside it: its caption is untouched.
TEST_F(FormViewTest, TheFocusedControlHasTheRingAroundIt) {
    // Qt treats the children of a disabled frame as disabled too, and a disabled widget takes no
    // focus.
    form.Frame1.Enabled = true;
    ShowAndActivate();
    const FocusRingLook look = DesignedFocusRing();
    for (const char* name : {"Command9", "Command3", "Text2"}) {
        SCOPED_TRACE(name);
        form.FocusRequest = name;
        // One rendering both moves the focus and moves the ring with it.
        view->Render();
        QWidget* control = W(name);
        ASSERT_EQ(view->Ring()->Around(), control);
        const QRect place(control->mapTo(view->Client(), QPoint(0, 0)), control->size());
        const int width = look.Width();
        // The ring's outer edge lies its full width outside the control on all sides. With a width
        // of 2, a control at 48, 384 of 377 by 33 would have a ring at 46, 382 of 381 by 37.
        EXPECT_EQ(view->Ring()->geometry(), place.adjusted(-width, -width, width, width));
        const QImage shown = view->Client()->grab().toImage();
        const int y = place.center().y();
        // The pixel next to the control has the inner colour, and the one a full width away has
        // the outer colour. Both are taken at mid-height, clear of the corners.
        EXPECT_EQ(shown.pixelColor(place.left() - 1, y),
                  QColor(look.inner.red, look.inner.green, look.inner.blue));
        EXPECT_EQ(shown.pixelColor(place.left() - width, y),
                  QColor(look.outer.red, look.outer.green, look.outer.blue));
        // The mask is in the ring's own coordinates, where the control begins at (width, width).
        EXPECT_FALSE(view->Ring()->mask().intersects(QRect(QPoint(width, width), place.size())))
            << "the ring covers nothing of the control";
    }
    form.Command9.Visible = false;
    // With no request pending, the rendering does not place the focus by itself; it has to leave
    // Command9 because the control is hidden.
    form.FocusRequest = "";
    W("Command9")->setFocus();
    view->Render();
    EXPECT_NE(view->Ring()->Around(), W("Command9")) << "a hidden control passes the focus on";
}

TEST_F(FormViewTest, ThePictureIsDescribedByTheQuestionSaid) {
    ShowAndActivate();
    EXPECT_EQ(W("Picture1")->accessibleDescription(), "");
    form.QuestionSaid = "Сколько будет 7 × 8?\nА. 54\nБ. 56";
    view->Render();
    EXPECT_EQ(W("Picture1")->accessibleDescription().toStdString(), form.QuestionSaid);
    // An emptied text has to clear the description as well, or a screen reader would go on reading
    // the previous question.
    form.QuestionSaid.clear();
    view->Render();
    EXPECT_EQ(W("Picture1")->accessibleDescription(), "");
}

// What typing into a box does: its echo, its limit, and the Change it raises.
struct Typing {
    const char* box;
    bool starEcho;
    // A value of 25 means that the box cut nothing from what was typed; 20 means that the last
    // five letters were refused.
    int accepted;  // of 25 characters typed
    bool raisesChange;
    friend void PrintTo(const Typing& row, std::ostream* out) { *out << row.box; }
};

class TypingTest : public FormViewTest, public testing::WithParamInterface<Typing> {};

// Types one letter at a time, then compares the box, the model and the recorded events, so the
// order "model first, event second" is checked at every letter.
TEST_P(TypingTest, TypedTextReachesTheModelBeforeItsChange) {
    const Typing& row = GetParam();
    form.Find(row.box)->Visible = true;
    ShowAndActivate();
    auto* box = W<QLineEdit>(row.box);
    box->setFocus();
    // Text2 starts with a text of its own, so the box is emptied for the count of accepted letters
    // to begin at zero.
    box->clear();
    const QString typed = "абвгдежзийклмнопрстуфхцчш";  // 25 letters
    for (const QChar letter : typed) {
        // The letter travels as the text of the key event, since Qt has no named key for Cyrillic
        // letters.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }

    const std::string expected = typed.left(row.accepted).toStdString();
    EXPECT_EQ(box->text().toStdString(), expected);
    EXPECT_EQ(form.Find(row.box)->Text, expected);
    // One star for each letter, not for each byte: twenty Cyrillic letters take forty bytes in
    // UTF-8 but show as twenty stars.
    const std::string echo = row.starEcho ? std::string(row.accepted, '*') : expected;
    EXPECT_EQ(box->displayText().toStdString(), echo);
    EXPECT_EQ(box->testAttribute(Qt::WA_InputMethodEnabled), !row.starEcho);

    // Refused letters raise nothing: 25 typed into a box that takes 20 give 20 events.
    const size_t changes = row.raisesChange ? static_cast<size_t>(row.accepted) : 0;
    ASSERT_EQ(raised.size(), changes);
    for (size_t i = 0; i < raised.size(); ++i) {
        EXPECT_EQ(raised[i].kind, EventKind::Change);
        EXPECT_EQ(raised[i].source, row.box);
        // The first event must already find one letter in the model, the second two, and so on. An
        // event raised before the model was updated would be one letter behind.
        EXPECT_EQ(raised[i].modelText, typed.left(static_cast<int>(i) + 1).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, TypingTest,
                         testing::Values(Typing{"Text3", true, 20, true},
                                         Typing{"Text4", true, 20, true},
                                         Typing{"Text5", true, 25, true},
                                         Typing{"Text6", true, 25, true},
                                         Typing{"Text2", false, 25, false}),
                         [](const auto& info) { return std::string(info.param.box); });

TEST_F(FormViewTest, RenderingKeepsTheCursorOfAnUnchangedBox) {
    ShowAndActivate();
    auto* minutes = W<QLineEdit>("Text2");
    minutes->setFocus();
    QTest::keyClicks(minutes, "5");  // "105"
    // QLineEdit puts the cursor at the end when its text is set, so a rendering that wrote the
    // same "105" again would move it from 1 to 3.
    minutes->setCursorPosition(1);
    view->Render();
    EXPECT_EQ(minutes->cursorPosition(), 1);
    EXPECT_EQ(form.Text2.Text, "105");
}

TEST_F(FormViewTest, RenderingShowsTheModel) {
    form.Command9.Caption = "Далее";
    form.Command9.Enabled = false;
    form.Command10.Visible = false;
    form.Frame1.Caption = "Выберите правильный ответ";
    form.List1.Visible = true;
    form.List1.Items = {"первая", "вторая"};
    form.ProgressBar1.Value = 5;
    form.BackColor = kRed;
    form.Text1.Visible = true;
    form.Text1.Text = "3";
    form.FocusRequest = "Text1";
    ShowAndActivate();

    EXPECT_EQ(W<QPushButton>("Command9")->text().toStdString(), "Далее");
    EXPECT_FALSE(W("Command9")->isEnabled());
    // isHidden reads the widget's own flag, so the answer does not depend on whether its parents
    // are shown.
    EXPECT_TRUE(W("Command10")->isHidden());
    EXPECT_EQ(W<QGroupBox>("Frame1")->title().toStdString(), "Выберите правильный ответ");
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"первая", "вторая"}));
    EXPECT_EQ(W<QProgressBar>("ProgressBar1")->value(), 5);
    EXPECT_FALSE(W<QProgressBar>("ProgressBar1")->isTextVisible());
    EXPECT_EQ(W<QLineEdit>("Text1")->text().toStdString(), "3");
    EXPECT_EQ(QApplication::focusWidget(), W("Text1"));
    // The rendering uses the request up. Left in place, it would pull the focus back to the box at
    // every later rendering.
    EXPECT_TRUE(form.FocusRequest.empty());
    EXPECT_EQ(view->Client()->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Frame1 and the labels keep their own green.
    EXPECT_EQ(W("Frame1")->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(W("Label4")->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

// Follows one list through hiding, growing while hidden and showing again. The shown rows empty as
// soon as the list is hidden, while the form's items stay as they are.
TEST_F(FormViewTest, AHiddenListingIsDroppedFromWhatLaterRenderingsShow) {
    form.List1.Visible = true;
    form.List1.Items = {"Протокол тестирования", "1.  Иванов Петр"};
    ShowAndActivate();
    ASSERT_EQ(ShownLines().size(), 2u);

    // The exam closes the view and keeps its lines; later events render without them.
    form.List1.Visible = false;
    view->Render();
    EXPECT_TRUE(ShownLines().empty());
    form.List1.Items.Append({"Протокол тестирования"});
    // Gives the rendering something else to do, so that it passes over the grown but hidden list
    // in a rendering that has real changes.
    form.ProgressBar1.Value = 1;
    view->Render();
    EXPECT_TRUE(ShownLines().empty());

    // Listed again, the view shows every line that the list holds.
    form.List1.Visible = true;
    view->Render();
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"Протокол тестирования", "1.  Иванов Петр",
                                                      "Протокол тестирования"}));
}

// The widest line stands in the middle, so the short rows above and below it pass only if each row
// is as wide as the widest line and not just as its own text.
TEST_F(FormViewTest, EveryLineOfAListingFitsItsRow) {
    const std::string wide = "32766.  Константинопольский   Оценка-5    31.12.2026 23:59:59";
    form.List1.Visible = true;
    form.List1.Items = {"Протокол тестирования", wide, "1."};
    ShowAndActivate();
    ListBox* list = List();
    for (int row = 0; row < 3; ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        EXPECT_GE(rect.width(), QFontMetrics(list->font()).horizontalAdvance(ToQString(wide)))
            << row;
    }
}

// Render compares with what it last put on the screen, not with what the widgets hold. A text set
// directly on a widget therefore stays until the model's value for it changes, so widgets should
// be changed through the form only.
TEST_F(FormViewTest, RenderingLeavesUnchangedControlsAlone) {
    ShowAndActivate();
    auto* button = W<QPushButton>("Command9");
    button->setText("changed behind the model");
    form.Command10.Caption = "Оценка!";
    view->Render();
    EXPECT_EQ(button->text().toStdString(), "changed behind the model");
    EXPECT_EQ(W<QPushButton>("Command10")->text().toStdString(), "Оценка!");
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
  public:
    // Returning false lets each event go on to the widget, so counting does not alter the
    // painting.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

TEST_F(FormViewTest, AProgressStepIsPaintedOnceWithTheWindowNotInsideRender) {
    ShowAndActivate();
    // Lets the paints that belong to showing the window finish before the counter is installed.
    QTest::qWait(50);
    auto* bar = W<QProgressBar>("ProgressBar1");
    PaintCounter counter;
    bar->installEventFilter(&counter);
    form.ProgressBar1.Value = 3;
    view->Render();
    // The event loop has not run since Render, so a count above zero could only come from a
    // repaint made inside it.
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(bar->value(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }));
    // The wait above ends at the first paint; this one leaves time for a second to turn up and
    // fail the check.
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(FormViewTest, TimerTicksOnlyWhileEnabledWithAnInterval) {
    const auto ticks = [this] {
        return std::count_if(raised.begin(), raised.end(),
                             [](const Raised& event) { return event.kind == EventKind::Timer; });
    };
    // A QTimer with interval 0 fires whenever the event loop is idle, so an enabled timer with
    // this interval has to be kept stopped.
    view->Render();  // enabled, interval 0
    QTest::qWait(50);
    EXPECT_EQ(ticks(), 0);

    form.Timer1.Interval = 5;
    view->Render();
    // Two ticks show that the timer repeats. The five seconds are only an upper bound for a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks() >= 2; }, 5000));
    EXPECT_EQ(raised.back().source, "Timer1");

    form.Timer1.Enabled = false;
    view->Render();
    // Cleared after the rendering that stops the timer, so that only ticks raised from here on are
    // counted.
    raised.clear();
    QTest::qWait(50);
    EXPECT_EQ(ticks(), 0);
}

// A picture of two colours: blue up to `split` pixels from the left, red from there on.
PictureHandle TwoColours(int width, int height, int split) {
    QImage image(width, height, QImage::Format_RGB32);
    // Only the columns from split on are painted over: with a split of 100, columns 0 to 99 stay
    // blue and 100 is the first red one.
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y) {
        for (int x = split; x < width; ++x) {
            image.setPixelColor(x, y, Qt::red);
        }
    }
    auto picture = std::make_shared<QtPicture>();
    picture->width = width;
    picture->height = height;
    picture->image = image;
    return picture;
}

TEST_F(FormViewTest, PictureShowsUnscaledFromTheInsideCornerAndIsCutAtTheEdges) {
    form.Picture1.Picture = TwoColours(1000, 500, 100);
    ShowAndActivate();
    const QImage shot = W("Picture1")->grab().toImage();
    const QPoint inside(2, 2);
    EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::blue));
    // Pixels 99 and 100 lie on either side of the colour change. They match only if the picture is
    // drawn one to one from the inside corner; scaling or centring would move the change.
    EXPECT_EQ(shot.pixelColor(inside + QPoint(99, 200)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(inside + QPoint(100, 200)), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(inside + QPoint(611, 331)), QColor(Qt::red));
    // The sunken border stays drawn over a picture larger than the box.
    EXPECT_NE(shot.pixelColor(0, 0), QColor(Qt::red));
    // The picture is larger than the box, so without clipping its red would reach this corner and
    // cover the border.
    EXPECT_NE(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(FormViewTest, SmallerPictureSitsInTheCornerOnTheBackground) {
    form.Picture1.Picture = TwoColours(60, 30, 30);
    ShowAndActivate();
    const QImage shot = W("Picture1")->grab().toImage();
    const QPoint inside(2, 2);
    EXPECT_EQ(shot.pixelColor(inside + QPoint(10, 10)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(inside + QPoint(59, 29)), QColor(Qt::red));
    // Column 60 and row 30 are the first ones past a picture of 60 by 30, so the background has to
    // begin exactly there.
    EXPECT_EQ(shot.pixelColor(inside + QPoint(60, 10)), QColor(212, 208, 200));
    EXPECT_EQ(shot.pixelColor(inside + QPoint(10, 30)), QColor(212, 208, 200));
}

}  // namespace

namespace {

// The picture box drawn at a screen scale, and how many colours its picture comes out in.
int ColoursAtScale(PictureBox& box, qreal scale) {
    QImage shot((box.size() * scale), QImage::Format_RGB32);
    // With the ratio set, the box draws in its usual logical units while the image holds scale
    // times as many pixels in each direction.
    shot.setDevicePixelRatio(scale);
    box.render(&shot);
    // Begins two pixels inside the picture and ends before its far edges, so neither the border
    // nor the background adds a colour. At 1.5 it is 144 by 60 pixels from (6, 6).
    const QRect picture(QPoint(4, 4) * scale, QSize(96, 40) * scale);
    std::set<QRgb> colours;
    for (int y = picture.top(); y <= picture.bottom(); ++y) {
        for (int x = picture.left(); x <= picture.right(); ++x) {
            colours.insert(shot.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

TEST_F(FormViewTest, PictureIsScaledSmoothlyAboveOneHundredPercentOnly) {
    form.Picture1.Picture = TwoColours(100, 50, 33);
    ShowAndActivate();
    auto& box = *static_cast<PictureBox*>(W("Picture1"));
    EXPECT_EQ(ColoursAtScale(box, 1.0), 2) << "one pixel of the picture to one of the screen";
    // The colours meet at logical column 2 + 33 = 35, which is 52.5 on the screen at this scale.
    // Repeating whole pixels would still give two colours; only blending gives a third.
    EXPECT_GT(ColoursAtScale(box, 1.5), 2) << "blended where blue meets red, not doubled";
    EXPECT_GT(ColoursAtScale(box, 2.0), 2);
}

TEST_F(FormViewTest, ControlsThatShowStateHaveAccessibleNames) {
    ShowAndActivate();
    EXPECT_EQ(W("Text2")->accessibleName().toStdString(), "Время(мин)");
    EXPECT_EQ(W("Text1")->accessibleName().toStdString(), "Вопрос");
    EXPECT_EQ(W("ProgressBar1")->accessibleName().toStdString(), "Пройдено 0 из 10");
    EXPECT_EQ(W("Text3")->accessibleName().toStdString(), "Старый пароль");
    EXPECT_EQ(W("Text6")->accessibleName().toStdString(), "Введите пароль");
    EXPECT_EQ(W("List1")->accessibleName().toStdString(), "Протокол тестирования");

    // Names that contain a value have to follow it at the next rendering: "Вопрос" becomes "Вопрос
    // 3", and the progress goes from 0 to 3 of 10.
    form.Text1.Text = "3";
    form.ProgressBar1.Value = 3;
    view->Render();
    EXPECT_EQ(W("Text1")->accessibleName().toStdString(), "Вопрос 3");
    EXPECT_EQ(W("Picture1")->accessibleName().toStdString(), "Рисунок вопроса 3");
    EXPECT_EQ(W("ProgressBar1")->accessibleName().toStdString(), "Пройдено 3 из 10");
    // A button is named by its caption, as the toolkit does; an answer button by its answer.
    EXPECT_EQ(W("Command9")->accessibleName().toStdString(), "");
    EXPECT_EQ(W("Command2")->accessibleName().toStdString(), "Ответ Б");
    form.Command2.Caption = "2";
    view->Render();
    EXPECT_EQ(W("Command2")->accessibleName().toStdString(), "Ответ 2");
}

// The keys that answer, as the view raised them: the control with the focus and the text; the
// others go on to the control with the focus.
TEST_F(FormViewTest, AKeyThatAnswersIsRaisedOnceAndOthersReachTheControl) {
    form.Text3.Visible = true;
    ShowAndActivate();
    W("Command3")->setFocus();
    // The key code is the Unicode value of the capital letter, while the text is the small one;
    // the event has to carry the text.
    QTest::sendKeyEvent(QTest::Click, W("Command3"), Qt::Key(0x0411), QString("б"), {});
    QTest::keyClick(W("Command3"), Qt::Key_Comma);
    // With Ctrl held the same control raises no Key event, so shortcuts are not taken for answers.
    QTest::keyClick(W("Command3"), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(W("Command3"), Qt::Key_A);  // «Ф», no caption's key
    W("Text2")->setFocus();
    QTest::keyClicks(W("Text2"), "5");
    W("Text3")->setFocus();
    QTest::keyClick(W("Text3"), Qt::Key_Comma);  // the teacher's box takes it as text

    std::vector<std::pair<std::string, std::string>> keys;
    // Keeps the Key events only, since typing into Text3 raises a Change as well.
    for (const Raised& event : raised) {
        if (event.kind == EventKind::Key) {
            keys.emplace_back(event.source, event.keyText);
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"Command3", "б"},
                                                                       {"Command3", ","}};
    // Of all the keys sent, only the two that answer appear, each once. The comma typed into Text3
    // is missing here and is found in that box's text below.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(W<QLineEdit>("Text2")->text().toStdString(), "105");
    EXPECT_EQ(W<QLineEdit>("Text3")->text().toStdString(), ",");
}

}  // namespace
