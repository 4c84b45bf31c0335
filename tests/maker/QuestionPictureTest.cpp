/*
 * Checks how questions are drawn as pictures and how pictures are packed and read back. Question
 * text goes through SetOf into a parsed set, DrawQuestion turns one question of it into pixels or
 * an error text, and the pixels are compared with a golden PNG, first as drawn and then after
 * JPEG. Other cases hold the error texts, the shrinking of a teacher's picture ahead of drawing,
 * and what the readers accept or refuse. A wanted change of the drawing needs one run with
 * UPDATE_GOLDEN_PICTURES set, which rewrites the golden files.
 */
#include "maker/QuestionPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/Utf8Path.h"
#include "tests/maker/QuestionFiles.h"

namespace {

// The golden pictures are the program's own drawing, checked by eye once and kept as PNG.
// Every computer, Linux or Windows under Wine, must draw them again: no channel of any pixel
// may differ by more than this from the golden one.
constexpr int kPixelTolerance = 2;
// After JPEG's loss the mean difference of a channel stays below this.
constexpr double kJpegMeanTolerance = 3.0;

std::filesystem::path GoldenFile(const std::string& name) {
    return PathFromUtf8(MAKER_GOLDEN_DIR) / PathFromUtf8(name + ".png");
}

// A file that cannot be opened gives an empty vector, not an exception, so a missing golden
// picture reaches DecodePicture as no bytes. Binary mode keeps Windows from changing line ends
// inside the picture.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file that does not parse records a failure with its error list and gives an empty set, and the
// calling test goes on. A fatal ASSERT cannot be used here, because it needs a function that
// returns nothing.
QuestionSet SetOf(const std::string& file) {
    const auto parsed = ParseQuestionFile(file);
    if (!std::holds_alternative<QuestionSet>(parsed)) {
        ADD_FAILURE() << ErrorListText(std::get<QuestionFileErrors>(parsed));
        return {};
    }
    return std::get<QuestionSet>(parsed);
}

// A teacher's picture: a drawing of squares and a gradient, larger than its place.
RgbImage Diagram() {
    // Rows lie one after another without padding, three bytes to a pixel: 330 * 240 * 3 = 237600
    // bytes.
    RgbImage image{330, 240, std::vector<std::uint8_t>(330 * 240 * 3)};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * 3)];
            // Squares of 30 pixels alternate. At (0, 0) the sum is 0, so the square is flat; at
            // (30, 0) it is 1, so the gradient shows.
            const bool square = ((x / 30) + (y / 30)) % 2 == 0;
            // The gradient stays within a byte: the last column, x = 329, gives 329 * 255 / 330 =
            // 254, and the last row, y = 239, gives a blue of 253.
            p[0] = static_cast<std::uint8_t>(square ? 240 : x * 255 / image.width);
            p[1] = static_cast<std::uint8_t>(square ? 200 : 120);
            p[2] = static_cast<std::uint8_t>(square ? 40 : y * 255 / image.height);
        }
    }
    return image;
}

// One question with the text size and number of columns that DrawQuestion must choose for it.
struct LayoutCase {
    std::string name;
    std::string file;  // a question file whose first question is drawn
    bool picture;
    PictureLayout layout;
};

// GoogleTest finds this by the argument's type, so it must stay in the type's namespace. Without
// it a failing row would be shown as raw bytes.
void PrintTo(const LayoutCase& row, std::ostream* out) {
    *out << row.name;
}

// Each row leads the drawing to another layout: short answers in one column, eight short ones in
// two, six long ones under a long question at 14 pixels, and a question beside a picture. A row's
// name is both the end of the test's name and the golden file's name, so renaming a row means
// renaming its PNG, and the name may hold only letters, digits and underscores.
std::vector<LayoutCase> LayoutCases() {
    const std::string longText =
        "Прочитайте отрывок и ответьте: какое из приведённых ниже утверждений о главном герое "
        "рассказа, о его поступках в начале и в конце истории и о том, как к нему относятся "
        "другие персонажи, точнее всего передаёт мысль автора?";
    const std::string longAnswer = "утверждение о герое, его поступках и о мнении других людей";
    return {
        {"OneColumn",
         TenQuestions(Block("Какая река — самая длинная в Европе?",
                            {"Днепр", "Дон", "Дунай", "Волга"}, "Г")),
         false,
         {20, 1}},
        {"TwoColumns",
         TenQuestions("Сколько будет 7 × 8?\n1. 54\n2. 56\n3. 48\n4. 63\n5. 58\n6. 64\n7. 49\n8. "
                      "72\nОТВЕТ: 2"),
         false,
         {20, 2}},
        {"Shrunk",
         TenQuestions(
             Block(longText,
                   {longAnswer, longAnswer, longAnswer, longAnswer, longAnswer, longAnswer}, "В")),
         false,
         {14, 1}},
        {"WithPicture",
         TenQuestions(Block("Какая фигура изображена на рисунке\nсправа?",
                            {"шахматная доска", "треугольник", "окружность"}, "А",
                            "РИСУНОК: доска.png")),
         true,
         {20, 1}},
    };
}

class QuestionPictureLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(QuestionPictureLayouts, DrawTheGoldenPicture) {
    const LayoutCase& row = GetParam();
    const QuestionSet set = SetOf(row.file);
    // After a failed parse SetOf gives an empty set; the test must stop here, before it asks for
    // question 1.
    ASSERT_EQ(set.questions.size(), 10u);
    const RgbImage diagram = Diagram();
    const auto drawn = DrawQuestion(set, 1, row.picture ? &diagram : nullptr);
    // The streamed std::get runs only when the check fails. On success the variant holds no
    // string, and the call would throw.
    ASSERT_TRUE(std::holds_alternative<DrawnQuestion>(drawn)) << std::get<std::string>(drawn);
    const DrawnQuestion& question = std::get<DrawnQuestion>(drawn);
    EXPECT_EQ(question.layout.textPixels, row.layout.textPixels);
    EXPECT_EQ(question.layout.columns, row.layout.columns);
    ASSERT_EQ(question.image.width, kPictureWidth);
    ASSERT_EQ(question.image.height, kPictureHeight);

    // The variable's presence counts, not its value. Such a run compares the picture with the file
    // it has just written, so new golden pictures have to be looked at by eye.
    if (std::getenv("UPDATE_GOLDEN_PICTURES") != nullptr) {
        const std::vector<std::uint8_t> png = EncodePng(question.image);
        // The stream is a temporary, closed at the end of this statement, so the read below finds
        // the whole file.
        std::ofstream(GoldenFile(row.name), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    const std::optional<RgbImage> golden = DecodePicture(ReadBytes(GoldenFile(row.name)));
    ASSERT_TRUE(golden) << "no golden picture " << Utf8FromPath(GoldenFile(row.name));
    // Both loops below index two pictures by one counter, so equal sizes must be certain first.
    ASSERT_EQ(golden->pixels.size(), question.image.pixels.size());
    int worst = 0;
    for (size_t i = 0; i < golden->pixels.size(); ++i) {
        // Bytes become int before the subtraction, so 100 - 103 is -3 and counts as 3, which is
        // over the tolerance.
        worst = std::max(worst, std::abs(golden->pixels[i] - question.image.pixels[i]));
    }
    EXPECT_LE(worst, kPixelTolerance);

    // The file the window shows is the same picture, but for JPEG's loss.
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(question.image);
    EXPECT_TRUE(IsDrawnPicture(jpeg));
    const std::optional<RgbImage> shown = DecodePicture(jpeg);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pixels.size(), golden->pixels.size());
    // The mean is judged here, not the worst channel: JPEG can move single pixels near sharp edges
    // far from their colour while the picture as a whole stays close.
    double total = 0;
    for (size_t i = 0; i < golden->pixels.size(); ++i) {
        total += std::abs(golden->pixels[i] - shown->pixels[i]);
    }
    EXPECT_LT(total / static_cast<double>(golden->pixels.size()), kJpegMeanTolerance);
}

INSTANTIATE_TEST_SUITE_P(Golden, QuestionPictureLayouts, testing::ValuesIn(LayoutCases()),
                         [](const auto& info) { return info.param.name; });

TEST(QuestionPicture, TooLongEvenAtTheSmallestSizeIsAnErrorNamingTheQuestion) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "очень длинный вопрос ";
    }
    const QuestionSet set = SetOf(TenQuestions(Block(text, {"да", "нет"}, "А")));
    const auto drawn = DrawQuestion(set, 4);
    ASSERT_TRUE(std::holds_alternative<std::string>(drawn));
    EXPECT_EQ(std::get<std::string>(drawn),
              "Вопрос 4 (строка 16) не помещается на рисунке даже самым мелким шрифтом (14 "
              "пикселей): сократите текст вопроса или ответов.");
}

