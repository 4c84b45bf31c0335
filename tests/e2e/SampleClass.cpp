// Writes the answer journal and the protocol of a sample class into a folder: 7А, 26 students,
// one test, the answers as a class gives them (the strong right on nearly all, the key of
// question 4 doubtful, the time short on question 10), one student who sat again and one whose
// sitting was ended before the mark; its key CODE.DAT and the question file it was made from.
// The guide's picture of the class report is made from it (docs/make-report-screenshot).
//
//   sample_class FOLDER
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "exam/Marking.h"
#include "host/Utf8Path.h"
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

// The test's questions, their right labels kFirstKey's: question 4's key is the teacher's slip
// (150 is right, the key says Г).
constexpr const char* kQuestions = R"(Сколько будет 7 × 8?
А. 56
Б. 54
В. 48
Г. 64
ОТВЕТ: А

Чему равно 2³?
А. 6
Б. 8
В. 9
Г. 5
ОТВЕТ: Б

Какая дробь больше 1/2?
А. 2/5
Б. 3/7
В. 4/7
Г. 1/3
ОТВЕТ: В

Сколько сантиметров в 1,5 метра?
А. 15
Б. 105
В. 150
Г. 1500
ОТВЕТ: Г

Чему равны 15% от 200?
А. 30
Б. 15
В. 20
Г. 300
ОТВЕТ: А

Решите уравнение 3x + 5 = 20.
А. x = 4
Б. x = 5
В. x = 6
Г. x = 15
ОТВЕТ: Б

Чему равна сумма углов треугольника?
А. 90°
Б. 360°
В. 180°
Г. 270°
ОТВЕТ: В

Какое из чисел простое?
А. 21
Б. 27
В. 33
Г. 29
ОТВЕТ: Г

Чему равно (−3) · (−4)?
А. 12
Б. −12
В. −7
Г. 7
ОТВЕТ: А

Площадь квадрата со стороной 6 см равна
А. 24 см²
Б. 36 см²
В. 12 см²
Г. 30 см²
ОТВЕТ: Б
)";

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
    if (!WriteKeyFile(folder, kFirstKey)) {
        std::fputs("sample_class: the key could not be written\n", stderr);
        return 1;
    }
    const std::string keyId = KeyIdOf(StoredKey(kFirstKey));
    std::vector<JournalEntry> journal;
    std::string protocol;
    int slot = 0;
    std::vector<Student> marked(std::begin(kClass), std::end(kClass));
    marked.insert(marked.end(), std::begin(kAgain), std::end(kAgain));
    for (const Student& student : marked) {
        ++slot;
        AddExam(journal, {student.name, student.answers, slot}, kFirstKey, keyId, "КАБИНЕТ-12");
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
        AddExam(journal, {student.name, student.answers, 0}, kFirstKey, keyId, "КАБИНЕТ-12");
    }
    std::ofstream(folder / "Answers.DAT", std::ios::binary) << JournalBytes(journal);
    std::ofstream(folder / "Pro.DAT", std::ios::binary) << protocol;
    std::ofstream(folder / PathFromUtf8("Вопросы.txt"), std::ios::binary) << kQuestions;
    return 0;
}
