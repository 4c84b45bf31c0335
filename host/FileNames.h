#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Files copied from another computer arrive as "code.dat" or "TS1.JPG": the program matches
// the names of its data files and pictures without regard to letter case on every platform.

// The entry of `directory` whose name equals `name` but for letter case (an exact match
// preferred), or nothing. Any kind of entry is found; the caller looks at its type.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& directory,
                                                const std::string& name);

// The two names are the same but for letter case.
bool SameNameNoCase(const std::string& one, const std::string& other);

// True for a bare file name: no folder part, not absolute.
bool IsBareName(const std::string& name);

// The path under which `name` (bare) is opened in `directory`: the existing entry when one
// matches without regard to case, otherwise the name as given.
std::filesystem::path ResolveNoCase(const std::filesystem::path& directory,
                                    const std::string& name);
