#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Putting a new test in the place of the old one in a class folder.
//
// 1. Under the lock of the new key (CODE.NEW, as a key entry takes it: one new test or key at
//    a time), every file of the new test is written beside its old one as "<name>.new", made
//    afresh (whatever stood under that name is removed first, nothing is written through it)
//    and synced, and the new key is written into CODE.NEW and synced.
// 2. Under the old key's exclusive lock (an exam step reads the key and loads its picture
//    under the shared one), a list of the files to put in place is written (TEST.NEW) and the
//    files are renamed over the old ones; then the lock is let go (Windows renames no file over
//    one that is open), the key is renamed over the old key, and the list is removed. An exam
//    step that finds the list after its reading reads again.
//
// A stop in step 1 (a kill, a full disk) leaves the old test whole: the next replacement
// removes what it left. A stop in step 2 leaves the list, and the next replacement (or
// FinishInterruptedTest) completes it first, so that the folder holds the new test whole;
// until then a copy that starts an exam may see files of both tests. Step 2 is a handful of
// renames of files already on the disk.

// One file of the test: its name in the class folder and its bytes.
struct TestFile {
    std::string name;
    std::string bytes;
};

struct NewTest {
    std::vector<TestFile> files;          // the pictures and the question file
    std::array<std::string, 10> answers;  // the key: the label of each right answer
};

using StepObserver = std::function<void(std::string_view step)>;

// Puts the test in place; nothing on success, otherwise the teacher's message (the old test
// then stands as it was, but in the case told above).
std::optional<std::string> PutTestInPlace(const std::filesystem::path& folder, const NewTest& test,
                                          const StepObserver& afterStep);

// Completes a replacement that was stopped while its files were put in place; nothing when
// none was, or it is completed, otherwise why it could not be.
std::optional<std::string> FinishInterruptedTest(const std::filesystem::path& folder);

// The whole of a regular file (never a link, a FIFO or a device); nothing when it cannot be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path);
