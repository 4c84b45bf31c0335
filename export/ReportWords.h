#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/TestShape.h"

// The words of a test's questions as its students saw them, for a test made from the class
// folder's question file: what the class report shows beside each question's figures. A test
// of pictures alone has none.

struct QuestionWords {
    std::string text;                  // lines separated by "\n"
    std::vector<std::string> answers;  // each after its label: "Б. 56"
    int right = 0;                     // index into answers
};

struct TestWords {
    std::string keyId;  // the test's key, as KeyIdOf gives it
    std::array<QuestionWords, kQuestionCount> questions;
};

// Finds the words of the tests of the class folder `folder`: those whose key the folder's
// question file is. Empty when it has none (the question file is read above export/).
using TestWordsOf = std::function<std::vector<TestWords>(const std::filesystem::path& folder)>;
