#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/CommandLine.h"

// What the commands that write a file for the teacher (the protocol's table, the class report)
// share: the class folder that the command line names, and the whole file put in place.

// The class folder of `line`: the one it names, the user's own made ready with the sample
// beside the program in `programFolder`, or the current folder. Nothing, with the reason told
// on `err`, when the user's folder cannot be made ready.
std::optional<std::filesystem::path> ClassFolderAsAsked(const CommandLine& line,
                                                        const std::filesystem::path& programFolder,
                                                        std::ostream& err);

// Writes `bytes` beside `target` and puts them in its place once they are synced: a reader
// never sees half a file, and a failed write leaves the file before it as it was. False,
// with the teacher's message on `err`, when it could not be written.
bool WriteWholeFile(const std::filesystem::path& target, const std::string& bytes,
                    std::ostream& err);
