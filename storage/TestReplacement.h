#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Putting a new test (its pictures, its question file and its key) in the place of the old one
// in a class folder, so that whatever the moment of a kill or a full disk the folder holds one
// whole test afterwards, the old or the new:
//
// 1. Under the lock of the new key (CODE.NEW, as a key entry takes it: one new test or key at
//    a time), every file of the new test is written beside its old one as "<name>.new" and the
//    new key into CODE.NEW, each made afresh and synced (ClassFiles.h).
// 2. The list of the files to put in place (TEST.NEW) is made afresh under a name of its own,
//    synced and renamed into place: it stands whole or not at all. Its rename is the moment
//    the new test is decided.
// 3. Under the old key's exclusive lock (an exam step reads the key and loads its picture under
//    the shared one), the files are renamed over the old ones; then the lock is let go (Windows
//    renames no file over one that is open), the key is renamed over the old key, and the list
//    is removed. An exam step that finds the list after its reading reads again.
//
// A stop before the list stands leaves the old test whole: the next replacement removes what
// it left. A stop after it leaves the list, and FinishInterruptedTest (at every start, before a
// key entry, before the next replacement) completes it, so that the folder holds the new test
// whole; until then an exam step reads again and again and does not begin.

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
// then stands as it was, unless the new one was decided and could not be completed: the
// message then says so, and the next start completes it).
std::optional<std::string> PutTestInPlace(const std::filesystem::path& folder, const NewTest& test,
                                          const StepObserver& afterStep);

// Completes a replacement that was stopped once its list stood; nothing when none was, or it is
// completed, otherwise why it could not be.
std::optional<std::string> FinishInterruptedTest(const std::filesystem::path& folder);
