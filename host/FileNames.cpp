#include "host/FileNames.h"

#include <system_error>

#include "host/EntryLookup.h"
#include "host/Utf8Path.h"

namespace {

// Letter case is folded for ASCII and for the Cyrillic letters of UTF-8 names.
std::u32string Folded(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        size_t len = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            len = 2;
        }
        if (cp >= U'A' && cp <= U'Z') {
            cp += 32;
        } else if (cp >= 0x410 && cp <= 0x42F) {
            cp += 0x20;
        } else if (cp >= 0x400 && cp <= 0x40F) {
            cp += 0x50;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace

bool SameNameNoCase(const std::string& one, const std::string& other) {
    return Folded(one) == Folded(other);
}

std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& directory,
                                                const std::string& name) {
    // The path names the entry as listed: on Windows the system itself would take "CODE.DAT"
    // for "code.dat", under the name asked for. The system's own lookup tells it where it can,
    // at the cost of one name: a data file is looked for at every step of an exam, and a
    // listing of the class folder costs a millisecond or more under Wine.
    if (const EntryLookup lookup = LookUpEntry(directory, name); lookup.known) {
        return lookup.entry;
    }
    const std::u32string wanted = Folded(name);
    std::optional<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string listed = Utf8FromPath(it->path().filename());
        if (listed == name) {
            return it->path();
        }
        if (Folded(listed) == wanted) {
            // The first in name order, so that the choice does not depend on the directory.
            if (!found || it->path().filename() < found->filename()) {
                found = it->path();
            }
        }
    }
    if (found) {
        return found;
    }
    // A folder that cannot be listed, or letters that only the system folds.
    const std::filesystem::path exact = directory / PathFromUtf8(name);
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error))) {
        return exact;
    }
    return std::nullopt;
}

bool IsBareName(const std::string& name) {
    // Windows paths ("C:\\WINDOWS\\...") are never bare, on any platform.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos) {
        return false;
    }
    return name != "." && name != "..";
}

std::filesystem::path ResolveNoCase(const std::filesystem::path& directory,
                                    const std::string& name) {
    if (auto found = FindNoCase(directory, name)) {
        return *found;
    }
    return directory / PathFromUtf8(name);
}
