#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "host/CommandLine.h"

// The user's own class folder, where the program started from the desktop menu works: on
// first use the bundled sample test is laid out there, and from then on the folder is the
// teacher's (own pictures, key, password and protocol) and is never written over.

// An environment variable's value; nothing when it is not set or empty.
using VariableLookup = std::function<std::optional<std::filesystem::path>(std::string_view name)>;

// The variables of this process.
VariableLookup ProcessVariables();

// The user's class folder: classroom-test/class in the user's data folder ($XDG_DATA_HOME,
// else ~/.local/share; on Windows %APPDATA%). Nothing when neither is known.
std::optional<std::filesystem::path> UserClassFolder(const VariableLookup& environment);

// The bundled sample test as it is installed or built beside the program in `programFolder`:
// ../share/classroom-test/sample (an installed Linux program), sample (beside a Windows
// program), ../sample (the build folder), or the program's own folder (a portable copy, the
// program among the sample's files). Nothing when none of them holds it.
std::optional<std::filesystem::path> BundledSample(const std::filesystem::path& programFolder);

enum class FolderState { Kept, LaidOut, Failed };

// Lays the sample's files out in `folder` when the folder does not exist yet or is empty;
// a folder that holds anything is kept as it is, and then no sample is needed. The files
// arrive together: a layout that was cut off leaves no half-filled folder behind. `error`
// tells why it failed.
FolderState PrepareUserFolder(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& sample,
                              std::error_code& error);

// The user's class folder ready to work in, with the sample found beside the program; or
// nothing, and `failure` says why in the words of the program's boxes.
std::optional<std::filesystem::path> ReadyUserFolder(const VariableLookup& environment,
                                                     const std::filesystem::path& programFolder,
                                                     std::string& failure);

// What the program's box says of a class folder that is not there (an unmounted share, a
// mistyped name), and what the teacher does.
std::string NoClassFolderMessage(const std::string& folder);

// Makes the folder that the command line names the current folder: the user's class folder
// made ready, the folder given, or (neither asked for) the current folder as it is. False,
// with the reason in `failure`, when it cannot be entered (NoClassFolderMessage when it is not
// there); both programs show `failure` in a box and end with a non-zero exit.
bool EnterClassFolder(const CommandLine& line, const std::filesystem::path& programFolder,
                      std::string& failure);

// The class folder of a command that writes a file for the teacher and opens no window: the
// one that `line` names, the user's own made ready with the sample beside the program in
// `programFolder`, or the current folder. Nothing, with the reason told on `err`, when the
// user's folder cannot be made ready.
std::optional<std::filesystem::path> ClassFolderAsAsked(const CommandLine& line,
                                                        const std::filesystem::path& programFolder,
                                                        std::ostream& err);
