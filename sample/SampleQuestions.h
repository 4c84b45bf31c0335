#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

#include "exam/AnswerAlphabet.h"

// The bundled sample test: ten questions for a school class, each with eight answers lettered
// as the answer buttons are captioned, "А" to "З". The pictures and the answer key are both
// made from this one list, so they cannot disagree.

inline const CaptionSet& SampleLetters() {
    const CaptionSet* letters = AnswerAlphabet("А");
    if (letters == nullptr) {
        throw std::logic_error("the answer buttons have no capital Cyrillic captions");
    }
    return *letters;
}

struct SampleQuestion {
    std::string_view subject;
    std::string_view text;
    std::array<std::string_view, 8> answers;  // in the order of SampleLetters()
    int right;                                // index into answers
};

inline constexpr std::array<SampleQuestion, 10> kSampleQuestions = {{
    {"Математика", "Сколько будет 7 × 8?", {"54", "56", "48", "63", "58", "64", "49", "72"}, 1},
    {"География",
     "Какая река — самая длинная в Европе?",
     {"Днепр", "Дон", "Дунай", "Волга", "Урал", "Рейн", "Кама", "Печора"},
     3},
    {"Русский язык",
     "К какой части речи относится слово «бежать»?",
     {"существительное", "прилагательное", "глагол", "наречие", "местоимение", "числительное",
      "предлог", "союз"},
     2},
    {"Биология", "Сколько ног у паука?", {"2", "4", "5", "6", "7", "8", "10", "12"}, 5},
    {"Физика",
     "В каких единицах измеряют силу электрического тока?",
     {"в амперах", "в вольтах", "в омах", "в ваттах", "в джоулях", "в ньютонах", "в паскалях",
      "в герцах"},
     0},
    {"История",
     "В каком году человек впервые полетел в космос?",
     {"1945", "1949", "1953", "1955", "1957", "1959", "1960", "1961"},
     7},
    {"Литература",
     "Кто написал «Сказку о рыбаке и рыбке»?",
     {"И. А. Крылов", "Л. Н. Толстой", "Н. В. Гоголь", "М. Ю. Лермонтов", "А. С. Пушкин",
      "И. С. Тургенев", "А. П. Чехов", "С. А. Есенин"},
     4},
    {"Геометрия",
     "Чему равна сумма углов любого треугольника?",
     {"90°", "360°", "120°", "270°", "60°", "240°", "180°", "100°"},
     6},
    {"География",
     "Какой город — столица Японии?",
     {"Пекин", "Сеул", "Токио", "Бангкок", "Ханой", "Манила", "Осака", "Киото"},
     2},
    {"Русский язык",
     "Сколько букв в русском алфавите?",
     {"26", "30", "31", "32", "34", "33", "35", "36"},
     5},
}};
