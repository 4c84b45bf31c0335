#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "maker/QuestionFile.h"
#include "maker/QuestionPicture.h"
#include "storage/TestReplacement.h"

// The teacher's own pictures that the questions name, read from beside the question file.
// Each file is read and decoded once, however many questions name it, and kept only at the size
// at which it is drawn; a file larger than kLargestPictureFile is refused unread, and a picture
// of more than kLargestPicturePixels undecoded, by the size in its header.
struct TeacherPictures {
    std::vector<std::optional<RgbImage>> fitted;  // one per question, when it names a picture
    std::vector<TestFile> copies;                 // the files to keep in the class folder
};

// Every picture that cannot be taken is a mistake on its question's picture line.
TeacherPictures ReadTeacherPictures(const QuestionSet& set, const std::filesystem::path& folder,
                                    const std::filesystem::path& picturesFolder,
                                    QuestionFileErrors& errors);
