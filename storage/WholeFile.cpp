/*
 * Reads a regular file into memory in one call, or tells a missing file from a failed read. The
 * size taken after opening fixes how much is read, and the caller's `bytes` changes only on
 * success.
 */
#include "storage/WholeFile.h"

#include "storage/PlatformFile.h"

WholeFileRead ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                            std::size_t limit) {
    PlatformFile file;
    switch (file.Open(path, false)) {
        case PlatformFile::Opened::ReadWrite:
        case PlatformFile::Opened::ReadOnly:
            break;
        case PlatformFile::Opened::Missing:
            return WholeFileRead::Missing;
        case PlatformFile::Opened::NotRegular:
        case PlatformFile::Opened::Failed:
        case PlatformFile::Opened::Exists:  // only a creation tells these two
        case PlatformFile::Opened::Busy:
            return WholeFileRead::Failed;
    }
    const std::optional<std::uint64_t> size = file.Size();
    // Checked before the buffer is made, so the limit also bounds the memory taken.
    if (!size || *size > limit) {
        return WholeFileRead::Failed;
    }
    std::string read(static_cast<std::size_t>(*size), '\0');
    std::uint64_t at = 0;
    // Allows for a ReadAt that returns fewer bytes than asked; an empty file skips the loop and
    // counts as Read.
    while (at < read.size()) {
        const std::int64_t got =
            file.ReadAt(reinterpret_cast<unsigned char*>(read.data() + at), read.size() - at, at);
        if (got <= 0) {
            return WholeFileRead::Failed;  // an error, or a file cut meanwhile
        }
        at += static_cast<std::uint64_t>(got);
    }
    bytes = std::move(read);
    return WholeFileRead::Read;
}
