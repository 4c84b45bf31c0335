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
