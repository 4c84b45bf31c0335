/*
 * Lays out a zip archive strictly forward, so nothing already handed to the sink is revisited.
 * Begin closes the member before, notes where the new one starts and puts its local header; Write
 * feeds that member, and Finish closes the last one and turns the collected members into the
 * directory. The count of bytes put so far is the shared state that supplies every offset. Calls
 * go Begin, any number of Writes, the next Begin, and Finish once at the end.
 */
#include "export/StoredZip.h"

#include "storage/JournalScan.h"

namespace {

// Version 2.0 needed (descriptors); bit 3: sizes and CRC in the descriptor, bit 11: UTF-8 names.
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kFlags = (1u << 3) | (1u << 11);
// 1 January 2027, 00:00 in MS-DOS form: the file's members carry no time of their own.
constexpr std::uint16_t kDosTime = 0;
// Year since 1980 from bit 9, month from bit 5, day in the low bits: (47 << 9) | (1 << 5) | 1 =
// 0x5E21.
constexpr std::uint16_t kDosDate = ((2027 - 1980) << 9) | (1 << 5) | 1;

// Low byte first, as zip wants it: the signature 0x04034B50 comes out as 50 4B 03 04, "PK" and two
// more bytes. Bits above the sixteenth are dropped.
void Add16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Add32(std::string& out, std::uint32_t value) {
    Add16(out, value & 0xFFFF);
    Add16(out, value >> 16);
}

// The fields that the local header and the central directory share, from the version needed.
void AddCommon(std::string& out, std::uint32_t crc, std::uint32_t size, std::size_t nameSize) {
    Add16(out, kVersion);
    Add16(out, kFlags);
    Add16(out, 0);  // stored
    Add16(out, kDosTime);
    Add16(out, kDosDate);
    Add32(out, crc);
    Add32(out, size);  // compressed
    Add32(out, size);
    Add16(out, static_cast<std::uint32_t>(nameSize));
    Add16(out, 0);  // extra field
}

}  // namespace

// All output passes here, which keeps written_ equal to the offset of the next byte.
void StoredZip::Put(std::string_view bytes) {
    if (!bytes.empty()) {
        put_(bytes);
        written_ += static_cast<std::uint32_t>(bytes.size());
    }
}

void StoredZip::Begin(std::string_view name) {
    // Must come before written_ is read below: the descriptor it puts moves the place where the
    // new header starts.
    EndMember();
    members_.push_back({std::string(name), written_, 0, 0});
    std::string header;
    Add32(header, 0x04034B50);
    // CRC and sizes are not known yet, so they are zero here and bit 3 sends the reader to the
    // descriptor.
    AddCommon(header, 0, 0, name.size());
    header += name;
    Put(header);
    open_ = true;
}

// Needs a Begin before it, since the bytes count towards the last member in the list.
void StoredZip::Write(std::string_view bytes) {
    Member& member = members_.back();
    member.crc = Crc32(bytes, member.crc);
    member.size += static_cast<std::uint32_t>(bytes.size());
    Put(bytes);
}

void StoredZip::EndMember() {
    // With no member open there is nothing to describe: so it is at the first Begin, or at a
    // Finish without members.
    if (!open_) {
        return;
    }
    open_ = false;
    const Member& member = members_.back();
    std::string descriptor;
    Add32(descriptor, 0x08074B50);
    Add32(descriptor, member.crc);
    Add32(descriptor, member.size);
    Add32(descriptor, member.size);
    Put(descriptor);
}

void StoredZip::Finish() {
    EndMember();
    const std::uint32_t start = written_;
    std::string directory;
    for (const Member& member : members_) {
        Add32(directory, 0x02014B50);
        Add16(directory, kVersion);  // made by
        AddCommon(directory, member.crc, member.size, member.name.size());
        Add16(directory, 0);  // comment
        Add16(directory, 0);  // disk
        Add16(directory, 0);  // internal attributes
        Add32(directory, 0);  // external attributes
        Add32(directory, member.offset);
        directory += member.name;
    }
    // Taken before the end record joins the same string, because the record states the size of the
    // entries alone.
    const auto directorySize = static_cast<std::uint32_t>(directory.size());
    Add32(directory, 0x06054B50);
    Add16(directory, 0);
    Add16(directory, 0);
    Add16(directory, static_cast<std::uint32_t>(members_.size()));
    Add16(directory, static_cast<std::uint32_t>(members_.size()));
    Add32(directory, directorySize);
    Add32(directory, start);
    Add16(directory, 0);  // comment
    Put(directory);
}
