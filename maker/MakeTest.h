#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "maker/QuestionFile.h"
#include "storage/ClassFiles.h"

// Making a test from a question file: the ten pictures ts1.jpg … ts10.jpg drawn, the answer key
// CODE.DAT written through the key's own writer (the label of each right answer), and the
// question file kept in the class folder as kQuestionFileName for the next edit.
//
// The new test takes the old one's place as a key entry does: every file is written beside the
// old ones first (made afresh, synced), and only then put in place, under the answer key's
// exclusive lock; an exam step reads the key and shows its picture under the key's shared lock,
// so it sees the old test or the new one, never a mix. A make that is stopped before the files
// are put in place (killed, a full disk) leaves the old test as it was; one stopped while they
// are put in place (a handful of renames) is finished by the next make.

struct MakeTestOptions {
    // A picture ts<N>.jpg that the program did not draw (the teacher's own, drawn in another
    // program) stays in place of the one drawn from the file.
    bool keepPictures = false;
    // Called after each step that changes the class folder, with the step's name: the tests
    // end the process there to see what a kill at that point leaves.
    std::function<void(std::string_view step)> afterStep;
};

struct MakeTestOutcome {
    bool made = false;
    // What the teacher reads: on success what was made, otherwise every mistake of the file
    // with its line ("Строка 12: …") or why the folder could not take the new test.
    std::string message;
    QuestionFileErrors errors;  // the mistakes of the file, when it had any
};

// Makes the test of `questionFile` (its bytes) in the class folder `folder`. Pictures that its
// questions name are looked for in `picturesFolder`. Nothing in the class folder changes
// unless the whole test is made.
MakeTestOutcome MakeTest(const std::filesystem::path& folder, std::string_view questionFile,
                         const std::filesystem::path& picturesFolder,
                         const MakeTestOptions& options = {});

// The same from the file at `questionPath`; its pictures are looked for beside it.
MakeTestOutcome MakeTestFromFile(const std::filesystem::path& folder,
                                 const std::filesystem::path& questionPath,
                                 const MakeTestOptions& options = {});
