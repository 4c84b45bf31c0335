#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The system's own lookup of one name in a folder, without listing the folder: on Windows the
// entry that the system takes for the name (its letter case as it is listed), on other systems
// the entry of exactly that name. `known` is false where only a listing can tell: a name the
// lookup does not answer for (letter case on a system that tells it apart, a name that
// Windows would read as a pattern) or a folder that could not be asked.
struct EntryLookup {
    bool known = false;
    std::optional<std::filesystem::path> entry;
};

EntryLookup LookUpEntry(const std::filesystem::path& directory, const std::string& name);
