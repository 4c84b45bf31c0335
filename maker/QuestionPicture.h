#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "maker/QuestionFile.h"

// The picture of one question as the student sees it: 600 × 330 pixels, the size that the
// window's picture box shows unscaled inside its border. The question stands at the top, the
// answers below it with their labels, in one column or two; a teacher's picture, when the
// question names one, stands at the right of the text. Text is set in the DejaVu Sans that is
// built into the program, never in a font of the system, so that every computer draws the
// same pictures; long text is wrapped and set smaller where needed, never below 14 pixels.

inline constexpr int kPictureWidth = 600;
inline constexpr int kPictureHeight = 330;
// The smallest size of any text on a picture, in pixels of the font's em.
inline constexpr int kSmallestTextPixels = 14;

// 8-bit RGB pixels, row by row from the top, kPictureWidth × kPictureHeight.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3

    bool operator==(const RgbImage&) const = default;
};

// A teacher's own picture is taken as a phone, a camera or a scanner gives it: a photo of up to
// 50 megapixels (the most that a phone's camera takes by default) in a file of up to 32 MB (such
// a photo as a JPEG takes 5–25 MB). It is drawn at most 220 × 286 pixels large, so a larger one
// is refused before it is read or decoded, never decoded into gigabytes of memory.
inline constexpr std::uint64_t kLargestPictureFile = std::uint64_t{32} << 20;
inline constexpr long long kLargestPicturePixels = 50'000'000;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of a PNG or JPEG picture as its header gives it, nothing decoded; nothing for other
// bytes.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

// Decodes a PNG or JPEG file's bytes; nothing when they are neither, are damaged, or hold more
// than kLargestPicturePixels.
std::optional<RgbImage> DecodePicture(std::string_view bytes);
std::optional<RgbImage> DecodePicture(const std::vector<std::uint8_t>& bytes);

// The teacher's picture at the size at which a question's picture shows it, and DrawQuestion
// draws it the same: all that the making keeps of a picture of any size.
RgbImage FittedPicture(const RgbImage& picture);

// How a question was laid out: for the tests and the editor's preview.
struct PictureLayout {
    int textPixels = 0;  // the size of the question's and the answers' text
    int columns = 0;     // 1 or 2
};

struct DrawnQuestion {
    RgbImage image;
    PictureLayout layout;
    // The text drawn, line by line: the question's lines, then each answer's.
    std::vector<std::string> drawnText;
};

// Draws question `number` (1..10) of `set`. `picture` is the question's own picture, decoded,
// when it names one. Fails with a message for the teacher that names the question when its
// text does not fit even at the smallest size or holds a character that the font lacks.
std::variant<DrawnQuestion, std::string> DrawQuestion(const QuestionSet& set, int number,
                                                      const RgbImage* picture = nullptr);

// In place of question `number`'s picture when it cannot be drawn: its title, and under it
// the words that say why (DrawQuestion's message), so that a preview never shows a blank.
RgbImage DrawNotice(int number, std::string_view notice);

// The image as a JPEG file's bytes (quality 92, as the sample's pictures are), marked in a
// comment of the file as drawn by the program.
std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image);
// The JPEG file carries that mark: the program drew it, and the next test made may replace it.
// A picture that the teacher drew or saved again in another program does not.
bool IsDrawnPicture(const std::vector<std::uint8_t>& jpeg);
// The first bytes of a JPEG file that tell whether it carries the mark.
inline constexpr std::size_t kDrawnMarkLength = 64;
// The image as a PNG file's bytes: for the editor's preview file and the tests' golden pictures.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);
