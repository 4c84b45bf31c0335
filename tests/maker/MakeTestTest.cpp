/*
 * Makes whole tests in class folders and checks what each make leaves there: ten pictures, the
 * answer key, the question file and the message to the teacher. Most of the work runs through
 * MakeTest or MakeTestFromFile, after which the folder is read back: JudgedKey reads the key
 * through Storage as the exam does, and Snapshot takes the bytes of the files. Parameterized
 * suites cover files that make a test, mistakes that must leave the old test untouched, and a
 * teacher's own picture in a drawn one's place. Where sources and results must be told apart, a
 * second ScriptedHost holds what lies beside the question file.
 */
#include "maker/MakeTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exam/AnswerAlphabet.h"
#include "maker/QuestionPicture.h"
#include "storage/AnswerKeyFile.h"
#include "storage/Cp1251.h"
#include "storage/TestReplacement.h"
#include "tests/maker/MoodleFiles.h"
#include "tests/maker/QuestionFiles.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"

namespace {

using Folder = std::map<std::string, std::string>;  // name → bytes

// Maps each entry's name to its bytes, so comparing two snapshots shows a file added, removed or
// changed. The files are held in memory whole, which is why only the class folder is taken, not
// the one with the very large picture files.
Folder Snapshot(const ScriptedHost& host) {
    Folder folder;
    for (const std::string& name : EntryNames(host.dir)) {
        folder[name] = host.ReadFile(name);
    }
    return folder;
}

// The ten answers of the class folder's key as the exam judges them.
std::vector<std::string> JudgedKey(ScriptedHost& host) {
    Storage storage(host);
    AnswerList answers;
    // A failed read is reported without stopping, since a function that returns a value cannot
    // hold a fatal assertion; the caller's comparison of the key then runs all the same.
    EXPECT_TRUE(ReadAnswerKey(storage, answers)) << storage.File.LastError();
    std::vector<std::string> key;
    // The answers are taken from indexes 1 to 10, while the returned vector counts them from 0.
    for (int i = 1; i <= 10; ++i) {
        key.push_back(JudgedAnswer(answers[static_cast<size_t>(i)]));
    }
    return key;
}

// The names come in the order of the questions, which is not the order of sorting: ts10.jpg is
// last here but sorts before ts2.jpg.
std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n) {
        names.push_back("ts" + std::to_string(n) + ".jpg");
    }
    return names;
}

// A class folder that holds an old test: ten pictures, a key and a question file.
void LayOldTest(const ScriptedHost& host) {
    for (const std::string& name : PictureNames()) {
        // These bytes are no JPEG, so an old picture that the make failed to replace cannot pass
        // the checks that decode it.
        host.WriteFile(name, "old picture " + name);
    }
    host.WriteFile("CODE.DAT", std::string(380, '\x01'));
    host.WriteFile("Вопросы.txt", "old questions");
}

struct MadeCase {
    std::string name;
    std::string file;
    // The ten answers that JudgedKey must give, in question order and in the script and case of
    // the file's own labels. GIFT has no labels, and its answers get capital Cyrillic letters.
    std::vector<std::string> key;
};

void PrintTo(const MadeCase& row, std::ostream* out) {
    *out << row.name;
}

// The braces choose the constructor from two iterators, because a pointer to const char* does not
// convert to std::string. Two plain const char* arguments would instead make a vector of two
// strings.
std::vector<std::string> KeyOf(std::initializer_list<const char*> labels) {
    return {labels.begin(), labels.end()};
}

