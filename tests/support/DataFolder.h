#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/Utf8Path.h"

// The names in a folder, sorted: what a test expects the data folder to hold.
inline std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(Utf8FromPath(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names in a folder with ASCII letters made capitals, sorted: what the program, which
// ignores letter case, finds there. A folder that ignores letter case itself (Windows) keeps
// the case of an old file's name when a new file takes its place.
inline std::vector<std::string> FoldedNames(const std::filesystem::path& folder) {
    std::vector<std::string> names = EntryNames(folder);
    for (std::string& name : names) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    }
    std::sort(names.begin(), names.end());
    return names;
}
