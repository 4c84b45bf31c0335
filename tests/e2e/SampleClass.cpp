// Writes the answer journal and the protocol of a sample class into a folder: 7А, 26 students,
// one test, the answers as a class gives them (the strong right on nearly all, the key of
// question 4 doubtful, the time short on question 10), one student who sat again and one whose
// sitting was ended before the mark. The guide's picture of the class
// report is made from it (docs/make-report-screenshot).
//
//   sample_class FOLDER
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "exam/Marking.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/SlotBuilder.h"

namespace {

struct Student {
    const char* name;
    const char* answers;  // as ClassJournal.h reads them, against kFirstKey "АБВГАБВГАБ"
};

constexpr Student kClass[] = {
    {"Алексеева Мария", "+++В++++++"}, {"Белов Артём", "+++В+++++T"},
    {"Васильева Анна", "++++++++++"},  {"Гришин Павел", "+++В++++++"},
    {"Даниленко Ева", "+++В+++++T"},   {"Егоров Илья", "++++++++++"},
    {"Жукова Полина", "+++В+++А+T"},   {"Зайцев Никита", "+Г+В++++БT"},
    {"Иванова Софья", "++++++Г++T"},   {"Ковалёв Денис", "+++++А+А+T"},
    {"Лебедева Ксения", "+Г++++++БT"}, {"Морозов Кирилл", "++А+++Г++T"},
    {"Новикова Алина", "+Г+А+А+++T"},  {"Орлов Максим", "+++++АГА+T"},
    {"Петрова Дарья", "+ГА++А+А+T"},   {"Романов Глеб", "++АВ+АГ++T"},
    {"Смирнова Вера", "+Г++БА+АБT"},   {"Тихонов Лев", "+ГАА++Г+Б+"},
    {"Уварова Яна", "+ГА+БАГ+БT"},     {"Фёдоров Марк", "+ГААБ+ГАT."},
    {"Харитонова Ира", "+ГААБА+АБT"},  {"Цветков Роман", "БГАА+АГАБ+"},
    {"Чернова Лиза", "+ГААБАГАБT"},    {"Шубин Олег", "БГАА+АГББT"},
    {"Щукина Таня", "+ГА+БАГАВT"},     {"Юдин Тимофей", "БГААБАГАБT"},
};

// Sat again after the class: counted only the first time.
constexpr Student kAgain[] = {{"Зайцев Никита", "+++В+++++T"}};
// Ended before the mark (the program was closed): in the journal, not in the protocol.
constexpr Student kUnfinished[] = {{"Яковлев Антон", "+ГА+Б....."}};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("Usage: sample_class FOLDER\n", stderr);
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<JournalEntry> journal;
    std::string protocol;
    int slot = 0;
    std::vector<Student> marked(std::begin(kClass), std::end(kClass));
    marked.insert(marked.end(), std::begin(kAgain), std::end(kAgain));
    for (const Student& student : marked) {
        ++slot;
        AddExam(journal, {student.name, student.answers, slot}, kFirstKey, "7a-test-1",
                "КАБИНЕТ-12");
        const auto counter = static_cast<int16_t>(slot == 1 ? marked.size() + 1 : 0);
        const std::vector<std::string> answers = Letters(student.answers);
        const auto right = static_cast<int16_t>(std::count(answers.begin(), answers.end(), "+"));
        protocol += Slot()
                        .Text("")
                        .Text(std::to_string(MarkScale(right, 0)))
                        .Student(student.name)
                        .Stamp(46387.4 + slot * 0.002)
                        .Text("")
                        .Counter(counter)
                        .Bytes();
    }
    for (const Student& student : kUnfinished) {
        AddExam(journal, {student.name, student.answers, 0}, kFirstKey, "7a-test-1", "КАБИНЕТ-12");
    }
    std::ofstream(folder / "Answers.DAT", std::ios::binary) << JournalBytes(journal);
    std::ofstream(folder / "Pro.DAT", std::ios::binary) << protocol;
    return 0;
}