std::vector<MadeCase> MadeCases() {
    std::string varied;
    const char* const rights[] = {"А", "Б", "В", "А", "Б", "В", "А", "Б", "В", "А"};
    for (int k = 0; k < 10; ++k) {
        // The right answers go round three letters, so a key shifted by one question would show.
        // Ten copies of one question, as in the other rows, could not reveal that.
        varied += (k ? "\n\n" : "") +
                  Block("Вопрос " + std::to_string(k + 1), {"x", "y", "z"}, rights[k]);
    }
    // The labels of SmallCyrillicLastButton go from д to ж and з and end in е, so the key must
    // keep the label of the eighth answer and not a letter worked out from alphabetical order. In
    // the Gift row the right answer is the second of three, hence Б. The Windows1251 row holds the
    // same text as the first in another encoding and must give the same key.
    return {
        {"CapitalCyrillic", varied, KeyOf({"А", "Б", "В", "А", "Б", "В", "А", "Б", "В", "А"})},
        {"Digits", TenQuestions("Q\n1. a\n2. b\n3. c\nANSWER: 3"),
         std::vector<std::string>(10, "3")},
        {"SmallCyrillicLastButton",
         TenQuestions("Q\nа. 1\nб. 2\nв. 3\nг. 4\nд. 5\nж. 6\nз. 7\nе. 8\nОТВЕТ: е"),
         std::vector<std::string>(10, "е")},
        {"CapitalLatin", TenQuestions("Q\nA. a\nB. b\nANSWER: B"),
         std::vector<std::string>(10, "B")},
        {"SmallLatin", TenQuestions("Q\na) a\nb) b\nc) c\nanswer: a"),
         std::vector<std::string>(10, "a")},
        {"Gift", TenQuestions("::q:: Вопрос { ~нет =да ~может быть }"),
         std::vector<std::string>(10, "Б")},
        {"Windows1251", Utf8ToCp1251(varied),
         KeyOf({"А", "Б", "В", "А", "Б", "В", "А", "Б", "В", "А"})},
    };
}

class MadeTest : public testing::TestWithParam<MadeCase> {};

TEST_P(MadeTest, HasTenDrawnPicturesTheKeyAndTheQuestionFile) {
    ScriptedHost host;
    LayOldTest(host);
    const MakeTestOutcome outcome = MakeTest(host.dir, GetParam().file, host.dir);
    ASSERT_TRUE(outcome.made) << outcome.message;

    EXPECT_EQ(JudgedKey(host), GetParam().key);
    EXPECT_EQ(AnswerAlphabet(JudgedKey(host)[0]), AnswerAlphabet(GetParam().key[0]));
    for (const std::string& name : PictureNames()) {
        const std::string bytes = host.ReadFile(name);
        const std::vector<std::uint8_t> jpeg(bytes.begin(), bytes.end());
        EXPECT_TRUE(IsDrawnPicture(jpeg)) << name;
        // Decoding shows that the file is a whole picture and not just one that carries the sign
        // of a drawn picture. The fatal assertion below guards the use of the optional.
        const std::optional<RgbImage> image = DecodePicture(jpeg);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, kPictureWidth);
        EXPECT_EQ(image->height, kPictureHeight);
    }
    // The question file is kept byte for byte: in the Windows1251 row it stays in that encoding
    // and is not turned into UTF-8.
    EXPECT_EQ(host.ReadFile("Вопросы.txt"), GetParam().file);
    // Nothing of the making is left behind.
    std::vector<std::string> expected = PictureNames();
    expected.insert(expected.end(), {"CODE.DAT", "Вопросы.txt"});
    // Sorting by bytes puts CODE.DAT first, ts10.jpg between ts1.jpg and ts2.jpg, and the Cyrillic
    // name last.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntryNames(host.dir), expected);
    EXPECT_NE(outcome.message.find("Тест создан"), std::string::npos) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(CaptionSets, MadeTest, testing::ValuesIn(MadeCases()),
                         [](const auto& info) { return info.param.name; });

// The questions of the kinds that a test cannot take are named, each with its line, in the
// one message that says the test was made of the others.
TEST(MakeTest, FromTheBanksGiftListsTheQuestionsLeftOut) {
    ScriptedHost host;
    LayOldTest(host);
    const MakeTestOutcome outcome = MakeTest(host.dir, EveryKindGift(), host.dir);
    ASSERT_TRUE(outcome.made) << outcome.message;
    // The place of each right answer becomes its letter, first А and second Б. For true/false
    // questions «Верно» counts as the first, so a true statement gives А.
    EXPECT_EQ(JudgedKey(host), KeyOf({"Б", "Б", "А", "Б", "А", "Б", "А", "Б", "А", "А"}));
    EXPECT_NE(outcome.message.find("Не взяты в тест вопросы тех видов, которых в нём быть не "
                                   "может:\nСтрока 23: «Q11» — вопрос с кратким ответом"),
              std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("\nСтрока 56: «Q19» — вопрос с несколькими верными ответами"),
              std::string::npos)
        << outcome.message;
}

