/*
 * Runs the test maker for a command line and turns its outcome into a message and an exit status.
 */
#include "window/MakeTestCommand.h"

#include <optional>
#include <ostream>

#include "host/UserFolder.h"
#include "maker/MakeTest.h"

int MakeTestAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                    std::ostream& out, std::ostream& err) {
    const std::optional<std::filesystem::path> folder =
        ClassFolderAsAsked(line, programFolder, err);
    if (!folder) {
        return 1;
    }
    MakeTestOptions options;
    options.keepPictures = line.keepPictures;
    // One message serves both outcomes: out takes it on success, err on failure, with a newline
    // added only if missing.
    const MakeTestOutcome outcome = MakeTestFromFile(*folder, line.file, options);
    (outcome.made ? out : err) << outcome.message << (outcome.message.ends_with('\n') ? "" : "\n");
    return outcome.made ? 0 : 1;
}
