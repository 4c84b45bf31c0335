/*
 * Draws one question as a picture of fixed size: a title band, the question's text, a rule and the
 * labelled answers, with an optional picture at the right. DrawQuestion first looks for characters
 * the font lacks, then has Arrange try sizes and columns until the text fits, and only then draws
 * from the layout found. Measuring and drawing share the same constants and line heights, so a
 * change of spacing has to be made in both. A question that cannot be drawn gives a Russian
 * message instead of a picture.
 */
#include "maker/QuestionPicture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "maker/Canvas.h"
#include "maker/Typeface.h"

namespace {

constexpr Rgb kPaper{0xff, 0xff, 0xff};
constexpr Rgb kInk{0x1c, 0x1c, 0x1c};
constexpr Rgb kSchoolBlue{0x2b, 0x57, 0x97};
constexpr Rgb kBandFill{0xe6, 0xee, 0xf8};
constexpr Rgb kRule{0xd4, 0xdc, 0xe6};

constexpr int kMargin = 16;
constexpr int kBandHeight = 34;
constexpr int kBandRule = 3;
constexpr int kTitlePixels = 18;
constexpr int kBodyTop = kBandHeight + 10;
// The height left between the band and a margin of 10 pixels at the bottom. It limits both the
// text in TryLayout and the picture in PictureBox.
constexpr int kBodyHeight = kPictureHeight - kBodyTop - 10;
constexpr int kContentWidth = kPictureWidth - 2 * kMargin;
constexpr int kPictureGap = 14;
constexpr int kLargestPictureWidth = 220;
constexpr int kColumnGap = 16;
constexpr int kRowGap = 6;
constexpr int kBadgeGap = 8;
constexpr int kRuleSpace = 8;  // above and below the rule between question and answers

// The sizes tried, largest first: the question's text a little larger than the answers',
// and neither ever below the smallest size.
struct Sizes {
    int question;
    int answer;
};
// Must stay in falling order: Arrange takes the first pair that fits, and the assertion below
// looks only at the last answer size, which is the smallest just because of that order.
constexpr std::array<Sizes, 9> kSizes = {
    {{22, 20}, {21, 19}, {20, 18}, {19, 17}, {18, 16}, {17, 15}, {16, 14}, {15, 14}, {14, 14}}};
static_assert(kSizes.back().answer >= kSmallestTextPixels);

// Answers of 20 pixels get a badge of 28. At 14 the formula gives 19, and the lower bound makes it
// 22.
int BadgeSize(int answerPixels) {
    return std::max(22, answerPixels * 7 / 5);
}
// A badge of 28 gets a label of 17 pixels. For a badge of 22 the formula gives 13, which is raised
// if the smallest text size is larger.
int LabelPixels(int badge) {
    return std::max(kSmallestTextPixels, badge * 5 / 8);
}

// The outcome of measuring, which DrawQuestion draws without wrapping anything again. `answers`
// holds the wrapped lines of each answer in the order of the question, and `rowHeights` has one
// entry for each of the `rows`.
struct Layout {
    Sizes sizes{};
    int columns = 1;
    int textWidth = 0;
    int columnWidth = 0;
    int rows = 0;
    std::vector<std::u32string> question;
    std::vector<std::vector<std::u32string>> answers;
    std::vector<int> rowHeights;
};

// Never less than the badge, so the badges of short answers do not run into each other.
int AnswerHeight(const Layout& layout, size_t index) {
    const int lines = static_cast<int>(layout.answers[index].size());
    return std::max(BadgeSize(layout.sizes.answer),
                    lines * RegularFace().LineHeight(layout.sizes.answer));
}

// The layout at these sizes and columns, or nothing when it does not fit the body.
std::optional<Layout> TryLayout(const Question& question, Sizes sizes, int columns, int textWidth) {
    Layout layout;
    layout.sizes = sizes;
    layout.columns = columns;
    layout.textWidth = textWidth;
    // The gaps lie between the columns only: one column takes the whole width, two share it less
    // 16 pixels.
    layout.columnWidth = (textWidth - (columns - 1) * kColumnGap) / columns;
    layout.question = Wrap(BoldFace(), Utf32(question.text), sizes.question, textWidth);
    // The badge and its gap come off the width before wrapping, matching the place where
    // DrawAnswer starts the text.
    const int answerWidth = layout.columnWidth - BadgeSize(sizes.answer) - kBadgeGap;
    for (const std::string& answer : question.answers) {
        layout.answers.push_back(Wrap(RegularFace(), Utf32(answer), sizes.answer, answerWidth));
    }
    const int count = static_cast<int>(question.answers.size());
    // Rounded up: five answers in two columns need (5 + 1) / 2 = 3 rows.
    layout.rows = (count + columns - 1) / columns;
    // The question's lines and then 17 pixels for the rule: 8 above, 1 for the line itself and 8
    // below. DrawQuestion moves its y by the same amounts.
    int height = static_cast<int>(layout.question.size()) * BoldFace().LineHeight(sizes.question) +
                 2 * kRuleSpace + 1;
    for (int row = 0; row < layout.rows; ++row) {
        int rowHeight = 0;
        for (int column = 0; column < columns; ++column) {
            // Answers run down the first column and then down the second: with five in three rows,
            // the top row holds answers 0 and 3, and the last row answer 2 alone, as index 5 is
            // out of range. A row is as high as its tallest answer.
            const int index = column * layout.rows + row;
            if (index < count) {
                rowHeight = std::max(rowHeight, AnswerHeight(layout, static_cast<size_t>(index)));
            }
        }
        layout.rowHeights.push_back(rowHeight);
        height += rowHeight + (row > 0 ? kRowGap : 0);
    }
    if (height > kBodyHeight) {
        return std::nullopt;
    }
    return layout;
}

// The largest sizes at which the question fits, one column before two at each size.
std::optional<Layout> Arrange(const Question& question, int textWidth) {
    for (const Sizes sizes : kSizes) {
        // Size counts for more than the number of columns: 22 and 20 pixels in two columns are
        // tried before 21 and 19 in one.
        for (const int columns : {1, 2}) {
            if (std::optional<Layout> layout = TryLayout(question, sizes, columns, textWidth)) {
                return layout;
            }
        }
    }
    return std::nullopt;
}

// `y` is the top of the first line; Draw is given the baseline, hence the ascent added to it.
void DrawLines(Canvas& canvas, const Typeface& face, const std::vector<std::u32string>& lines,
               int x, int y, int pixels, Rgb colour) {
    for (const std::u32string& line : lines) {
        face.Draw(canvas, line, x, y + face.Ascent(pixels), pixels, colour);
        y += face.LineHeight(pixels);
    }
}

void DrawTitle(Canvas& canvas, int number) {
    canvas.Fill({0, 0, kPictureWidth, kBandHeight}, kBandFill);
    canvas.Fill({0, kBandHeight - kBandRule, kPictureWidth, kBandRule}, kSchoolBlue);
    const Typeface& face = BoldFace();
    // Centred in the 31 pixels above the blue rule, not in the whole band of 34.
    const int top = (kBandHeight - kBandRule - face.LineHeight(kTitlePixels)) / 2;
    face.Draw(canvas, Utf32("Вопрос " + std::to_string(number)), kMargin,
              top + face.Ascent(kTitlePixels), kTitlePixels, kSchoolBlue);
}

void DrawAnswer(Canvas& canvas, const Layout& layout, std::string_view label, size_t index, int x,
                int y) {
    const int badge = BadgeSize(layout.sizes.answer);
    canvas.FillRounded({x, y, badge, badge}, 5, kSchoolBlue);
    const Typeface& bold = BoldFace();
    const int labelPixels = LabelPixels(badge);
    const std::u32string letter = Utf32(label);
    // Centred by the measured width, so that wide and narrow letters both sit in the middle of the
    // badge.
    bold.Draw(canvas, letter, x + (badge - bold.Width(letter, labelPixels)) / 2,
              y + (badge - bold.LineHeight(labelPixels)) / 2 + bold.Ascent(labelPixels),
              labelPixels, kPaper);
    const int lineHeight = RegularFace().LineHeight(layout.sizes.answer);
    // The first line is centred on the badge and further lines follow below it. The lower bound
    // keeps the text from starting above the row when a line is taller than the badge.
    const int textTop = y + std::max(0, (badge - lineHeight) / 2);
    DrawLines(canvas, RegularFace(), layout.answers[index], x + badge + kBadgeGap, textTop,
              layout.sizes.answer, kInk);
}

// `number` counts from 1 and is not checked here; DrawQuestion has already passed it through at().
// The line is left out when it is 0, as for a question that was not read from a file.
std::string Named(const QuestionSet& set, int number) {
    const Question& question = set.questions[static_cast<size_t>(number - 1)];
    return "Вопрос " + std::to_string(number) +
           (question.line > 0 ? " (строка " + std::to_string(question.line) + ")" : "");
}

// The first character of the question that the font cannot draw, or 0.
char32_t MissingCharacter(const Question& question) {
    // Each text is checked against the face that draws it, bold for the question and regular for
    // the answers, since a character may be present in only one of them.
    if (const char32_t c = BoldFace().Missing(Utf32(question.text))) {
        return c;
    }
    for (const std::string& answer : question.answers) {
        if (const char32_t c = RegularFace().Missing(Utf32(answer))) {
            return c;
        }
    }
    return 0;
}

Box PictureBox(const RgbImage& picture) {
    // The smallest of the three factors keeps the proportions and satisfies both limits, and the
    // 1.0 means that a small picture is never enlarged. A picture 440 pixels wide is halved to
    // 220, or made smaller still if its height requires it.
    const double scale = std::min({1.0, static_cast<double>(kLargestPictureWidth) / picture.width,
                                   static_cast<double>(kBodyHeight) / picture.height});
    const int width = std::max(1, static_cast<int>(picture.width * scale));
    // A very flat picture would otherwise vanish: 2200 by 5 is scaled by 0.1, its height of 0.5 is
    // cut to 0, and one pixel is kept.
    const int height = std::max(1, static_cast<int>(picture.height * scale));
    // Set against the right margin, so the text to its left always begins at the same x.
    return {kPictureWidth - kMargin - width, kBodyTop, width, height};
}

std::string Utf8Of(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        out += Utf8(c);
    }
    return out;
}

}  // namespace

