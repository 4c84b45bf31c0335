#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "storage/ClassFiles.h"
#include "storage/PlatformFile.h"
#include "storage/Storage.h"

// The answer key CODE.DAT: slot i holds the answer to question i, as MaskAnswer gave it.

// Digit answers "1".."8" and capital Cyrillic answers "А".."З" are stored wrapped in fixed
// characters (8 characters, the answer the fourth); every other text as it is.
std::string MaskAnswer(std::string_view answer);

// True for the answers that MaskAnswer wraps: "1".."8" and "А".."З".
bool IsWrappedAnswer(std::string_view answer);

// The wrapping characters. Key files in use hold them: they never change.
inline constexpr std::string_view DigitMaskPrefix = "Щ#[";
inline constexpr std::string_view DigitMaskSuffix = "]#Щщ";
inline constexpr std::string_view LetterMaskPrefix = "Ъ@[";
inline constexpr std::string_view LetterMaskSuffix = "]@Ъъ";

// Writing a new key takes three steps, which the new-test command interleaves with its ten
// prompts: start (the new file CODE.NEW opened empty beside the old key, under its lock),
// store answer k for k = 1..10 in turn (the tenth puts the new file in the old key's place),
// finish (the file closed). Until the tenth answer is stored the old key stays as it was. On
// false the file is closed and storage.File.LastError() says why.
[[nodiscard]] bool StartAnswerKey(Storage& storage);
[[nodiscard]] bool StoreAnswer(Storage& storage, std::string_view answer);
void FinishAnswerKey(Storage& storage);

// The same steps for a key whose place is taken at a moment of the caller's choosing (a new
// test puts its pictures in place first): StoreAnswerBeside writes answer k into the new
// file without putting it in place, PlaceAnswerKey puts the new file, synced, in the old
// key's place once all ten are in.
[[nodiscard]] bool StoreAnswerBeside(Storage& storage, std::string_view answer);
[[nodiscard]] bool PlaceAnswerKey(Storage& storage);

// A new test is put in place while the list of its files (kNewTestListName) stands in the class
// folder: its pictures under the key's exclusive lock, then its key, which Windows cannot
// rename over a file that is open, the lock's own included (TestReplacement.h).
bool NewTestBeingPlaced(const std::filesystem::path& folder);

// The key's shared lock, held from the reading of the key to the loading of its question's
// picture, so that a test put in place meanwhile is never seen half: the key of one test with
// the picture of another. A reading under it that is not ReadWhole is made again. Taken on the file
// that the name CODE.DAT finds once the lock is held; none when there is no key or it stays busy
// (the reading of the key then tells why).
class AnswerKeyReadLock {
  public:
    explicit AnswerKeyReadLock(const std::filesystem::path& folder);
    bool Held() const { return file_.IsOpen(); }
    // What was read under the lock is of one test: the key locked is still the class folder's
    // key, and no new test is being placed. True also when no key could be locked: there is
    // then no test to be torn.
    bool ReadWhole() const;

  private:
    std::filesystem::path folder_;
    PlatformFile file_;
};

// The key's exclusive lock, for putting a new test in place: no exam step reads the key or
// shows a picture meanwhile. Held() is false when there is no key (nothing to lock: no exam
// can start) or when another copy keeps it busy for longer than the patience.
class AnswerKeyWriteLock {
  public:
    explicit AnswerKeyWriteLock(const std::filesystem::path& folder);
    bool Held() const { return file_.IsOpen(); }
    bool Busy() const { return busy_; }
    void Release() { file_.Close(); }

  private:
    PlatformFile file_;
    bool busy_ = false;
};

// Answers(1..10) := the ten stored texts, exactly as stored (a wrapped answer stays wrapped);
// empty texts for slots that the file does not hold. `damagedSlot`, when given, is the first
// slot that the file holds but that does not decode (its answer may be anything), 0 for none.
[[nodiscard]] bool ReadAnswerKey(Storage& storage, AnswerList& answers, int* damagedSlot = nullptr);
