// Writes the answer key CODE.DAT of the sample test into a folder, through the same storage
// code as the teacher's new-test command, so the key is byte for byte what the program writes.
//
//   sample_key OUTPUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "exam/AnswerAlphabet.h"
#include "sample/SampleQuestions.h"
#include "storage/AnswerKeyFile.h"
#include "storage/FileOnlyHost.h"
#include "storage/Storage.h"

namespace {

std::string Reason(const Storage& storage) {
    const std::string& error = storage.File.LastError();
    return error.empty() ? "the storage gave no reason" : error;
}

void WriteKey(Storage& storage) {
    if (!StartAnswerKey(storage)) {
        throw std::runtime_error("cannot start the answer key: " + Reason(storage));
    }
    for (const SampleQuestion& question : kSampleQuestions) {
        if (!StoreAnswer(storage, SampleLetters()[question.right])) {
            throw std::runtime_error("cannot store an answer: " + Reason(storage));
        }
    }
    FinishAnswerKey(storage);
}

// Reads the key back and judges it as the exam does, so a key on which the right button
// would not count never ends up in the sample.
void CheckKey(Storage& storage) {
    AnswerList answers;
    if (!ReadAnswerKey(storage, answers)) {
        throw std::runtime_error("cannot read the answer key back: " + Reason(storage));
    }
    if (AnswerAlphabet(JudgedAnswer(answers[1])) != &SampleLetters()) {
        throw std::runtime_error("the key does not give the answer buttons the letters");
    }
    for (std::size_t i = 0; i < kSampleQuestions.size(); ++i) {
        const std::string_view right = SampleLetters()[kSampleQuestions[i].right];
        if (JudgedAnswer(answers[i + 1]) != right) {
            throw std::runtime_error("answer " + std::to_string(i + 1) + " reads back as \"" +
                                     answers[i + 1] + "\", not as \"" + std::string(right) + "\"");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    FileOnlyHost host(argv[1]);
    try {
        Storage storage(host);
        WriteKey(storage);
        CheckKey(storage);
    } catch (const std::exception& error) {
        // A half-written key must not be copied into a working folder.
        host.DeleteFile("CODE.DAT");
        std::fprintf(stderr, "sample_key: %s (folder %s)\n", error.what(), argv[1]);
        return 1;
    }
    return 0;
}
