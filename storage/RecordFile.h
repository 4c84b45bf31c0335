#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/PlatformFile.h"
#include "storage/TestRecord.h"

// The window's one file handle: a data file of fixed 38-byte slots, slot k at byte offset
// (k - 1) * 38. A file is opened, used and closed within one handler.
//
// Every operation that can fail returns false, leaves no file open and keeps a message for
// the user in LastError(); no slot but the one addressed is ever written.
//
// The class folder may be shared by many copies of the program: a file is open under its lock
// from OpenSlots to CloseSlots, a shared one for reading, an exclusive one for a step that
// reads and then writes. A copy that does not get the lock within the patience writes nothing
// and says that the file is busy.
class RecordFile {
  public:
    enum class Access {
        Read,    // reading alone: others may read meanwhile, nobody writes
        Update,  // reading and writing: nobody else reads or writes meanwhile
    };
    // How long a step waits for another copy's step on the same file: on a slow share with a
    // class finishing at once, a queue of short steps.
    static constexpr std::chrono::milliseconds kDefaultPatience{10000};

    explicit RecordFile(std::filesystem::path directory);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the named file of the data directory (letter case ignored), creating it empty
    // when there is none, and takes its lock. Afterwards the next slot is 1.
    [[nodiscard]] bool OpenSlots(const std::string& name, Access access = Access::Update);
    // Makes the named file of the data directory afresh, for a file that will take another's
    // place (ReplaceFile): what an earlier step left under that name is removed first, once no
    // other copy holds it, and the new file is created empty under its exclusive lock. A link,
    // a FIFO, a device or a folder in its place is refused and left as it stands.
    [[nodiscard]] bool CreateSlots(const std::string& name);

    // Empties the texts and Student; Stamp and Counter are left to the read that follows.
    static void ClearRecord(TestRecord& record);

    // Reads slot k (1..32767) into the record, every field replaced; a slot beyond the end of
    // the file reads as the empty record. Afterwards the next slot is k + 1.
    // Reads in slot order (a listing) are served from one read of many slots, which holds
    // until the next write, cut, open or close (the file is locked all that time).
    [[nodiscard]] bool GetSlot(int k, TestRecord& record);

    // Writes the record into slot k as one 38-byte write, extending the file when needed.
    // The record itself is not changed. Afterwards the next slot is k + 1.
    [[nodiscard]] bool PutSlot(int k, const TestRecord& record, Meaning meaningful = Meaning::All);
    [[nodiscard]] bool PutNextSlot(const TestRecord& record, Meaning meaningful = Meaning::All);

    // Pushes what was written to the open file to the disk, and keeps it open.
    [[nodiscard]] bool SyncSlots();

    // Closes the open file; does nothing when none is open. For a step that only read, or
    // one that failed already.
    void CloseSlots();
    // Ends a step that wrote: the file is pushed to the disk and closed, and only when both
    // succeed is the step done. False (and LastError) otherwise: the step has failed.
    [[nodiscard]] bool FinishSlots();

    bool IsOpen() const;
    // The slots that the open file holds, a last slot cut short included; 0 when none is open.
    int SlotCount() const;
    int NextSlot() const { return next_; }
    // The slot last read lies in the file but did not decode whole: it may hold anything.
    bool SlotDamaged() const { return damaged_; }
    const std::string& LastError() const { return error_; }
    // The last failure was another copy holding the file's lock for longer than the patience.
    bool Busy() const { return busy_; }
    // The last failed write left a piece of its slot at the end of the file (the disk took
    // part of it and the file could not be cut back): written whole, it may go there again.
    bool LeftTorn() const { return torn_; }

    void SetPatience(std::chrono::milliseconds patience) { patience_ = patience; }
    // The open file is the one that the name now finds in the folder.
    bool IsAtName() const;
    // Puts the open file, written and pushed to the disk, in the place of the named file of
    // the folder in one step, and closes it. An old file whose name differs in letter case
    // only is removed afterwards.
    [[nodiscard]] bool ReplaceFile(const std::string& name);
    // The named file of the folder (letter case ignored) is a regular file or missing: a file
    // can take its place. Otherwise Fail says what stands there.
    [[nodiscard]] bool CheckPlace(const std::string& name);

    // Closes the file, keeps the message for LastError() and gives false: for the failures of
    // the data files' own steps (a password file that does not decode, a key entry that stops).
    bool Fail(std::string message);

  private:
    // The file open and k a slot number (1..32767); otherwise Fail, naming what `verb` says.
    bool CheckSlot(int k, const std::string& verb);
    // The bytes of slot k, fewer at the end of the file; -1 on error.
    std::int64_t ReadSlotBytes(int k, unsigned char* slot);
    void DropReadAhead();

    // No file open and `name` bare: the name taken, its path found, the next slot 1.
    bool StartOn(const std::string& name);
    bool OpenFailed(PlatformFile::Opened opened);
    // Another copy held the file's lock for longer than the patience.
    bool FailBusy(Access access);

    std::filesystem::path directory_;
    std::string name_;
    std::filesystem::path path_;
    PlatformFile file_;
    int next_ = 1;
    bool damaged_ = false;
    bool busy_ = false;
    bool torn_ = false;
    std::chrono::milliseconds patience_ = kDefaultPatience;
    std::string error_;
    int lastRead_ = 0;
    // The file's bytes from slot aheadFirst_ on, read at once; aheadAtEnd_: up to its end.
    std::vector<unsigned char> ahead_;
    int aheadFirst_ = 0;
    bool aheadAtEnd_ = false;
};
