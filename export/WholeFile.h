#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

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
// never sees half a file, and a failed write leaves the file before it as it was. What
// earlier writes of `target` killed before their end left beside it is removed (once a
// minute old). A target that is one of the data files of `classFolder` (by name or as the
// same file under another name), that has a data file's name in any folder, or that is not a
// plain file of its own (a link, a folder, a FIFO, a device) is refused and nothing is
// written. False, with the teacher's message on `err`, when it was not written.
bool WriteWholeFile(const std::filesystem::path& classFolder, const std::filesystem::path& target,
                    const std::string& bytes, std::ostream& err);

// A file made piece by piece: hands each piece in turn to `put`, so that a file of any length
// is never held whole; false when it could not be made, its reason told on the stream.
using FilePut = std::function<void(std::string_view piece)>;
using FilePieces = std::function<bool(const FilePut& put)>;

// WriteWholeFile with the bytes that `pieces` gives; nothing is put in the place of `target`
// when `pieces` fails.
bool WriteWholeFile(const std::filesystem::path& classFolder, const std::filesystem::path& target,
                    const FilePieces& pieces, std::ostream& err);
