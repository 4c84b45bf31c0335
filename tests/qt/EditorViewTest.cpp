#include <gtest/gtest.h>

#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "form/EditorForm.h"
#include "qt/ControlWidgets.h"
#include "qt/FormView.h"
#include "tests/qt/QtTestSupport.h"

namespace {

// The test editor's window in the view that draws the main window: what it raises, with what
// the model held at that moment.
struct Raised {
    EventKind kind;
    std::string source;
    std::string text;  // the model's text of a box
    double value;      // the model's value of an option button
    int listIndex;     // the model's chosen line of a list
};

bool Everything(const Event&) {
    return true;
}

class EditorViewTest : public testing::Test {
  protected:
    void SetUp() override {
        for (Control* control : form.EditingControls()) {
            control->Visible = true;
        }
        form.List1.Items = std::vector<std::string>{"1. Один", "2. Два", "3. Три"};
        view = std::make_unique<FormView>(
            form,
            [this](const Event& event) {
                const Control* control = form.Find(event.source);
                raised.push_back(
                    {event.kind, event.source, control->Text, control->Value, control->ListIndex});
            },
            Everything);
        view->Render();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void TearDown() override {
        view.reset();
        ExpectNoWindowOpen();
    }

    template <typename T>
    T* W(std::string_view name) const {
        auto* widget = dynamic_cast<T*>(view->Widget(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    EditorForm form = DesignedEditorForm();
    std::vector<Raised> raised;
    std::unique_ptr<FormView> view;
};

TEST_F(EditorViewTest, AWindowWithoutAMenuBarHasItsClientAreaAtTheTop) {
    EXPECT_EQ(view->menuWidget(), nullptr);
    EXPECT_EQ(view->Client()->size(), QSize(872, 650));
    EXPECT_EQ(view->Client()->y(), 0);
    EXPECT_EQ(view->windowTitle().toStdString(), "Редактор теста");
    // The preview's box is the main window's picture box, to the pixel.
    EXPECT_EQ(W<QWidget>("Picture1")->size(), QSize(616, 336));
    EXPECT_EQ(W<QWidget>("Text2")->geometry(), QRect(52, 490, 380, 24));
    EXPECT_EQ(W<QWidget>("Option5")->geometry(), QRect(440, 491, 40, 22));
}

TEST_F(EditorViewTest, AClickChoosesAnOptionInTheModelBeforeItsClickAndAgainKeepsIt) {
    QRadioButton* option = W<QRadioButton>("Option3");
    QTest::mouseClick(option, Qt::LeftButton);
    QTest::mouseClick(option, Qt::LeftButton);
    ASSERT_EQ(raised.size(), 2u);
    for (const Raised& event : raised) {
        EXPECT_EQ(event.kind, EventKind::Click);
        EXPECT_EQ(event.source, "Option3");
        EXPECT_EQ(event.value, 1);
    }
    EXPECT_TRUE(option->isChecked());
    // The others are the handler's to clear; the view shows what the model says.
    form.Option3.Value = 0;
    form.Option6.Value = 1;
    view->Render();
    EXPECT_FALSE(option->isChecked());
    EXPECT_TRUE(W<QRadioButton>("Option6")->isChecked());
    EXPECT_EQ(raised.size(), 2u);  // rendering raises nothing
}

TEST_F(EditorViewTest, ABoxOfSeveralLinesGivesItsLinesApartByLineFeeds) {
    QPlainTextEdit* box = W<QPlainTextEdit>("Text1");
    box->setFocus();
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "c");
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back().kind, EventKind::Change);
    EXPECT_EQ(raised.back().source, "Text1");
    EXPECT_EQ(raised.back().text, "ab\nc");
    EXPECT_EQ(form.Text1.Text, "ab\nc");

    const size_t before = raised.size();
    form.Text1.Text = "Первая\nвторая";
    view->Render();
    EXPECT_EQ(box->toPlainText().toStdString(), "Первая\nвторая");
    EXPECT_EQ(raised.size(), before);  // a text set by the program raises no Change
}

TEST_F(EditorViewTest, ALineChosenWithTheMouseOrTheKeysIsTheListsClick) {
    auto* list = W<QListView>("List1");
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].source, "List1");
    EXPECT_EQ(raised[0].kind, EventKind::Click);
    EXPECT_EQ(raised[0].listIndex, 1);

    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].listIndex, 2);

    // The model's chosen line is shown, also after its lines change, and raises nothing.
    form.List1.ListIndex = 0;
    form.List1.Items = std::vector<std::string>{"1. Один!", "2. Два", "3. Три"};
    view->Render();
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(list->model()->index(0, 0).data().toString().toStdString(), "1. Один!");
    EXPECT_EQ(raised.size(), 2u);
}

}  // namespace
