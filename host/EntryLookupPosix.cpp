#include "host/EntryLookup.h"

#include <system_error>

#include "host/Utf8Path.h"

EntryLookup LookUpEntry(const std::filesystem::path& directory, const std::string& name) {
    // Only an entry of the exact name is known: another letter case may be listed as well.
    const std::filesystem::path exact = directory / PathFromUtf8(name);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error))) {
        return {true, exact};
    }
    return {};
}