// Uses the same box as DrawQuestion, so the result has the size at which the picture will be
// shown. Passed to DrawQuestion later, it is not scaled again, as its factor is then 1.
RgbImage FittedPicture(const RgbImage& picture) {
    const Box box = PictureBox(picture);
    Canvas canvas(box.width, box.height, kPaper);
    canvas.DrawScaled(picture, {0, 0, box.width, box.height});
    return canvas.Take();
}

std::variant<DrawnQuestion, std::string> DrawQuestion(const QuestionSet& set, int number,
                                                      const RgbImage* picture) {
    // at() throws std::out_of_range for a number beyond the set. So it does for 0, which becomes
    // the largest size_t after the subtraction.
    const Question& question = set.questions.at(static_cast<size_t>(number - 1));
    if (const char32_t c = MissingCharacter(question)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return Named(set, number) + ": знак «" + Utf8(c) + "» (" + code +
               ") нечем нарисовать: в шрифте программы его нет. Замените его другим.";
    }
    const std::optional<Box> pictureBox =
        picture ? std::optional<Box>(PictureBox(*picture)) : std::nullopt;
    // The picture narrows the text over the whole height of the body, even below its lower edge.
    // At its widest it takes 220 + 14 = 234 pixels from the text.
    const int textWidth = kContentWidth - (pictureBox ? pictureBox->width + kPictureGap : 0);
    const std::optional<Layout> layout = Arrange(question, textWidth);
    if (!layout) {
        return Named(set, number) + " не помещается на рисунке даже самым мелким шрифтом (" +
               std::to_string(kSmallestTextPixels) +
               " пикселей): сократите текст вопроса или "
               "ответов" +
               (picture ? " или возьмите рисунок поменьше." : ".");
    }

    // Later drawing covers earlier drawing, so the frame comes last and lies over the ends of the
    // title band.
    Canvas canvas(kPictureWidth, kPictureHeight, kPaper);
    DrawTitle(canvas, number);
    if (pictureBox) {
        canvas.DrawScaled(*picture, *pictureBox);
    }
    int y = kBodyTop;
    DrawLines(canvas, BoldFace(), layout->question, kMargin, y, layout->sizes.question, kInk);
    y += static_cast<int>(layout->question.size()) * BoldFace().LineHeight(layout->sizes.question);
    y += kRuleSpace;
    // Only as wide as the text, so the rule does not cut through the picture.
    canvas.Fill({kMargin, y, textWidth, 1}, kRule);
    y += 1 + kRuleSpace;
    const int count = static_cast<int>(question.answers.size());
    for (int row = 0; row < layout->rows; ++row) {
        for (int column = 0; column < layout->columns; ++column) {
            // Must be the same formula as in TryLayout, because the row heights were measured for
            // this arrangement.
            const int index = column * layout->rows + row;
            if (index < count) {
                DrawAnswer(canvas, *layout, AnswerLabel(set, index), static_cast<size_t>(index),
                           kMargin + column * (layout->columnWidth + kColumnGap), y);
            }
        }
        y += layout->rowHeights[static_cast<size_t>(row)] + kRowGap;
    }
    // The frame, as the sample's pictures have it.
    canvas.Fill({0, 0, kPictureWidth, 1}, kRule);
    canvas.Fill({0, kPictureHeight - 1, kPictureWidth, 1}, kRule);
    canvas.Fill({0, 0, 1, kPictureHeight}, kRule);
    canvas.Fill({kPictureWidth - 1, 0, 1, kPictureHeight}, kRule);
    // The lines as they were wrapped, the question first and then the answers by index, not row by
    // row. The title and the labels of the badges are not among them.
    std::vector<std::string> drawnText;
    for (const std::u32string& line : layout->question) {
        drawnText.push_back(Utf8Of(line));
    }
    for (const std::vector<std::u32string>& answer : layout->answers) {
        for (const std::u32string& line : answer) {
            drawnText.push_back(Utf8Of(line));
        }
    }
    return DrawnQuestion{canvas.Take(), {layout->sizes.answer, layout->columns}, drawnText};
}

// Draws a page with a text in place of a question, under the same title band. There is one size
// and no search for a fit.
RgbImage DrawNotice(int number, std::string_view notice) {
    Canvas canvas(kPictureWidth, kPictureHeight, kPaper);
    DrawTitle(canvas, number);
    const Typeface& face = RegularFace();
    constexpr int kNoticePixels = 18;
    std::vector<std::u32string> lines = Wrap(face, Utf32(notice), kNoticePixels, kContentWidth);
    const auto fitting =
        static_cast<size_t>((kPictureHeight - kBodyTop - kMargin) / face.LineHeight(kNoticePixels));
    // Lines that would run past the bottom margin are cut off without a sign. The minimum matters
    // because resize with a larger count would add empty lines.
    lines.resize(std::min(lines.size(), fitting));
    DrawLines(canvas, face, lines, kMargin, kBodyTop, kNoticePixels, kInk);
    return canvas.Take();
}
