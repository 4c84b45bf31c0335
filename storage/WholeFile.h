#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// A small file of the class folder read whole (a question file, a teacher's picture): through
// the platform seam, so that a FIFO, a device or a link in its place is refused, not read.

enum class WholeFileRead {
    Read,
    Missing,  // no such file
    Failed,   // not a regular file, unreadable, or larger than the limit
};

WholeFileRead ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                            std::size_t limit);
