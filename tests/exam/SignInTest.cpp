#include "exam/SignIn.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "storage/Cp1251.h"
#include "storage/ProtocolFile.h"
#include "tests/exam/ExamFixture.h"

// A name longer than a protocol slot holds would be cut when the result is recorded, and two
// students would become one: the student is told how long a name may be and asked again, with
// the shortened form offered, and the name is what the student then accepts.

namespace {

struct Reply {
    bool ok;
    std::string text;  // ScriptedHost::kKeepDefault: the box's text confirmed as offered
};

struct LongName {
    const char* name;
    std::vector<Reply> replies;
    std::vector<std::string> offered;  // the shortened form offered at each prompt again
    std::string signedIn;
};
void PrintTo(const LongName& row, std::ostream* out) {
    *out << row.name;
}

const std::string kOffer(ScriptedHost::kKeepDefault);

class SignInNames : public ExamTest, public testing::WithParamInterface<LongName> {};

TEST_P(SignInNames, TakeOnlyANameThatTheProtocolHoldsWhole) {
    const LongName& row = GetParam();
    host.AddPictures();
    WriteKey(std::vector<std::string>(10, "а"));
    for (const Reply& reply : row.replies) {
        if (reply.ok) {
            host.QueueOk(reply.text);
        } else {
            host.QueueCancel();
        }
    }
    Load();

    EXPECT_EQ(window.StudentName, row.signedIn);
    EXPECT_TRUE(FitsResultSlot(window.StudentName));
    ASSERT_EQ(host.prompts.size(), row.offered.size() + 1);
    EXPECT_EQ(host.prompts[0].prompt, "Введите фамилию и имя");
    for (size_t i = 0; i < row.offered.size(); ++i) {
        const ScriptedHost::Prompt& again = host.prompts[i + 1];
        EXPECT_EQ(again.title, "Вход в тестирующую программу");
        EXPECT_EQ(again.defaultText, row.offered[i]);
        EXPECT_NE(again.prompt.find("не больше 17 знаков"), std::string::npos) << again.prompt;
        EXPECT_NE(again.prompt.find("«" + row.offered[i] + "»"), std::string::npos) << again.prompt;
    }
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, SignInNames,
    testing::Values(
        LongName{
            "SeventeenCharactersTaken", {{true, "Иванова Александр"}}, {}, "Иванова Александр"},
        LongName{"EighteenCharactersShortenedAsOffered",
                 {{true, "Иванова Александра"}, {true, kOffer}},
                 {"Иванова А."},
                 "Иванова А."},
        LongName{"EighteenCharactersTypedShorterAgain",
                 {{true, "Иванова Александра"}, {true, "Иванова Саша"}},
                 {"Иванова А."},
                 "Иванова Саша"},
        LongName{"ThreeWordsGiveTwoInitials",
                 {{true, "Иванова Александра Сергеевна"}, {true, kOffer}},
                 {"Иванова А. С."},
                 "Иванова А. С."},
        LongName{"SurnameAloneTooLongIsCut",
                 {{true, "Константинопольская Александра"}, {true, kOffer}},
                 {"Константинопольск"},
                 "Константинопольск"},
        LongName{"LatinName",
                 {{true, "Ivanova Aleksandra"}, {true, kOffer}},
                 {"Ivanova A."},
                 "Ivanova A."},
        LongName{
            "TooLongTwiceIsAskedAThirdTime",
            {{true, "Иванова Александра"}, {true, "Иванова Александра Петровна"}, {true, kOffer}},
            {"Иванова А.", "Иванова А. П."},
            "Иванова А. П."},
        LongName{"CancelledWhenAskedAgainSignsInWithoutAName",
                 {{true, "Иванова Александра"}, {false, ""}},
                 {"Иванова А."},
                 ""},
        LongName{"DefaultTaken", {{true, kOffer}}, {}, "Иванов Петр"}),
    [](const testing::TestParamInfo<LongName>& info) { return std::string(info.param.name); });

// A name with characters that Windows-1251 cannot hold would reach the protocol with "?" for
// them and the answer journal whole, and the two would no longer be tied: the student is told
// which characters the protocol cannot keep (the invisible ones by their code) and asked again,
// with the name offered without them.
struct UnheldName {
    const char* name;
    std::vector<Reply> replies;
    std::vector<std::string> askedAgain;  // the prompt's text at each prompt again
    std::vector<std::string> offered;     // and what its box held
    std::string signedIn;
};
void PrintTo(const UnheldName& row, std::ostream* out) {
    *out << row.name;
}

std::string Unheld(const std::string& listed) {
    return "Эти знаки в протокол не записываются: " + listed +
           ". Введите фамилию и имя без них, русскими или латинскими буквами.";
}

class SignInCharacters : public ExamTest, public testing::WithParamInterface<UnheldName> {};

TEST_P(SignInCharacters, TakeOnlyANameThatTheProtocolKeepsAsTyped) {
    const UnheldName& row = GetParam();
    host.AddPictures();
    WriteKey(std::vector<std::string>(10, "а"));
    for (const Reply& reply : row.replies) {
        if (reply.ok) {
            host.QueueOk(reply.text);
        } else {
            host.QueueCancel();
        }
    }
    Load();

    EXPECT_EQ(window.StudentName, row.signedIn);
    EXPECT_EQ(AsStoredText(window.StudentName), window.StudentName);
    ASSERT_EQ(host.prompts.size(), row.askedAgain.size() + 1);
    for (size_t i = 0; i < row.askedAgain.size(); ++i) {
        EXPECT_EQ(host.prompts[i + 1].title, "Вход в тестирующую программу");
        EXPECT_EQ(host.prompts[i + 1].prompt, row.askedAgain[i]);
        EXPECT_EQ(host.prompts[i + 1].defaultText, row.offered[i]);
    }
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, SignInCharacters,
    testing::Values(
        UnheldName{"KazakhLetters",
                   {{true, "Әлия Нұрланқызы"}, {true, "Алия Нурланкызы"}},
                   {Unheld("«Ә», «ұ», «қ»")},
                   {"лия Нрланызы"},
                   "Алия Нурланкызы"},
        UnheldName{"ALetterTwiceIsListedOnce",
                   {{true, "Әсем Әлиева"}, {true, "Асем Алиева"}},
                   {Unheld("«Ә»")},
                   {"сем лиева"},
                   "Асем Алиева"},
        UnheldName{"RightToLeftMarkByItsCode",
                   {{true, "Иванов\u202E Петр"}, {true, kOffer}},
                   {Unheld("невидимый знак U+202E")},
                   {"Иванов Петр"},
                   "Иванов Петр"},
        UnheldName{
            "Emoji", {{true, "Петров 😀"}, {true, kOffer}}, {Unheld("«😀»")}, {"Петров "}, "Петров "},
        // «ї» typed as «і» and a combining diaeresis; the letter «ї» itself is kept.
        UnheldName{"CombiningDiaeresisByItsCode",
                   {{true, "Гаі\u0308на Ї."}, {true, "Гаїна Ї."}},
                   {Unheld("знак U+0308")},
                   {"Гаіна Ї."},
                   "Гаїна Ї."},
        UnheldName{"FiveListedAtMost",
                   {{true, "王李张刘陈杨"}, {false, ""}},
                   {Unheld("«王», «李», «张», «刘», «陈» и другие")},
                   {""},
                   ""},
        UnheldName{"UkrainianLettersTaken", {{true, "Їжак Ґалина Є."}}, {}, {}, "Їжак Ґалина Є."},
        UnheldName{"WithoutThemStillTooLong",
                   {{true, "Константинопольская Ә"}, {true, kOffer}, {true, kOffer}},
                   {Unheld("«Ә»"),
                    "В протокол помещается не больше 17 знаков с пробелами. Введите короче, "
                    "например «Константинопольск»."},
                   {"Константинопольская ", "Константинопольск"},
                   "Константинопольск"},
        UnheldName{"CancelledWhenAskedAgain",
                   {{true, "Әлия"}, {false, ""}},
                   {Unheld("«Ә»")},
                   {"лия"},
                   ""}),
    [](const testing::TestParamInfo<UnheldName>& info) { return std::string(info.param.name); });

// Two students whose names differ only past what a slot holds stay two in the protocol.
TEST_F(ExamTest, TwoLongNamesStayApartInTheProtocol) {
    Open(std::vector<std::string>(10, "а"), "Иванова Александр");
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        Press("а");
    }
    Click("Command10");
    host.QueueOk("Иванова Александра");
    host.QueueOk("Иванова Ал-дра");
    Click("Command11");
    EXPECT_EQ(window.StudentName, "Иванова Ал-дра");
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        Press("а");
    }
    Click("Command10");
    EXPECT_EQ(ProtocolSlot(1).Student, "Иванова Александр");
    EXPECT_EQ(ProtocolSlot(2).Student, "Иванова Ал-дра");
}

}  // namespace
