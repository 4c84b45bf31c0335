#include "window/EditorOldTest.h"

#include <optional>
#include <set>
#include <tuple>

#include "host/Numbers.h"
#include "host/Utf8Path.h"
#include "maker/MakeTest.h"
#include "storage/AnswerJournal.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ClassFiles.h"

namespace {

std::string FolderName(const Host& host) {
    return Utf8FromPath(host.DataDirectory());
}

// The folder's key as stored; none when there is no key or it does not read.
std::optional<AnswerList> FolderKey(Storage& storage, bool& unreadable) {
    unreadable = false;
    if (!storage.host.FileExists(std::string(kKeyFileName))) {
        return std::nullopt;  // reading would make an empty key
    }
    AnswerList answers;
    if (!ReadAnswerKey(storage, answers)) {
        unreadable = true;
        return std::nullopt;
    }
    return answers;
}

// The results of the journal judged by `keyId`: each a marked exam, told apart by its protocol
// slot, its student and its computer. None when the journal does not read.
std::optional<int> ResultsOf(const Host& host, const std::string& keyId) {
    // Streamed, an entry at a time: a journal of a school year is never held whole for a count.
    std::set<std::tuple<int, std::string, std::string>> exams;
    JournalContents journal;
    std::string error;
    const bool read = ReadAnswerJournal(
        host.DataDirectory(), {},
        [&](const JournalEntry& entry) {
            if (entry.slot > 0 && entry.keyId == keyId) {
                exams.emplace(entry.slot, entry.student, entry.computer);
            }
        },
        journal, error);
    if (!read) {
        return std::nullopt;
    }
    return static_cast<int>(exams.size());
}

// What the journal holds of the old test, as one sentence.
std::string ResultsSentence(Storage& storage) {
    bool unreadable = false;
    const std::optional<AnswerList> key = FolderKey(storage, unreadable);
    if (unreadable) {
        return "Сколько у старого теста результатов в журнале ответов, неизвестно: ключ " +
               std::string(kKeyFileName) + " не прочитан.";
    }
    if (!key) {
        return "У старого теста нет ключа " + std::string(kKeyFileName) +
               ", результатов по нему нет.";
    }
    const std::optional<int> results = ResultsOf(storage.host, KeyIdOf(*key));
    if (!results) {
        return "Сколько у старого теста результатов в журнале ответов, неизвестно: журнал " +
               std::string(kJournalFileName) + " не прочитан.";
    }
    if (*results == 0) {
        return "У старого теста нет результатов в журнале ответов.";
    }
    return "У старого теста в журнале ответов " +
           CountedNoun(*results, "результат", "результата", "результатов") + ".";
}

}  // namespace

bool HoldsTest(Host& host) {
    if (host.FileExists(std::string(kKeyFileName))) {
        return true;
    }
    for (int number = 1; number <= kQuestionCount; ++number) {
        if (host.FileExists(QuestionPictureName(number))) {
            return true;
        }
    }
    return false;
}

bool HoldsKey(Storage& storage, const AnswerList& key) {
    bool unreadable = false;
    const std::optional<AnswerList> stored = FolderKey(storage, unreadable);
    return stored && *stored == key;
}

std::string NoQuestionFileNotice(Host& host) {
    return "В папке " + FolderName(host) + " есть тест, но нет файла вопросов " +
           std::string(kQuestionFileName) +
           ", из которого он сделан, и его вопросы прочитать нельзя.\nРедактор открыт с "
           "пустыми вопросами. Тест в папке не изменится, пока вы не нажмёте «Сохранить».";
}

std::string ReplaceTestQuestion(Storage& storage) {
    return "Заменить тест в папке " + FolderName(storage.host) + "?\n" + ResultsSentence(storage);
}
