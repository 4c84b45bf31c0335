#include "host/EntryLookup.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "host/Utf8Path.h"

EntryLookup LookUpEntry(const std::filesystem::path& directory, const std::string& name) {
    // Patterns, short names and the trailing dots and blanks that the system drops would be
    // looked up as something else than the name.
    if (name.empty() || name.find_first_of("*?<>\"~/\\:") != std::string::npos ||
        name.back() == '.' || name.back() == ' ') {
        return {};
    }
    const std::filesystem::path asked = directory / PathFromUtf8(name);
    // Most names looked up are missing (a new test being placed, a file not made yet), which
    // the attributes tell at a fortieth of the cost of a search under Wine. A link that points
    // nowhere is not missing: Windows gives the link's own attributes, Wine another error.
    if (::GetFileAttributesW(asked.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        return {true, std::nullopt};
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW(asked.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    FindClose(search);
    return {true, directory / std::filesystem::path(found.cFileName)};
}
