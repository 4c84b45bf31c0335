#pragma once

#include <stb_truetype.h>

#include <string>
#include <string_view>
#include <vector>

#include "maker/Canvas.h"

// A font built into the program, set at a size in pixels of its em.
class Typeface {
  public:
    explicit Typeface(const unsigned char* data);

    // The width of the text on one line, in whole pixels (rounded up).
    int Width(std::u32string_view text, int pixels) const;
    int LineHeight(int pixels) const;
    int Ascent(int pixels) const;
    // The first character that the font has no glyph for, or 0.
    char32_t Missing(std::u32string_view text) const;
    // Draws the text on one line; `baseline` is the y of its base line.
    void Draw(Canvas& canvas, std::u32string_view text, int x, int baseline, int pixels,
              Rgb colour) const;

  private:
    friend class LineMeasure;
    float Scale(int pixels) const;

    stbtt_fontinfo font_{};
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
};

// The width of a line measured as it grows, a character at a time: always the Width of the
// characters added, at the cost of the one added.
class LineMeasure {
  public:
    LineMeasure(const Typeface& face, int pixels);
    void Add(char32_t c);
    int Width() const;

  private:
    const Typeface* face_;
    float scale_;
    float pen_ = 0;
    int lastGlyph_ = -1;  // of the character added last; -1 before the first
};

// DejaVu Sans and DejaVu Sans Bold.
const Typeface& RegularFace();
const Typeface& BoldFace();

// The text's characters; malformed UTF-8 gives U+FFFD.
std::u32string Utf32(std::string_view utf8);
std::string Utf8(char32_t c);

// The text broken into lines no wider than `width`: at its own line ends, between words, and
// inside a word that is wider than a line by itself. Its cost is linear in the text.
std::vector<std::u32string> Wrap(const Typeface& face, std::u32string_view text, int pixels,
                                 int width);