struct RefusedCase {
    std::string name;
    std::string file;
    std::map<std::string, std::string> beside;  // files beside the question file
    // A piece of the message, not the whole of it; the test looks for it anywhere in the text.
    std::string says;
    // Files too large to spell out as bytes in a row. The default lets the other rows leave this
    // field out.
    std::map<std::string, std::uint64_t> sparse = {};  // files of zeros beside it, by size
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedTest : public testing::TestWithParam<RefusedCase> {};

// The question file's neighbours lie in a folder of their own, so the snapshots of the class
// folder before and after differ only if the refused make itself changed something there.
TEST_P(RefusedTest, LeavesTheClassFolderAsItWas) {
    ScriptedHost classFolder;
    ScriptedHost besideFile;
    LayOldTest(classFolder);
    for (const auto& [name, bytes] : GetParam().beside) {
        besideFile.WriteFile(name, bytes);
    }
    for (const auto& [name, size] : GetParam().sparse) {
        // An empty file is created first because resize_file needs one that exists. It then grows
        // to the wanted size with zeros, which takes hardly any disk space where the file system
        // supports sparse files.
        besideFile.WriteFile(name, "");
        std::filesystem::resize_file(besideFile.PathOf(name), size);
    }
    const Folder before = Snapshot(classFolder);
    const MakeTestOutcome outcome = MakeTest(classFolder.dir, GetParam().file, besideFile.dir);
    EXPECT_FALSE(outcome.made);
    EXPECT_NE(outcome.message.find(GetParam().says), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("в папке класса ничего не изменилось"), std::string::npos);
    EXPECT_EQ(Snapshot(classFolder), before);
}

// Four bytes, the most significant first, as PNG and JPEG store their numbers: 13 becomes 00 00 00
// 0D. The braces build the string from single characters, so zero bytes are kept.
std::string Big(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

// The start of a PNG file whose header claims the size, and nothing of its pixels.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The 13 is the length of the header's data: four bytes of width, four of height and the five
    // that follow. Those five are given with an explicit length, because a plain literal would end
    // at its first zero byte. The last four zeros fill the place of the checksum.
    return std::string("\x89PNG\r\n\x1A\n") + Big(13) + "IHDR" + Big(width) + Big(height) +
           std::string("\x08\x02\x00\x00\x00", 5) + Big(0);
}

// The start of a JPEG file with a frame of one component of this size.
std::string JpegHeader(std::uint16_t width, std::uint16_t height) {
    // A JPEG frame gives the height before the width, each in two bytes, so the two high bytes of
    // Big are cut off: 60000 is 00 00 EA 60 and leaves EA 60. The explicit lengths keep the zero
    // bytes of the literals.
    return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7) + Big(height).substr(2) +
           Big(width).substr(2) + std::string("\x01\x01\x11\x00", 4);
}

// Ten questions, the first `naming` of them naming the picture.
std::string WithPicture(const std::string& name, int naming = 1) {
    // The two parts always add up to ten, so the number of questions is never the mistake that
    // gets reported; naming must lie between 0 and 10.
    return TenQuestions(Block("Q", {"a", "b"}, "А", "РИСУНОК: " + name), naming) + "\n" +
           TenQuestions(Block("Q", {"a", "b"}, "А"), 10 - naming);
}

std::string LongQuestion() {
    std::string text;
    // Sixty times 21 characters make 1260. They have spaces to break at, so the text fails by its
    // length and not for want of a place to wrap, unlike the row with a hundred thousand letters
    // in one word.
    for (int i = 0; i < 60; ++i) {
        text += "очень длинный вопрос ";
    }
    return text;
}

