#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "export/ReportWords.h"
#include "maker/QuestionFile.h"
#include "storage/Storage.h"

// The words of a test made from the class folder's question file, as its students saw them:
// what a screen reader reads for a question's picture (window/QuestionRead.h) and what the class
// report shows beside each question (export/ReportWords.h).

// The question file of the folder, when it reads and is the test of `key` (the ten stored
// answers of CODE.DAT): the label of every right answer is the answer that the exam judges.
// None for a folder without one, or with one that is not the test of its key (a teacher's own
// pictures, a key typed in).
std::optional<QuestionSet> QuestionsOfKey(const std::filesystem::path& folder,
                                          const AnswerList& key);

// The question with its answers, each after its label.
QuestionWords WordsOf(const QuestionSet& set, const Question& question);

// The words of the folder's test (a TestWordsOf): of its key, when the question file is that
// key's test; none otherwise, or when the key does not read.
std::vector<TestWords> FolderTestWords(const std::filesystem::path& folder);
