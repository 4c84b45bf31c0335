#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/TestShape.h"
#include "storage/PlatformFile.h"

// The one way the program reads whole, appends to and writes anew the files of a class folder
// (and the files it writes for the teacher elsewhere), under the folder's rules:
//
// - A link, a FIFO, a device, a folder or a second name of another file (a hard link) where a
//   file is to be read or written is refused, never opened through.
// - A file that takes another's place is made afresh beside it, exclusively (never an entry
//   found there), written, synced and closed, and only then renamed over the old one, and the
//   folder's entry synced: a reader sees the old file or the new one whole, and a step counts
//   as done only once all of that succeeded.
// - An append is made under the file's exclusive lock, synced and closed before it is done;
//   what the disk took of a failed append is cut off again.
// - A file written for the teacher (a table, a report) never takes the place of a file that the
//   program keeps in a class folder (KeptFileNames), by its name in any letter case or as the
//   same file under another name.
//
// Each step answers with a FileStep; FileMessage turns a failed one into the teacher's words.

enum class FileStep {
    Done,
    Missing,     // no such file (reading only)
    NotRegular,  // a folder, a FIFO, a device or a link stands there
    ReadOnly,    // the file is write-protected
    Busy,        // another copy of the program held the file's lock all along
    TooLarge,    // larger than any such file can be
    Failed,      // no access, a full disk, an I/O error, a share gone
    NotPlaced,   // written, but it could not take the old file's place (held open elsewhere)
};

// Why a step failed, in the teacher's words, to follow "Не удалось записать файл X: "; empty
// for a step that says nothing more (Done, or a read that failed as such).
std::string_view FileStepPhrase(FileStep step, bool reading);

// The teacher's sentence for a failed step on the file `name` (as shown: a bare name or a
// path): "Не удалось записать файл X: …". `reading` says which verb begins it.
std::string FileMessage(FileStep step, std::string_view name, bool reading = false);

// The names of what the program keeps in a class folder: the data files, the journal, the
// question pictures, the question file, and the files that a replacement of the test or the key
// writes beside them while it runs.
inline constexpr std::string_view kKeyFileName = "CODE.DAT";
inline constexpr std::string_view kPasswordFileName = "Pasw.DAT";
inline constexpr std::string_view kQuestionFileName = "Вопросы.txt";
// The keys corrected after a test (storage/KeyCorrections.h).
inline constexpr std::string_view kKeyCorrectionsFileName = "Исправления.txt";
inline constexpr std::string_view kNewTestListName = "TEST.NEW";
inline constexpr std::string_view kNewKeyFileName = "CODE.NEW";
inline constexpr std::string_view kBesideSuffix = ".new";  // a new test's file beside its old one
inline constexpr int kQuestionPictures = kQuestionCount;
// The question picture of question `number` (1..10): ts1.jpg … ts10.jpg.
std::string QuestionPictureName(int number);
// Every name that OutputRefusal refuses, in the case the program writes it.
const std::vector<std::string>& KeptFileNames();

// Why `target` may not be written for the teacher, or nothing: it is one of the files that
// the program keeps (by name in any folder, any letter case), the same file as one of those of
// `classFolder` under another name, or not a plain file of its own.
std::optional<std::string> OutputRefusal(const std::filesystem::path& classFolder,
                                         const std::filesystem::path& target);

// The whole of the regular file at `path`, at most `limit` bytes (TooLarge otherwise).
FileStep ReadWhole(const std::filesystem::path& path, std::string& bytes, std::uint64_t limit);

// The first `count` bytes of the regular file at `path` (all of it when shorter).
FileStep ReadHead(const std::filesystem::path& path, std::string& bytes, std::size_t count);

// Appends `bytes` to the file at `path` (made when missing) under its exclusive lock, waiting
// at most `patience` for another copy's step; synced and closed before it is Done.
FileStep AppendSynced(const std::filesystem::path& path, std::string_view bytes,
                      std::chrono::milliseconds patience);

// A file made piece by piece: `pieces` hands each piece in turn to `put`, so that a file of any
// length is never held whole; false when it could not be made (it has told why).
using FilePut = std::function<void(std::string_view piece)>;
using FilePieces = std::function<bool(const FilePut& put)>;

// A file written for the teacher at `target` (a table, a report): refused when OutputRefusal
// says so, otherwise made afresh in its place from `pieces`. Nothing on success, otherwise the
// teacher's message (empty when `pieces` failed and has told why), and `target` is as it was.
std::optional<std::string> WriteOutput(const std::filesystem::path& classFolder,
                                       const std::filesystem::path& target,
                                       const FilePieces& pieces);
std::optional<std::string> WriteOutput(const std::filesystem::path& classFolder,
                                       const std::filesystem::path& target, std::string_view bytes);

// A file made afresh that takes the place of `target` once it is whole: written in pieces
// (a long table need not be held in memory), then Commit. Until then `target` is as it was;
// a FreshFile left without Commit removes what it wrote. What earlier writes of the same
// target, killed before their end, left beside it is removed once a minute old.
class FreshFile {
  public:
    explicit FreshFile(std::filesystem::path target);
    ~FreshFile();
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;

    // Made afresh beside the target; NotRegular when a link or the like stands in its place.
    FileStep Open();
    bool Write(std::string_view bytes);
    // Synced, closed and renamed over the target, the folder synced: the target is the new file.
    FileStep Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path part_;
    PlatformFile file_;
    std::uint64_t written_ = 0;
    bool failed_ = false;
    bool made_ = false;
};

// `bytes` made afresh in the place of `target` (FreshFile, in one piece).
FileStep ReplaceAfresh(const std::filesystem::path& target, std::string_view bytes);

// The file made afresh at `path` holding `bytes`, synced and closed, never through what stood
// there: what stood there is removed first when it is a regular file of one name (a leftover
// of a stopped step), and refused otherwise.
FileStep WriteAfresh(const std::filesystem::path& path, std::string_view bytes);

// Puts the written and closed file `from` in the place of `to` in one step (one folder) and
// syncs the folder's entries, so that the rename itself survives a power cut.
bool PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to);
