#include "window/UtilityCommands.h"

#include <span>
#include <string>
#include <string_view>

#include "form/Credits.h"
#include "form/Messages.h"
#include "form/Window.h"
#include "host/ProgramPaths.h"

namespace {

struct OutsideProgram {
    std::span<const std::string_view> paths;
    ShowStyle style;
    std::string_view notFound;
    std::string_view caption;
};

// Started by the path that was found, never by a bare name: a search by name would also
// look in the current folder, where a student could put a program of the same name. A
// program that is there but does not start counts as not found.
void StartOutsideProgram(Window& window, const OutsideProgram& program) {
    const std::optional<std::string> path = FirstInstalled(window.host, program.paths);
    if (path && window.host.StartProgram(*path, program.style)) {
        return;
    }
    window.host.ShowMessage(std::string(program.notFound), Icon::Critical,
                            std::string(program.caption));
}

}  // namespace

void calc_Click(Window& window) {
    StartOutsideProgram(window, {InstalledProgramPaths().calculator, ShowStyle::MinimizedFocus,
                                 "Калькулятор не найден!", kErrorCaption});
}

void pai_Click(Window& window) {
    // Its caption alone ends with "!".
    StartOutsideProgram(window, {InstalledProgramPaths().paint, ShowStyle::NormalFocus,
                                 "paint не найден!", "Ошибка!"});
}

void avt_Click(Window& window) {
    window.host.ShowMessage(std::string(kAuthorCredit), Icon::Information, "Автор программы");
}

void wih_Click(Window& window) {
    window.host.EndProgram();
}
