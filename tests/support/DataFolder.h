#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// True when the folder tells apart names that differ in letter case only (not on Windows).
inline bool TellsLetterCaseApart(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / "case-probe";
    { std::ofstream(probe) << ""; }
    std::error_code error;
    const bool apart = !std::filesystem::exists(folder / "CASE-PROBE", error);
    std::filesystem::remove(probe, error);
    return apart;
}

// The names as the folder tells them: as they are, or with ASCII letters in capitals where
// the folder ignores letter case (and so keeps whichever spelling an entry had first).
inline std::vector<std::string> AsTheFolderTellsThem(const std::filesystem::path& folder,
                                                     std::vector<std::string> names) {
    if (!TellsLetterCaseApart(folder)) {
        for (std::string& name : names) {
            std::transform(name.begin(), name.end(), name.begin(), [](char c) {
                return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            });
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
