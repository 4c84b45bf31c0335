/*
 * Starts the real program on a temporary folder and checks what the user meets first: the message,
 * the state of the controls and the way it ends. A test fills the folder with picture files and
 * then calls StartClosingTheBox, which sets up the answer to the box before it starts the program.
 * The answer copies the box's text and the state of Command10 into fixture fields, which the test
 * compares once Start has returned.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <string>

#include "qt/Program.h"
#include "tests/qt/QtTestSupport.h"

namespace {

// The program started in a folder of its own, with the real host and window.
class ProgramTest : public testing::Test {
  protected:
    // The program goes first, and its window with it; a window still shown would be reported by
    // the check that follows.
    void TearDown() override {
        program.reset();
        ExpectNoWindowOpen();
    }

    // The content is the letter x, so these tests rest on the files being there, not on a picture
    // that can be decoded.
    void Write(const std::string& name) const {
        std::ofstream(std::filesystem::path(folder.path().toStdString()) / name) << "x";
    }
    void AddPictures() const {
        for (int n = 1; n <= 10; ++n) {
            Write("ts" + std::to_string(n) + ".jpg");
        }
    }
    // Starts the program; the one box it opens is read and closed with OK.
    bool StartClosingTheBox() {
        // Set up before Start, which blocks while its box is open: the polling timer fires from
        // the event loop of the box.
        WhenModal([this](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            message = box->text().toStdString();
            // isHidden tells whether the control itself was hidden, whereas isVisible would also
            // be false because its window is not shown.
            command10HiddenBehindBox = program->View().Widget("Command10")->isHidden();
            box->button(QMessageBox::Ok)->click();
        });
        return program->Start();
    }

    // The order of these fields matters: the host is made from the folder's path and the program
    // from the host, and they are destroyed in reverse.
    QTemporaryDir folder;
    QtHost host{folder.path().toStdString()};
    std::unique_ptr<Program> program = std::make_unique<Program>(host);
    std::string message;
    bool command10HiddenBehindBox = false;
};

TEST_F(ProgramTest, WithoutAKeyTheWindowOpensAfterTheMessageWithTheExamLocked) {
    AddPictures();
    ASSERT_TRUE(StartClosingTheBox());
    EXPECT_EQ(message, "Пожалуйста,создайте тест");
    EXPECT_TRUE(command10HiddenBehindBox) << "the window is drawn before the box opens";

    FormView& view = program->View();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(view.Widget("Command9")->isVisible());
    EXPECT_FALSE(view.Widget("Command9")->isEnabled());
    EXPECT_FALSE(view.Widget("Command10")->isVisible());
    EXPECT_FALSE(view.Widget("Command11")->isVisible());
    EXPECT_FALSE(view.Widget("Frame1")->isEnabled());
    EXPECT_TRUE(view.Widget("Command1")->isVisible());  // shown, but covered by Command9
    EXPECT_TRUE(view.Widget("Picture1")->isVisible());
    EXPECT_FALSE(view.Widget("List1")->isVisible());
    EXPECT_FALSE(view.Widget("Label1")->isVisible());
    EXPECT_FALSE(view.Widget("Text3")->isVisible());
}

TEST_F(ProgramTest, AMissingPictureEndsTheProgramBeforeTheWindowIsShown) {
    AddPictures();
    std::filesystem::remove(std::filesystem::path(folder.path().toStdString()) / "ts4.jpg");
    EXPECT_FALSE(StartClosingTheBox());
    EXPECT_EQ(message, "Файл ts4.jpeg не найден.Пожалуйста,создайте его.");
    EXPECT_TRUE(host.ProgramEnded());
    EXPECT_FALSE(program->View().isVisible());
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheProgramWithoutAHandler) {
    AddPictures();
    ASSERT_TRUE(StartClosingTheBox());
    // close() delivers the close event before it returns, so the result can be checked without
    // running an event loop.
    program->View().close();
    EXPECT_TRUE(host.ProgramEnded());
    EXPECT_FALSE(program->View().isVisible());
}

}  // namespace
