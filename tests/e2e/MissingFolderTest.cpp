#include <sys/wait.h>
#include <string>

#include "tests/e2e/BoxReading.h"

// A class folder that is not there (an unmounted share, a mistyped name) is said in a box, so
// that a start from the desktop menu, with no terminal, says it too; then the program ends
// with a non-zero exit, no window shown.

namespace {

using MissingClassFolder = BoxReadingTest;

TEST_F(MissingClassFolder, IsSaidInABoxAndTheProgramEnds) {
    ProgramOnScreen program(Screen(), Tested(), Folder(), Readable(), {"7В"});
    const std::string said = program.ReadMessage("Ошибка", "missing-class-folder");
    EXPECT_NE(said.find("Папка класса 7В не найдена. Если она на сетевом диске, проверьте, что "
                        "диск подключён; если папка указана в команде запуска или в ярлыке, "
                        "проверьте её имя. Затем запустите программу снова."),
              std::string::npos)
        << said;
    const int status = program.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
