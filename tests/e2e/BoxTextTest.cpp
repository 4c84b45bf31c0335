#include <sstream>

#include "host/UserFolder.h"
#include "storage/ProtocolFile.h"
#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/WineProgram.h"

namespace {

// The Windows program's boxes, shown by its own code in tools beside it in the test's prefix:
// box-text.exe gives, for each text, the dark pixels that the box's text control draws within
// its bounds and those of the same text drawn with room to spare; box-wait.exe tells what the
// work done while a box waits found of the box.
class BoxMeasuringProgram : public WineProgram {
  public:
    std::string_view ArtefactFolder() const override { return "windows-boxes"; }

    std::vector<std::string> Missing() const override {
        std::vector<std::string> missing = WineProgram::Missing();
        for (const char* tool : {WINDOWS_BOX_TEXT, WINDOWS_BOX_WAIT}) {
            if (!std::filesystem::exists(tool)) {
                missing.emplace_back(tool);
            }
        }
        return missing;
    }

    void Prepare(Desktop& desktop) override {
        WineProgram::Prepare(desktop);
        screen_ = desktop.ProgramEnvironment();
    }

    CommandResult Measure(const std::vector<std::string>& texts) const {
        std::vector<std::string> command = {WINE_LOADER, WINDOWS_BOX_TEXT};
        command.insert(command.end(), texts.begin(), texts.end());
        return RunCommand(command, WithWine(screen_), 120s);
    }

    CommandResult Wait() const {
        return RunCommand({WINE_LOADER, WINDOWS_BOX_WAIT}, WithWine(screen_), 120s);
    }

  private:
    Environment screen_;
};

class MessageBoxes : public DesktopTest {
  protected:
    MessageBoxes() : DesktopTest(std::make_unique<BoxMeasuringProgram>()) {}
};

TEST_F(MessageBoxes, ShowTheirTextsToTheLastCharacter) {
    // The program's texts that fill a box's line to its end, short and long, one line and two.
    const std::vector<std::string> texts = {
        "Файл ts1.jpeg не найден.Пожалуйста,создайте его.",
        "Файл ts10.jpeg не найден.Пожалуйста,создайте его.",
        "Пожалуйста,создайте тест",
        std::string(kProtocolFullMessage),
        std::string(kProtocolTooLongMessage),
        "Заменить тест в папке Z:\\tmp\\classroom-e2e-MApnQ5?\nУ старого теста в журнале "
        "ответов 2 результата.",
        "Заменить тест в папке C:\\Users\\Учитель\\Documents\\Тест 7А?\nУ старого теста в "
        "журнале ответов 25 результатов.",
        "В папке Z:\\tmp\\classroom-e2e-9XWu2S есть тест, но нет файла вопросов Вопросы.txt, из "
        "которого он сделан, и его вопросы прочитать нельзя.\nРедактор открыт с пустыми "
        "вопросами. Тест в папке не изменится, пока вы не нажмёте «Сохранить».",
        // A key that cannot be judged against, at the start and during the exam.
        "Ключ теста CODE.DAT испорчен: ответ на вопрос №\u00A04 «5» не из того набора кнопок, что "
        "ответ "
        "на "
        "вопрос №\u00A01 «Б» (А–З). Экзамен не начат. Учитель должен ввести ответы заново: меню "
        "«Создать новый тест», пароль и «Ok». Затем нажмите «Начать экзамен».",
        "Ключ теста CODE.DAT испорчен: ответ на вопрос №\u00A04 «5» не из того набора кнопок, что "
        "ответ "
        "на "
        "вопрос №\u00A01 «Б» (А–З). Экзамен остановлен, ответы по такому ключу не проверяются; уже "
        "данные ответы сохранены. Учитель должен ввести ответы заново: меню «Создать новый "
        "тест», пароль и «Ok». Затем нажмите «Далее».",
        NoClassFolderMessage("7В"),
    };
    const CommandResult result = static_cast<const BoxMeasuringProgram&>(Tested()).Measure(texts);
    ASSERT_TRUE(result.finished && result.exitCode == 0) << result.output;
    std::istringstream lines(result.output);
    for (const std::string& text : texts) {
        std::string shownWord, wholeWord;
        int shown = -1, whole = -1;
        lines >> shownWord >> shown >> wholeWord >> whole;
        ASSERT_EQ(shownWord + wholeWord, "shownwhole") << result.output;
        EXPECT_GT(whole, 0) << text;
        // A text cut at the control's edge loses dark pixels. Broken into other lines than the
        // roomy controls break it, the same glyphs may gain a few, smoothed at other places.
        EXPECT_GE(shown, whole) << "a part of the text is cut off: " << text;
    }
}

// The window is made while the sign-in prompt waits, and only once the prompt is on the screen:
// a box whose loop is kept busy until the work could first run is still shown and painted
// before the work, in both kinds of box.
TEST_F(MessageBoxes, DoTheirWaitingWorkOnlyOnceTheyArePainted) {
    const CommandResult result = static_cast<const BoxMeasuringProgram&>(Tested()).Wait();
    ASSERT_TRUE(result.finished && result.exitCode == 0) << result.output;
    EXPECT_EQ(result.output, "message painted\r\nprompt painted\r\n");  // the console's lines
}

}  // namespace
