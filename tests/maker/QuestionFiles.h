#pragma once

#include <string>
#include <vector>

// Question files for the tests, written the way a teacher types them.

// One question in the answer key form, capital Cyrillic labels: the text, the answers, an
// optional extra line (a picture line) before "ОТВЕТ:" and the right answer's label.
inline std::string Block(const std::string& text, const std::vector<std::string>& answers,
                         const std::string& right, const std::string& extra = "") {
    static const char* const kLabels[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};
    std::string block = text + "\n";
    for (size_t i = 0; i < answers.size(); ++i) {
        block += std::string(kLabels[i]) + ". " + answers[i] + "\n";
    }
    if (!extra.empty()) {
        block += extra + "\n";
    }
    return block + "ОТВЕТ: " + right;
}

// `copies` copies of the block, separated by blank lines, ending in a line end.
inline std::string TenQuestions(const std::string& block, int copies = 10) {
    std::string file;
    for (int i = 0; i < copies; ++i) {
        file += (i > 0 ? "\n\n" : "") + block;
    }
    return file + "\n";
}

inline std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

#include <ostream>

#include "maker/QuestionFile.h"

// Readable failures.
inline void PrintTo(const QuestionSet& set, std::ostream* out) {
    *out << "\n";
    for (const Question& question : set.questions) {
        *out << "[" << question.line << "] " << question.text << " |";
        for (const std::string& answer : question.answers) {
            *out << " " << answer << " |";
        }
        *out << " right " << question.right << " picture " << question.picture << "\n";
    }
}
