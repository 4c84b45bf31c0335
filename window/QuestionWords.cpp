/*
 * Turns the folder's question file into displayable words, but only once it is shown to agree with
 * the answer key. QuestionsOfKey parses and checks the file, WordsOf labels one question's
 * answers, and FolderTestWords runs both under the key's lock. A failed step yields an empty
 * result, not an error.
 */
#include "window/QuestionWords.h"

#include <string>
#include <variant>

#include "exam/AnswerAlphabet.h"
#include "host/FileNames.h"
#include "host/TestShape.h"
#include "storage/AnswerJournal.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ClassFiles.h"
#include "storage/FileOnlyHost.h"

std::optional<QuestionSet> QuestionsOfKey(const std::filesystem::path& folder,
                                          const AnswerList& key) {
    std::string bytes;
    const auto path = ResolveNoCase(folder, std::string(kQuestionFileName));
    if (ReadWhole(path, bytes, kLargestQuestionFile) != FileStep::Done) {
        return std::nullopt;
    }
    auto parsed = ParseQuestionFile(bytes);
    auto* set = std::get_if<QuestionSet>(&parsed);
    // Callers index questions up to kQuestionCount without checking, so a set of another size must
    // stop here.
    if (set == nullptr || set->questions.size() != kQuestionCount) {
        return std::nullopt;
    }
    for (size_t i = 0; i < set->questions.size(); ++i) {
        const Question& question = set->questions[i];
        // Key slots count from 1: questions[0] is checked against key[1]. One mismatch rejects the
        // whole file.
        if (JudgedAnswer(key[i + 1]) != AnswerLabel(*set, question.right)) {
            return std::nullopt;
        }
    }
    return std::move(*set);
}

QuestionWords WordsOf(const QuestionSet& set, const Question& question) {
    QuestionWords words{question.text, {}, question.right};
    for (size_t i = 0; i < question.answers.size(); ++i) {
        // The label takes the same zero-based index as question.right.
        words.answers.push_back(std::string(AnswerLabel(set, static_cast<int>(i))) + ". " +
                                question.answers[i]);
    }
    return words;
}

std::vector<TestWords> FolderTestWords(const std::filesystem::path& folder) {
    // The key and the question file read under the key's lock are of one test.
    const AnswerKeyReadLock lock(folder);
    FileOnlyHost host(folder);
    Storage storage(host);
    AnswerList key;
    if (!host.FileExists(std::string(kKeyFileName)) || !ReadAnswerKey(storage, key)) {
        return {};
    }
    const std::optional<QuestionSet> set = QuestionsOfKey(folder, key);
    // Asked after both reads, so a refusal discards even a matching set.
    if (!set || !lock.ReadWhole()) {
        return {};
    }
    TestWords words{KeyIdOf(key), {}};
    for (size_t q = 0; q < kQuestionCount; ++q) {
        words.questions[q] = WordsOf(*set, set->questions[q]);
    }
    return {words};
}