// The message must show the character itself and its code point. Just this beginning is compared,
// and the whole message is printed if it differs.
TEST(QuestionPicture, ACharacterTheFontLacksIsAnErrorNamingIt) {
    const QuestionSet set = SetOf(TenQuestions(Block("Какой знак? 中", {"да", "нет"}, "А")));
    const auto drawn = DrawQuestion(set, 1);
    ASSERT_TRUE(std::holds_alternative<std::string>(drawn));
    EXPECT_NE(std::get<std::string>(drawn).find("Вопрос 1 (строка 1): знак «中» (U+4E2D)"),
              std::string::npos)
        << std::get<std::string>(drawn);
}

// The making keeps a teacher's picture only at the size at which it is drawn: the question's
// picture is the same as one drawn from the whole picture.
struct FitCase {
    std::string name;
    int width;
    int height;
};

void PrintTo(const FitCase& row, std::ostream* out) {
    *out << row.name;
}

class FittedPictures : public testing::TestWithParam<FitCase> {};

TEST_P(FittedPictures, DrawTheQuestionAsTheWholePictureDoes) {
    RgbImage whole{GetParam().width, GetParam().height, {}};
    whole.pixels.resize(static_cast<size_t>(whole.width) * static_cast<size_t>(whole.height) * 3);
    for (size_t i = 0; i < whole.pixels.size(); ++i) {
        // Neighbouring bytes differ by 138 modulo 251 (0, 138, 25, ...) and the pattern repeats
        // only after 251 bytes, so pixels sampled from another place are likely to show.
        whole.pixels[i] = static_cast<std::uint8_t>((i * 7919) % 251);
    }
    const RgbImage fitted = FittedPicture(whole);
    EXPECT_LE(fitted.width, 220);
    EXPECT_LE(fitted.height, kPictureHeight);
    const QuestionSet set = SetOf(TenQuestions(Block("Что на рисунке?", {"да", "нет"}, "А")));
    const auto fromWhole = DrawQuestion(set, 1, &whole);
    // The fitted picture goes through the same drawing as the whole one, so fitting must leave
    // nothing for the drawing to change a second time. Both come from one run, so they are
    // compared without a tolerance.
    const auto fromFitted = DrawQuestion(set, 1, &fitted);
    ASSERT_TRUE(std::holds_alternative<DrawnQuestion>(fromWhole));
    ASSERT_TRUE(std::holds_alternative<DrawnQuestion>(fromFitted));
    EXPECT_TRUE(std::get<DrawnQuestion>(fromWhole).image ==
                std::get<DrawnQuestion>(fromFitted).image);
}

// The first two are wider than the 220 pixels allowed and have to shrink; the last two are already
// narrower, down to a single pixel.
INSTANTIATE_TEST_SUITE_P(Sizes, FittedPictures,
                         testing::Values(FitCase{"PhotoLargerThanItsPlace", 1600, 1200},
                                         FitCase{"TallScan", 700, 2500},
                                         FitCase{"SmallerThanItsPlace", 90, 40},
                                         FitCase{"OnePixel", 1, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(QuestionPicture, ReadsThePictureSizeFromTheHeaderAlone) {
    const std::vector<std::uint8_t> png = EncodePng({5, 3, std::vector<std::uint8_t>(45, 7)});
    // 33 bytes are the signature's 8 and the IHDR chunk's 25: length 4, type 4, data 13 and
    // checksum 4. The pixels are not among them, so the size can be read but DecodePicture must
    // refuse the same bytes.
    const std::string header(png.begin(), png.begin() + 33);  // the signature and IHDR
    const std::optional<PictureSize> size = ReadPictureSize(header);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 5);
    EXPECT_EQ(size->height, 3);
    EXPECT_FALSE(DecodePicture(header));
    EXPECT_FALSE(ReadPictureSize("GIF89a"));
}

TEST(QuestionPicture, DecodesPngAndRefusesOtherBytes) {
    RgbImage red{2, 1, {255, 0, 0, 255, 0, 0}};
    std::vector<std::uint8_t> png = EncodePng(red);
    const std::optional<RgbImage> decoded = DecodePicture(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, red);
    EXPECT_FALSE(DecodePicture({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
    // A sound PNG is still not a drawn picture: the JPEG from EncodeJpeg passes this check in the
    // golden test, while a PNG must not.
    EXPECT_FALSE(IsDrawnPicture(png));
}

}  // namespace
