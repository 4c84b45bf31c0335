/*
 * Runs the tested Windows program and its helper executables through the Wine loader, with a
 * temporary prefix as their shared state. Prepare has to come first: it makes the prefix, compiles
 * the locale into it, initialises Wine and leaves a persistent server running. After that, Start
 * and AccessibilityListener only describe a process for the caller to launch, while the measuring
 * and reading calls run a helper to its end. WithWine points each of these at the same prefix, and
 * the destructor stops the server and deletes the directory.
 */
#include "tests/e2e/WineProgram.h"

#include <cstdlib>
#include <stdexcept>

#include "tests/e2e/Desktop.h"

WineProgram::~WineProgram() {
    RemovePrefix();
}

std::vector<std::string> WineProgram::Missing() const {
    // The first group holds paths that must exist, the second holds command names looked up on
    // PATH.
    std::vector<std::string> missing;
    for (const char* file :
         {WINE_LOADER, WINE_SERVER, WINDOWS_PROGRAM, WINDOWS_MENU_PLACES, WINDOWS_BOX_READER}) {
        if (!std::filesystem::exists(file)) {
            missing.emplace_back(file);
        }
    }
    for (const char* tool : {"setxkbmap", "localedef"}) {
        if (!OnPath(tool)) {
            missing.emplace_back(tool);
        }
    }
    return missing;
}

void WineProgram::Prepare(Desktop& desktop) {
    // Wine takes typed letters more slowly than a toolkit of the X server does, and loses
    // some at the pace that suits the Qt program.
    desktop.SetTypingPause(80ms);
    const Environment screen = desktop.ProgramEnvironment();
    Expect(RunCommand({"setxkbmap", "-layout", "us,ru"}, screen), "setxkbmap");
    std::string pattern =
        (std::filesystem::temp_directory_path() / "classroom-wine-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string that ends
    // with them.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a Wine prefix");
    }
    // Stored before the steps below, which can throw: the destructor then still finds and removes
    // a half-made prefix.
    prefix_ = pattern;
    std::filesystem::create_directories(prefix_ / "locale");
    Expect(RunCommand({"localedef", "-i", "ru_RU", "-f", "UTF-8",
                       (prefix_ / "locale" / "ru_RU.UTF-8").string()},
                      screen, 60s),
           "localedef ru_RU.UTF-8");
    // The locale is compiled by now, so wineboot already starts with a LOCPATH that holds it.
    const Environment wine = WithWine(screen);
    Expect(RunCommand({WINE_LOADER, "wineboot", "-i"}, wine, 180s), "wineboot -i");
    Expect(RunCommand({WINE_LOADER, "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v",
                       "Managed", "/d", "N", "/f"},
                      wine, 60s),
           "reg add Managed=N");
    // One server for the whole test, outside the program's process group: a kill of the
    // program leaves the prefix's own processes (the clipboard's among them) to the server.
    Expect(RunCommand({WINE_SERVER, "-w"}, wine, 60s), "wineserver -w");
    // Its output goes nowhere, so that the server, which stays, holds no pipe of the test.
    Expect(RunCommand({"sh", "-c", std::string(WINE_SERVER) + " -p >/dev/null 2>&1"}, wine, 60s),
           "wineserver -p");
}

ChildSetup WineProgram::Start(Environment environment, const std::filesystem::path& folder,
                              const std::filesystem::path& log,
                              const std::vector<std::string>& arguments) const {
    ChildSetup setup;
    // Program() is virtual, so a derived class can start another executable with the same setup.
    setup.args = {WINE_LOADER, Program().string()};
    setup.args.insert(setup.args.end(), arguments.begin(), arguments.end());
    setup.environment = WithWine(std::move(environment));
    setup.workingDirectory = folder;
    setup.log = log;
    return setup;
}

CommandResult WineProgram::MenuPlaces(Environment environment) const {
    return RunCommand({WINE_LOADER, WINDOWS_MENU_PLACES}, WithWine(std::move(environment)), 30s);
}

CommandResult WineProgram::EditorPlaces(Environment environment) const {
    return RunCommand({WINE_LOADER, WINDOWS_MENU_PLACES, "--editor"},
                      WithWine(std::move(environment)), 30s);
}

ChildSetup WineProgram::AccessibilityListener(Environment environment,
                                              const std::filesystem::path& log) const {
    // The empty third member is the working directory, which the listener is not given.
    return {
        {WINE_LOADER, WINDOWS_ACCESSIBILITY_LISTENER}, WithWine(std::move(environment)), {}, log};
}

CommandResult WineProgram::BoxTexts(Environment environment, std::string_view title) const {
    // The reader ends with 1 and prints nothing while no box has that caption, so the result goes
    // back unchecked and the caller can try again.
    return RunCommand({WINE_LOADER, WINDOWS_BOX_READER, std::string(title)},
                      WithWine(std::move(environment)), 30s);
}

std::filesystem::path WineProgram::Program() const {
    return WINDOWS_PROGRAM;
}

Environment WineProgram::WithWine(Environment environment) const {
    // Replaces any inherited value. Before Prepare, prefix_ is empty and would name no prefix.
    environment["WINEPREFIX"] = prefix_.string();
    // No Mono and no Gecko: the program needs neither, and their prompts would block.
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=";
    environment["WINEDEBUG"] = "-all";
    environment["LOCPATH"] = (prefix_ / "locale").string();
    return environment;
}

void WineProgram::Expect(const CommandResult& result, const std::string& what) {
    // A command that ran out of its time counts as failed, whatever its exit code.
    if (!result.finished || result.exitCode != 0) {
        throw std::runtime_error(what + " failed: " + result.output);
    }
}

void WineProgram::RemovePrefix() {
    // Empty when Prepare never ran or could not make the directory, so there is no server to stop.
    if (prefix_.empty()) {
        return;
    }
    const Environment wine = WithWine(InheritedEnvironment());
    // -k ends the persistent server and -w waits until it is gone, so nothing writes into the
    // prefix while it is deleted.
    RunCommand({WINE_SERVER, "-k"}, wine, 30s);
    RunCommand({WINE_SERVER, "-w"}, wine, 30s);
    std::error_code error;
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    std::filesystem::remove_all(prefix_, error);
    prefix_.clear();
}

std::unique_ptr<TestedProgram> MakeTestedProgram() {
    return std::make_unique<WineProgram>();
}
