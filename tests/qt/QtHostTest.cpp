/*
 * Checks the Qt host against real files, the real clock and real dialogs. Each test gets a host on
 * a temporary folder of its own, so the file tests can create what they look up. The calls that
 * open a dialog block until it is closed, so a test first hands WhenModal a callback that inspects
 * and answers the box, then makes the call, and last checks its result. The parameterized tests
 * run one body over a table of rows, each row naming its case.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "host/OleDate.h"
#include "qt/QtHost.h"
#include "tests/qt/QtTestSupport.h"

namespace {

class QtHostTest : public testing::Test {
  protected:
    // A box left open is reported in the test that opened it, before it can disturb the next one.
    void TearDown() override { ExpectNoWindowOpen(); }

    std::filesystem::path Dir() const { return folder.path().toStdString(); }
    // Binary mode keeps the bytes as they are given on every platform.
    void Write(const std::string& name, const std::string& bytes = "x") const {
        std::ofstream(Dir() / name, std::ios::binary) << bytes;
    }

    // Must stay above the host, whose initializer reads the folder's path through Dir().
    QTemporaryDir folder;
    QtHost host{Dir()};
};

// Which names FileExists finds among "code.dat", "TS1.JPG", "ts2.jpeg" and a folder "ts3.jpg".
struct Lookup {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* rowName;
    std::string name;  // "@" stands for the folder of the test
    bool exists;
    friend void PrintTo(const Lookup& row, std::ostream* out) { *out << row.rowName; }
};

class FileExistsTest : public QtHostTest, public testing::WithParamInterface<Lookup> {};

TEST_P(FileExistsTest, FindsFilesWithoutRegardToCase) {
    Write("code.dat");
    Write("TS1.JPG");
    Write("ts2.jpeg");
    std::filesystem::create_directory(Dir() / "ts3.jpg");
    std::string name = GetParam().name;
    // "@TS1.JPG" becomes the full path of TS1.JPG in the test folder, while "code.dat" is passed
    // on as a bare name for the host to look up in its own folder.
    if (name.starts_with("@")) {
        name = (Dir() / name.substr(1)).string();
    }
    EXPECT_EQ(host.FileExists(name), GetParam().exists);
}

// A bare name matches in any case, but a full path has to match the disk exactly: "CODE.DAT" is
// found and "@code.DAT" is not, though both mean the file code.dat. The second of these needs a
// file system that tells upper from lower case.
INSTANTIATE_TEST_SUITE_P(
    Names, FileExistsTest,
    testing::Values(Lookup{"ExactName", "code.dat", true}, Lookup{"OtherCase", "CODE.DAT", true},
                    Lookup{"MixedCase", "Code.Dat", true}, Lookup{"UpperOnDisk", "ts1.jpg", true},
                    Lookup{"OtherExtension", "ts2.jpg", false},
                    Lookup{"FolderDoesNotCount", "ts3.jpg", false},
                    Lookup{"Missing", "Pasw.DAT", false}, Lookup{"AbsolutePath", "@TS1.JPG", true},
                    Lookup{"AbsolutePathTakenAsItIs", "@code.DAT", false},
                    Lookup{"AbsoluteFolder", "@ts3.jpg", false}),
    [](const auto& info) { return std::string(info.param.rowName); });

TEST_F(QtHostTest, DeletesTheFileWhateverTheCaseOfItsName) {
    Write("code.dat");
    EXPECT_TRUE(host.DeleteFile("CODE.DAT"));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "code.dat"));
    // The first call has removed the file, so the same name now reports failure.
    EXPECT_FALSE(host.DeleteFile("CODE.DAT"));
}

TEST_F(QtHostTest, DataDirectoryIsTheCurrentDirectoryUnlessGiven) {
    EXPECT_EQ(QtHost().DataDirectory(), std::filesystem::current_path());
    EXPECT_EQ(host.DataDirectory(), Dir());
}

TEST_F(QtHostTest, StartsAProgramOrSaysItCannot) {
    EXPECT_TRUE(host.StartProgram("/bin/true", ShowStyle::NormalFocus));
    // The folder is new and nothing is written to it, so this path cannot name a program.
    EXPECT_FALSE(
        host.StartProgram((Dir() / "no-such-program").string(), ShowStyle::MinimizedFocus));
}

TEST_F(QtHostTest, CurrentTimeIsTheLocalClockInWholeSeconds) {
    // Milliseconds are dropped, as the host is expected to do. When all three readings fall within
    // one second, the bounds are equal and the host's value has to match them exactly.
    const auto oleNow = [] {
        const QDateTime now = QDateTime::currentDateTime();
        return ToOleDate({now.date().year(), now.date().month(), now.date().day(),
                          now.time().hour(), now.time().minute(), now.time().second()});
    };
    // The clock is read on both sides of the call, so a second that ticks over in between cannot
    // fail the test.
    const double before = oleNow();
    const double time = host.CurrentTime();
    const double after = oleNow();
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
    // An OLE date counts days, hence 86400 seconds to one unit. At a day number near 46000 a
    // double is exact to less than a microsecond of time, so a tolerance of a millisecond absorbs
    // the rounding and still catches a fraction of a second.
    const double seconds = time * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

TEST_F(QtHostTest, DateToTextFollowsTheLocaleOfItsMaking) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QtHost american(Dir());
    // Put back before the date is formatted, so the American text can come only from the locale
    // that the host took when it was made. It also keeps the change away from the other tests.
    QLocale::setDefault(previous);
    // 14:05:09 turns into 2:05:09 PM, after a date with the month first and a year of two digits.
    EXPECT_EQ(american.DateToText(ToOleDate({2026, 12, 31, 14, 5, 9})), "12/31/26 2:05:09 PM");
}

TEST_F(QtHostTest, LoadsAJpegAtItsOwnSizeOrNothing) {
    QImage image(600, 330, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Saved in capitals and loaded below in small letters, so the picture is also found without
    // regard to case.
    ASSERT_TRUE(image.save(QString::fromStdString((Dir() / "TS1.JPG").string()), "JPG"));
    // A file that exists but cannot be decoded, as against ts3.jpg, which does not exist; both
    // have to give a null handle.
    Write("ts2.jpg", "not a picture");

    const PictureHandle picture = host.LoadPictureFile("ts1.jpg");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 600);
    EXPECT_EQ(picture->height, 330);
    // The handle gives the size; the decoded image is reached through the Qt type behind it.
    const auto* qtPicture = dynamic_cast<const QtPicture*>(picture.get());
    ASSERT_NE(qtPicture, nullptr);
    EXPECT_EQ(qtPicture->image.size(), QSize(600, 330));

    EXPECT_EQ(host.LoadPictureFile("ts2.jpg"), nullptr);
    EXPECT_EQ(host.LoadPictureFile("ts3.jpg"), nullptr);
}

#ifndef _WIN32
// A class folder whose name is bytes that are no UTF-8 text (Windows-1251 here, "7А"): its
// pictures load, and nothing throws on its name.
TEST_F(QtHostTest, LoadsAPictureOfAFolderWhoseNameIsNotText) {
    // The byte C0 never occurs in valid UTF-8, so a conversion of this name to text and back would
    // not lead to the same folder.
    const std::filesystem::path named = Dir() / std::filesystem::path(std::string("7\xC0"));
    ASSERT_TRUE(std::filesystem::create_directory(named));
    QImage image(60, 33, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The picture is encoded in memory and written through a stream opened by path, because a
    // QString cannot carry the folder's name unchanged to QImage::save.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPG"));
    std::ofstream(named / "ts1.jpg", std::ios::binary)
        << std::string(jpeg.constData(), static_cast<size_t>(jpeg.size()));

    QtHost inFolder(named);
    const PictureHandle picture = inFolder.LoadPictureFile("ts1.jpg");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 60);
    EXPECT_TRUE(inFolder.FileExists("ts1.jpg"));
}
#endif

TEST_F(QtHostTest, ReadsAPictureFromItsBytesAsFromItsFile) {
    QImage image(600, 330, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    ASSERT_TRUE(image.save(QString::fromStdString((Dir() / "ts1.jpg").string()), "JPG"));
    std::ifstream in(Dir() / "ts1.jpg", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());

    // Both handles are kept in variables because the raw pointers taken from them below are valid
    // only while the handles live.
    const auto bytesPicture = host.LoadPictureBytes(bytes);
    const auto filePicture = host.LoadPictureFile("ts1.jpg");
    const auto* fromBytes = dynamic_cast<const QtPicture*>(bytesPicture.get());
    const auto* fromFile = dynamic_cast<const QtPicture*>(filePicture.get());
    ASSERT_NE(fromBytes, nullptr);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromBytes->width, 600);
    EXPECT_EQ(fromBytes->height, 330);
    // JPEG loses detail, so the two decoded images are compared with each other and not with the
    // image that was saved.
    EXPECT_EQ(fromBytes->image, fromFile->image);

    // Bytes that are no picture and no bytes at all both give a null handle.
    EXPECT_EQ(host.LoadPictureBytes({'n', 'o', 't'}), nullptr);
    EXPECT_EQ(host.LoadPictureBytes({}), nullptr);
}

TEST_F(QtHostTest, EndProgramQuitsTheEventLoop) {
    // Queued, so that the call comes from inside the loop that exec starts. The exit code 0 tells
    // this ending from that of the guard below, which gives 1.
    QTimer::singleShot(0, [this] { host.EndProgram(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });  // should it not quit
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(host.ProgramEnded());
}

// The texts are sorted because the order of buttons depends on the platform's style. Sorting goes
// by UTF-8 bytes, which puts "OK" before "Отмена", so expected lists must be written in that
// order. The box must contain a QDialogButtonBox, as message boxes and input dialogs do.
std::vector<std::string> ButtonTexts(QWidget* box) {
    std::vector<std::string> texts;
    for (QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons()) {
        texts.push_back(button->text().toStdString());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(QtHostTest, MessageBoxHasItsIconCaptionTextAndOneOkButton) {
    int renderedBefore = 0;
    // Counts the calls of the hook, which has to run exactly once for one box.
    host.SetBeforeModal([&renderedBefore] { ++renderedBefore; });
    // A failed ASSERT in the callback leaves only the callback, so this flag shows the test that a
    // message box was really reached.
    bool seen = false;
    WhenModal([&seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle().toStdString(), "Ошибка");
        EXPECT_EQ(box->text().toStdString(), "Пароль неверен");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(ButtonTexts(box), std::vector<std::string>{"OK"});
        box->button(QMessageBox::Ok)->click();
    });
    host.ShowMessage("Пароль неверен", Icon::Warning, "Ошибка");
    EXPECT_TRUE(seen);
    EXPECT_EQ(renderedBefore, 1);
    EXPECT_FALSE(host.ModalOpen());
}

// Ctrl+C in a box copies what it says, as the boxes of Windows do.
TEST_F(QtHostTest, MessageBoxCopiesItsCaptionTextAndButtonsWithCtrlC) {
    // Emptied first, so that text copied earlier cannot satisfy the check.
    QApplication::clipboard()->clear();
    WhenModal([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        // A shortcut answers only in the active window: the box is activated a moment after it
        // is shown.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        box->button(QMessageBox::Ok)->click();
    });
    host.ShowMessage("Пароль неверен", Icon::Warning, "Ошибка");
    // Caption, text and buttons are set apart by lines of dashes, and the button's text is
    // followed by three spaces.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "---------------------------\nОшибка\n---------------------------\nПароль неверен\n"
              "---------------------------\nOK   \n---------------------------\n");
}

// How the teacher leaves the yes/no question, and what the program gets: only Yes is yes, and
// Enter, with No the default, is no.
struct YesNoCase {
    const char* rowName;
    // Has to close the box itself; WhenModal rejects a box that is still visible afterwards.
    std::function<void(QMessageBox*)> leave;
    bool result;
    friend void PrintTo(const YesNoCase& row, std::ostream* out) { *out << row.rowName; }
};

class YesNoTest : public QtHostTest, public testing::WithParamInterface<YesNoCase> {};

TEST_P(YesNoTest, QuestionSaysYesOnlyForItsYesButton) {
    const YesNoCase& row = GetParam();
    bool seen = false;
    // The references stay valid because AskYesNo returns only after the box has been answered.
    WhenModal([&row, &seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle().toStdString(), "Замена теста");
        EXPECT_EQ(box->text().toStdString(), "Заменить тест в папке 7А?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        // The ampersand marks the letter of the keyboard shortcut and is part of the button's
        // text.
        EXPECT_EQ(ButtonTexts(box), (std::vector<std::string>{"&Да", "&Нет"}));
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        row.leave(box);
    });
    EXPECT_EQ(host.AskYesNo("Заменить тест в папке 7А?", "Замена теста"), row.result);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(host.ModalOpen());
}

// Sends the key straight to the widget with the focus, or to the box when none has it, so the
// window need not be active. sendEvent handles the event before it returns and does not take
// ownership, which is why the event can live on the stack.
void Press(QMessageBox* box, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, YesNoTest,
    testing::Values(
        YesNoCase{"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        YesNoCase{"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        YesNoCase{"Enter", [](QMessageBox* box) { Press(box, Qt::Key_Return); }, false},
        YesNoCase{"Escape", [](QMessageBox* box) { Press(box, Qt::Key_Escape); }, false}),
    [](const auto& info) { return std::string(info.param.rowName); });

// How the user leaves the prompt, and what the program gets.
struct Answer {
    const char* rowName;
    const char* typed;  // nullptr: the default left as it is
    bool ok;
    // Empty after Cancel, whatever was typed.
    std::string result;
    friend void PrintTo(const Answer& row, std::ostream* out) { *out << row.rowName; }
};

class PromptTest : public QtHostTest, public testing::WithParamInterface<Answer> {};

TEST_P(PromptTest, PromptGivesTheTextOnOkAndNothingOnCancel) {
    const Answer& row = GetParam();
    WhenModal([&row](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Вход в тестирующую программу");
        EXPECT_EQ(dialog->findChild<QLabel*>()->text().toStdString(), "Введите фамилию и имя");
        auto* field = dialog->findChild<QLineEdit*>();
        // The default is already in the field when the dialog opens; a row without typed text
        // confirms it as it stands.
        EXPECT_EQ(field->text().toStdString(), "Иванов Петр");
        EXPECT_EQ(ButtonTexts(dialog), (std::vector<std::string>{"OK", "Отмена"}));
        if (row.typed) {
            field->setText(QString::fromUtf8(row.typed));
        }
        const auto which = row.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
        dialog->findChild<QDialogButtonBox*>()->button(which)->click();
    });
    EXPECT_EQ(host.AskText("Введите фамилию и имя", "Вход в тестирующую программу", "Иванов Петр"),
              row.result);
}

// The typed name keeps its outer spaces, since the host has to return the text untrimmed. The
// cancelled row types a name first, to show that it is dropped.
INSTANTIATE_TEST_SUITE_P(Answers, PromptTest,
                         testing::Values(Answer{"DefaultConfirmed", nullptr, true, "Иванов Петр"},
                                         Answer{"TypedConfirmed", " Сидорова Анна ", true,
                                                " Сидорова Анна "},
                                         Answer{"Cancelled", "Сидорова Анна", false, ""}),
                         [](const auto& info) { return std::string(info.param.rowName); });

}  // namespace

namespace {

// How wide a window manager's title bar needs the box to be, at the least: the title in bold.
int BoldWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title);
}

TEST_F(QtHostTest, MessageBoxKeepsALongCreditOnOneLineAndItsWholeTitle) {
    const QString credit =
        "учитель информатики А. Н. Лесной, Заречная средняя школа, с. Заречное, Речной район";
    WhenModal([&credit](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        // Qt gives this object name to the label with the text; a search by type alone could find
        // the label of the icon.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        // Wide enough for the whole text and lower than two lines: together these show that the
        // credit was not wrapped. With a line spacing of 20 pixels, for example, the label must be
        // under 40 high.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(credit));
        EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing());
        EXPECT_GT(box->width(), BoldWidth(box->windowTitle()));
        box->button(QMessageBox::Ok)->click();
    });
    host.ShowMessage(credit.toStdString(), Icon::Information, "Автор программы");
}

// A prompt longer than a dialog may be wide (two thirds of the screen) wraps, every line whole.
TEST_F(QtHostTest, ALongPromptWrapsWithinTheDialogAndShowsWhole) {
    const QString prompt =
        "Эти знаки в протокол не записываются: невидимый знак U+202E, «ә», «ұ». Введите фамилию "
        "и имя без них, русскими или латинскими буквами.";
    WhenModal([&prompt](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        QLabel* label = dialog->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), prompt);
        // The test expects a screen 1024 pixels wide; in whole numbers two thirds of that is 682.
        EXPECT_LE(dialog->width(), 1024 * 2 / 3);
        EXPECT_LE(label->geometry().right(), dialog->width());
        // Measures the prompt when wrapped at the label's actual width. The height of 10000 is
        // only room to spare, so the result is the height that the text needs.
        const QRect needs = label->fontMetrics().boundingRect(
            QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap, prompt);
        // A greater width would mean a word that does not fit in a line, a greater height lines
        // cut off at the bottom.
        EXPECT_LE(needs.width(), label->contentsRect().width());
        EXPECT_LE(needs.height(), label->contentsRect().height());
        dialog->reject();
    });
    host.AskText(prompt.toStdString(), "Вход в тестирующую программу", "Иванов Петр");
}

TEST_F(QtHostTest, NarrowBoxesAreWideEnoughForTheirWholeTitle) {
    WhenModal([](QWidget* widget) {
        // The prompt is shorter than the title here, so the width has to come from the title, with
        // more than 64 pixels to spare.
        EXPECT_GT(widget->width(), BoldWidth(widget->windowTitle()) + 64);
        qobject_cast<QDialog*>(widget)->reject();
    });
    host.AskText("Ответ на вопрос 1", "Ввод правильных ответов", "");
    // WhenModal answers a single box, so it is set up again for the second one.
    WhenModal([](QWidget* widget) {
        EXPECT_GT(widget->width(), BoldWidth(widget->windowTitle()) + 64);
        qobject_cast<QDialog*>(widget)->accept();
    });
    host.ShowMessage("5", Icon::Information, "Результат тестирования");
}

}  // namespace
