/*
 * Tells the tests how to start the Qt program and its helper tools. Start and
 * AccessibilityListener only describe a process, which runs once a Child is made from the
 * description; the other tools run to their end at once through RunCommand, within a time limit.
 */
#include "tests/e2e/Desktop.h"
#include "tests/e2e/TestedProgram.h"

namespace {

// The Qt program, started as it is on the test's screen.
class QtProgram : public TestedProgram {
  public:
    std::string_view ArtefactFolder() const override { return ""; }
    std::vector<std::string> Missing() const override { return {}; }
    void Prepare(Desktop&) override {}

    ChildSetup Start(Environment environment, const std::filesystem::path& folder,
                     const std::filesystem::path& log,
                     const std::vector<std::string>& arguments) const override {
        ChildSetup setup;
        // The child enters the data folder before exec, so a relative path with a slash would be
        // sought there.
        setup.args = {CLASSROOM_TEST_PROGRAM};
        setup.args.insert(setup.args.end(), arguments.begin(), arguments.end());
        setup.environment = std::move(environment);
        setup.workingDirectory = folder;
        setup.log = log;
        return setup;
    }

    CommandResult MenuPlaces(Environment environment) const override {
        return RunCommand({MENU_PLACES_TOOL}, environment, 20s);
    }

    CommandResult EditorPlaces(Environment environment) const override {
        return RunCommand({MENU_PLACES_TOOL, "--editor"}, environment, 20s);
    }

    ChildSetup AccessibilityListener(Environment environment,
                                     const std::filesystem::path& log) const override {
        // The empty third field is the working directory: the listener stays in this process's.
        return {{ANSWER_RESULTS_LISTENER}, std::move(environment), {}, log};
    }

    CommandResult BoxTexts(Environment environment, std::string_view title) const override {
        // The title goes as one argument, spaces included, as no shell is involved.
        return RunCommand({"/usr/bin/python3", BOX_READER, std::string(title)}, environment, 30s);
    }
};

}  // namespace

std::unique_ptr<TestedProgram> MakeTestedProgram() {
    return std::make_unique<QtProgram>();
}
