/*
 * Loads the window over folders in different states and checks whether the program ends, signs the
 * student in or locks the exam. Files and queued replies have to be in place before Load, because
 * Load looks for the pictures and the key and opens the sign-in prompt itself. The DesignedWindow
 * tests need no folder: they look at the form as designed, before a Load has changed it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Harness.h"

namespace {

class Startup : public testing::Test, public Harness {};

TEST_F(Startup, FirstMissingPictureEndsTheProgramWithItsMessageAlone) {
    host.AddPictures();
    // Two pictures are missing, but one message is expected, for ts3: the search stops at the
    // first gap.
    std::filesystem::remove(host.PathOf("ts3.jpg"));
    std::filesystem::remove(host.PathOf("ts7.jpg"));
    // With a key present, the lack of a sign-in prompt below can only be due to the missing
    // pictures.
    host.WriteFile("CODE.DAT", "");

    Load();
    Click("Command9");  // a click that would come after the end

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Файл ts3.jpeg не найден.Пожалуйста,создайте его.");
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(window.QuestionNo, 0);
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("Pro.DAT")));
}

TEST_F(Startup, APictureNamedJpegDoesNotCountForJpg) {
    host.AddPictures();
    // The file keeps its contents and changes only its extension. The search wants .jpg, although
    // the message spells the name with .jpeg.
    std::filesystem::rename(host.PathOf("ts1.jpg"), host.PathOf("ts1.jpeg"));
    Load();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Файл ts1.jpeg не найден.Пожалуйста,создайте его.");
    EXPECT_TRUE(host.ended);
}

TEST_F(Startup, PicturesAreFoundWhateverTheirLetterCase) {
    // Capitals for the pictures and small letters for the key: on a file system that tells them
    // apart, only a search that ignores case finds them.
    for (int n = 1; n <= 10; ++n) {
        host.WriteFile("TS" + std::to_string(n) + ".JPG", "picture");
    }
    host.WriteFile("code.dat", "");
    host.QueueOk("Сидорова Анна");
    Load();
    EXPECT_FALSE(host.ended);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(window.StudentName, "Сидорова Анна");
}

TEST_F(Startup, WithAKeySignsTheStudentIn) {
    host.AddPictures();
    host.WriteFile("code.dat", "");  // any key file counts, even an empty one
    host.QueueOkDefault();
    Load();

    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].prompt, "Введите фамилию и имя");
    EXPECT_EQ(host.prompts[0].title, "Вход в тестирующую программу");
    EXPECT_EQ(host.prompts[0].defaultText, "Иванов Петр");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(window.StudentName, "Иванов Петр");

    EXPECT_FALSE(form.Frame1.Enabled);
    EXPECT_TRUE(form.Command9.Visible);
    EXPECT_TRUE(form.Command9.Enabled);
    EXPECT_FALSE(form.Command10.Visible);
    EXPECT_FALSE(form.Command11.Visible);
}

TEST_F(Startup, CancelAtSignInLeavesTheNameEmptyWithoutAMessage) {
    host.AddPictures();
    host.WriteFile("CODE.DAT", "");
    // An old name, so that the empty one below is seen to come from the cancelled prompt and not
    // from a fresh window.
    window.StudentName = "прежнее имя";
    host.QueueCancel();
    Load();
    EXPECT_EQ(window.StudentName, "");
    EXPECT_EQ(host.prompts.size(), 1u);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(form.Command9.Enabled);
}

TEST_F(Startup, WithoutAKeyAsksForATestAndLocksTheExam) {
    host.AddPictures();
    Load();

    EXPECT_TRUE(host.prompts.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Пожалуйста,создайте тест");
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(window.StudentName, "");
    EXPECT_FALSE(form.Frame1.Enabled);
    EXPECT_TRUE(form.Command9.Visible);
    EXPECT_FALSE(form.Command9.Enabled);
    EXPECT_FALSE(form.Command10.Visible);
    EXPECT_FALSE(form.Command11.Visible);
    // The menu has to stay usable, since a new test is created from there.
    for (const MenuItem* item : form.Menu()) {
        EXPECT_TRUE(item->Enabled) << item->Name;
    }
}

TEST_F(Startup, KeyRemovedDuringSignInLocksTheExamAndKeepsTheName) {
    host.AddPictures();
    host.WriteFile("CODE.DAT", "");
    // Runs while the sign-in prompt is open. The key is there when Load decides to ask for the
    // name and gone when the prompt closes, so the lock below shows that Load looks for it again
    // afterwards.
    host.onModal = [this] { std::filesystem::remove(host.PathOf("CODE.DAT")); };
    host.QueueOk("Петрова Мария");
    Load();
    EXPECT_EQ(window.StudentName, "Петрова Мария");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Пожалуйста,создайте тест");
    EXPECT_FALSE(form.Command9.Enabled);
}

TEST(DesignedWindow, BeforeTheLoadTheThreeBigButtonsShareOnePlace) {
    const Form form = DesignedForm();
    // All three show here, one on top of another. Load has to hide Command10 and Command11, as the
    // sign-in test above checks.
    for (const Control* button : {&form.Command9, &form.Command10, &form.Command11}) {
        EXPECT_TRUE(button->Visible) << button->Name;
        EXPECT_EQ(button->Place, (TwipsRect{720, 5760, 5655, 495})) << button->Name;
    }
    // The answer row inside Frame1 has exactly that rectangle in window coordinates.
    EXPECT_EQ(form.Frame1.Place.left + form.Command1.Place.left, 720);
    EXPECT_EQ(form.Frame1.Place.top + form.Command1.Place.top, 5760);
    // The row's width is the right edge of its last button less the left edge of its first.
    EXPECT_EQ(form.Command8.Place.left + form.Command8.Place.width - form.Command1.Place.left,
              5655);
}

TEST(DesignedWindow, TabIndicesAreUsedOnceEach) {
    const Form form = DesignedForm();
    std::vector<int> seen(34, 0);
    for (const Control* control : form.Controls()) {
        // A negative index marks a control without a place in the tab order.
        if (control->TabIndex >= 0) {
            // ASSERT, because a larger index would write past the 34 counters.
            ASSERT_LT(control->TabIndex, 34) << control->Name;
            ++seen[control->TabIndex];
        }
    }
    for (int index = 0; index < 34; ++index) {
        // A count of 0 would be a gap in the order, and 2 an index given to two controls.
        EXPECT_EQ(seen[index], 1) << "tab index " << index;
    }
    EXPECT_EQ(form.Picture1.TabIndex, 0);
}

TEST(DesignedWindow, CaptionNamesTheProgramThenTheCreditInParentheses) {
    const Form form = DesignedForm();
    // rfind from position 0 can match only at the very start, so a result of 0 means the caption
    // begins with these words.
    EXPECT_EQ(form.Caption.rfind("Тестирующая программа(", 0), 0u);
    EXPECT_EQ(form.Caption.back(), ')');
    // In menu order. The loop below runs to kMenuItemCount, so a new menu item needs its caption
    // here too.
    const char* menu[] = {
        "Обучающий режим", "Создать пароль", "Создать новый тест", "Калькулятор", "PAINT",
        "Автор",           "Выход"};
    for (size_t i = 0; i < kMenuItemCount; ++i) {
        EXPECT_EQ(form.Menu()[i]->Caption, menu[i]);
    }
}

// A make of a new test stopped dead while its files were being put in place: ts2.jpg and the
// key were still beside the old ones, with the list of what was to be put in place.
TEST_F(Startup, PutsInPlaceWhatAStoppedMakeOfATestLeftHalfDone) {
    host.AddPictures();
    // 380 bytes are ten slots of 38. The old key is filled with 1 and the new one with 2, so the
    // contents tell which of them is in place.
    host.WriteFile("CODE.DAT", std::string(380, '\x01'));
    host.WriteFile("ts2.jpg.new", "new picture");
    host.WriteFile("CODE.NEW", std::string(380, '\x02'));
    // The list names the picture alone, yet CODE.NEW is expected to become CODE.DAT as well.
    host.WriteFile("TEST.NEW", "ts2.jpg\n");
    host.QueueOkDefault();
    Load();

    EXPECT_EQ(host.ReadFile("ts2.jpg"), "new picture");
    EXPECT_EQ(host.ReadFile("CODE.DAT"), std::string(380, '\x02'));
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("TEST.NEW")));
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("ts2.jpg.new")));
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("CODE.NEW")));
    EXPECT_TRUE(host.messages.empty());
    // The recovery needs no answer from the user, and the sign-in follows as on any other start.
    EXPECT_EQ(window.StudentName, "Иванов Петр");
}

}  // namespace
