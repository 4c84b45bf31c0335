#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ClassFiles.h"

// A zip file written front to back through `put`, its members stored as they are (no
// compression), each one's CRC-32 and size in a descriptor after it and in the central
// directory at the end, so that a member of any length is never held whole.
class StoredZip {
  public:
    explicit StoredZip(FilePut put) : put_(std::move(put)) {}

    // Starts the member `name` (UTF-8), ending the one before.
    void Begin(std::string_view name);
    void Write(std::string_view bytes);
    // Ends the last member and writes the central directory; nothing may follow.
    void Finish();

  private:
    struct Member {
        std::string name;
        std::uint32_t offset = 0;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
    };
    void Put(std::string_view bytes);
    void EndMember();

    FilePut put_;
    std::vector<Member> members_;
    std::uint32_t written_ = 0;
    bool open_ = false;
};
