#include "storage/TestReplacement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "exam/AnswerAlphabet.h"
#include "maker/MakeTest.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ClassFiles.h"
#include "tests/maker/QuestionFiles.h"
#include "tests/support/ScriptedHost.h"

namespace {

// What an exam step takes of the class folder: the first answer of the key and the first
// question's picture, read as the exam reads them (under the key's lock, again while a new test
// is being placed).
std::pair<std::string, std::string> ReadAsTheExam(ScriptedHost& host, Storage& storage) {
    std::pair<std::string, std::string> seen;
    for (int tries = 0; tries < 1000; ++tries) {
        {
            const AnswerKeyReadLock lock(host.dir);
            AnswerList answers;
            EXPECT_TRUE(ReadAnswerKey(storage, answers)) << storage.File.LastError();
            std::string picture;
            EXPECT_EQ(ReadWhole(host.PathOf("ts1.jpg"), picture, 1 << 20), FileStep::Done);
            seen = {JudgedAnswer(answers[1]), picture};
            if (lock.ReadWhole()) {
                break;
            }
        }
        std::this_thread::yield();
    }
    return seen;
}

// Two tests made in turn, over and over, while an exam reads: it sees the key and the
// picture of one test or of the other, never the key of one with the picture of the other.
TEST(TestReplacement, AnExamReadingMeanwhileSeesOneTestWhole) {
    ScriptedHost host;
    Storage storage(host);
    const std::string first = TenQuestions(Block("Первый тест", {"да", "нет"}, "А"));
    const std::string second = TenQuestions(Block("Второй тест", {"да", "нет"}, "Б"));
    ASSERT_TRUE(MakeTest(host.dir, second, host.dir).made);
    const auto secondSeen = ReadAsTheExam(host, storage);
    ASSERT_TRUE(MakeTest(host.dir, first, host.dir).made);
    const auto firstSeen = ReadAsTheExam(host, storage);
    ASSERT_NE(firstSeen.second, secondSeen.second);

    std::atomic<bool> making{true};
    std::thread maker([&] {
        for (int i = 0; i < 12; ++i) {
            EXPECT_TRUE(MakeTest(host.dir, i % 2 == 0 ? second : first, host.dir).made);
        }
        making = false;
    });
    int reads = 0;
    while (making) {
        const auto seen = ReadAsTheExam(host, storage);
        EXPECT_TRUE(seen == firstSeen || seen == secondSeen)
            << "key " << seen.first << " with a picture of " << seen.second.size() << " bytes";
        ++reads;
    }
    maker.join();
    EXPECT_GT(reads, 0);
}

}  // namespace