// A picture one byte over 32 MB is reported as 33, so the size is rounded up. Pixels are counted
// from the header: 8000 × 8000 is 64 million and 60000 × 1000 is 60 million, both over the limit
// of 50, while the suggested 8000 × 6000 is 48. A header of 800 × 600 passes that limit and is
// refused only because its pixels cannot be read. TS3.JPG shows that names of the program's files
// are compared without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RefusedTest,
    testing::Values(
        RefusedCase{"MistakeOfTheFile",
                    TenQuestions(Block("Q", {"a", "b"}, "В")),
                    {},
                    "Строка 4: ответа «В» нет среди вариантов"},
        RefusedCase{"PictureNotThere",
                    TenQuestions(Block("Q", {"a", "b"}, "А", "РИСУНОК: нет.png")),
                    {},
                    "Строка 4: рисунок «нет.png» не найден"},
        RefusedCase{"PictureNotAPicture",
                    TenQuestions(Block("Q", {"a", "b"}, "А", "РИСУНОК: x.png")),
                    {{"x.png", "text, not a picture"}},
                    "Строка 4: рисунок «x.png» не читается"},
        RefusedCase{"PictureNamedAsAProgramFile",
                    TenQuestions(Block("Q", {"a", "b"}, "А", "РИСУНОК: TS3.JPG")),
                    {{"TS3.JPG", "x"}},
                    "назван так же, как файл самой программы"},
        RefusedCase{"QuestionTooLong",
                    TenQuestions(Block(LongQuestion(), {"a", "b"}, "А")),
                    {},
                    "Вопрос 1 (строка 1) не помещается на рисунке"},
        RefusedCase{"PictureFileLargerThanAnyTeachersPicture",
                    WithPicture("big.png"),
                    {},
                    "Строка 4: рисунок «big.png» вопроса 1 слишком велик: файл "
                    "занимает 33 МБ, а рисунок вопроса может занимать не больше 32 МБ.",
                    {{"big.png", kLargestPictureFile + 1}}},
        RefusedCase{"TwoGigabytesThatAreNoPicture",
                    WithPicture("видео.jpg"),
                    {},
                    "рисунок «видео.jpg» вопроса 1 слишком велик: файл занимает 2048 МБ",
                    {{"видео.jpg", std::uint64_t{2} << 30}}},
        RefusedCase{"PngHeaderClaimingMorePixelsThanAPhoto",
                    WithPicture("plan.png"),
                    {{"plan.png", PngHeader(8000, 8000)}},
                    "Строка 4: рисунок «plan.png» вопроса 1 слишком велик: в нём 8000 × "
                    "8000 пикселей, а в рисунке вопроса может быть не больше 50 млн "
                    "пикселей"},
        RefusedCase{"JpegHeaderClaimingMorePixelsThanAPhoto",
                    WithPicture("scan.jpg"),
                    {{"scan.jpg", JpegHeader(60000, 1000)}},
                    "рисунок «scan.jpg» вопроса 1 слишком велик: в нём 60000 × 1000"},
        // One mistake for one file, however many questions name it.
        RefusedCase{"PictureThatThreeQuestionsName",
                    WithPicture("plan.png", 3),
                    {{"plan.png", PngHeader(10000, 8000)}},
                    "Ошибки:\nСтрока 4: рисунок «plan.png» вопросов 1, 2 и 3 слишком велик: в нём "
                    "10000 × 8000 пикселей, а в рисунке вопроса может быть не больше 50 млн "
                    "пикселей (например, 8000 × 6000). Уменьшите его в графическом редакторе.\n"},
        RefusedCase{"JpegHeaderWithoutItsPixels",
                    WithPicture("cut.jpg"),
                    {{"cut.jpg", JpegHeader(800, 600)}},
                    "Строка 4: рисунок «cut.jpg» не читается"},
        RefusedCase{"LineOfAHundredThousandCharactersWithoutASpace",
                    TenQuestions(Block(std::string(100'000, 'w'), {"a", "b"}, "А")),
                    {},
                    "Вопрос 1 (строка 1) не помещается на рисунке"}),
    [](const auto& info) { return info.param.name; });

TEST(MakeTest, CopiesTheQuestionsPicturesIntoTheClassFolder) {
    ScriptedHost classFolder;
    ScriptedHost besideFile;
    // A picture of 4 by 2 pixels with three bytes for each, hence 24 bytes.
    const std::vector<std::uint8_t> png = EncodePng({4, 2, std::vector<std::uint8_t>(24, 90)});
    besideFile.WriteFile("схема.png", std::string(png.begin(), png.end()));
    const std::string file = TenQuestions(Block("Q", {"a", "b"}, "А", "РИСУНОК: схема.png"));
    besideFile.WriteFile("вопросы к уроку.txt", file);
    // Pictures are looked for beside the given file, whatever its name; in the class folder the
    // file is stored under the fixed name «Вопросы.txt».
    const MakeTestOutcome outcome =
        MakeTestFromFile(classFolder.dir, besideFile.dir / PathFromUtf8("вопросы к уроку.txt"));
    ASSERT_TRUE(outcome.made) << outcome.message;
    EXPECT_EQ(classFolder.ReadFile("схема.png"), std::string(png.begin(), png.end()));
    EXPECT_EQ(classFolder.ReadFile("Вопросы.txt"), file);
    // The test can be made again from the file it keeps, its picture found beside it.
    EXPECT_TRUE(
        MakeTestFromFile(classFolder.dir, classFolder.dir / PathFromUtf8("Вопросы.txt")).made);
}

// A teacher's own picture (not drawn by the program) in a picture's place.
struct KeepCase {
    std::string name;
    bool keepPictures;
    bool drawnBefore;  // the picture there is one the program drew
    bool kept;
};

void PrintTo(const KeepCase& row, std::ostream* out) {
    *out << row.name;
}

class KeepPictures : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepPictures, KeepsOnlyTheTeachersOwnAndOnlyWhenAsked) {
    ScriptedHost host;
    const std::string file = TenQuestions(Block("Q", {"a", "b"}, "А"));
    ASSERT_TRUE(MakeTest(host.dir, file, host.dir).made);
    const std::string drawn = host.ReadFile("ts3.jpg");
    const std::string own = "\xFF\xD8 the teacher's own drawing";
    // A JPEG begins with these same two bytes, so the first branch puts back exactly what the
    // program drew. The teacher's bytes have the same beginning but no picture after it.
    host.WriteFile("ts3.jpg", GetParam().drawnBefore ? "\xFF\xD8" + drawn.substr(2) : own);
    const std::string before = host.ReadFile("ts3.jpg");

    MakeTestOptions options;
    options.keepPictures = GetParam().keepPictures;
    // The question and its right answer both change, so a picture drawn again cannot equal the one
    // that was there before.
    const MakeTestOutcome outcome = MakeTest(
        host.dir, TenQuestions(Block("Другой вопрос", {"a", "b"}, "Б")), host.dir, options);
    ASSERT_TRUE(outcome.made) << outcome.message;
    // Both checks work in two directions: the bytes stay and the message names the picture when it
    // is kept, and neither happens when it is replaced.
    EXPECT_EQ(host.ReadFile("ts3.jpg") == before, GetParam().kept);
    EXPECT_EQ(outcome.message.find("ts3.jpg — ваш собственный") != std::string::npos,
              GetParam().kept);
    EXPECT_NE(host.ReadFile("ts4.jpg"), drawn);  // the others are drawn afresh
}

// The last row shows that the option protects only pictures the program did not draw: one of its
// own is drawn again even when keeping is asked for.
INSTANTIATE_TEST_SUITE_P(Pictures, KeepPictures,
                         testing::Values(KeepCase{"OwnKeptWhenAsked", true, false, true},
                                         KeepCase{"OwnReplacedUnlessAsked", false, false, false},
                                         KeepCase{"DrawnReplacedEvenWhenAsked", true, true, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
