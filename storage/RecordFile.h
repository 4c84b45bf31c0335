#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "storage/PlatformFile.h"
#include "storage/TestRecord.h"

// The window's one file handle: a data file of fixed 38-byte slots, slot k at byte offset
// (k - 1) * 38. A file is opened, used and closed within one handler.
//
// Every operation that can fail returns false, leaves no file open and keeps a message for
// the user in LastError(); no slot but the one addressed is ever written.
class RecordFile {
  public:
    explicit RecordFile(std::filesystem::path directory);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the named file of the data directory (letter case ignored), creating it empty
    // when there is none. Afterwards the next slot is 1.
    [[nodiscard]] bool OpenSlots(const std::string& name);

    // Empties the texts and Student; Stamp and Counter are left to the read that follows.
    static void ClearRecord(TestRecord& record);

    // Reads slot k (1..32767) into the record, every field replaced; a slot beyond the end of
    // the file reads as the empty record. Afterwards the next slot is k + 1.
    [[nodiscard]] bool GetSlot(int k, TestRecord& record);

    // Writes the record into slot k as one 38-byte write, extending the file when needed.
    // The record itself is not changed. Afterwards the next slot is k + 1.
    [[nodiscard]] bool PutSlot(int k, const TestRecord& record, Meaning meaningful = Meaning::All);
    [[nodiscard]] bool PutNextSlot(const TestRecord& record, Meaning meaningful = Meaning::All);

    // Closes the open file; does nothing when none is open.
    void CloseSlots();

    bool IsOpen() const;
    // The slots that the open file holds, a last slot cut short included; 0 when none is open.
    int SlotCount() const;
    int NextSlot() const { return next_; }
    // The slot last read lies in the file but did not decode whole: it may hold anything.
    bool SlotDamaged() const { return damaged_; }
    const std::string& LastError() const { return error_; }

    // Closes the file, keeps the message for LastError() and gives false: for the failures of
    // the data files' own steps (an old key that cannot be removed).
    bool Fail(std::string message);

  private:
    // The file open and k a slot number (1..32767); otherwise Fail, naming what `verb` says.
    bool CheckSlot(int k, const std::string& verb);

    std::filesystem::path directory_;
    std::string name_;
    PlatformFile file_;
    int next_ = 1;
    bool damaged_ = false;
    std::string error_;
};
