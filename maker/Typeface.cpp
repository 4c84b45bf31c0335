/*
 * Measures, wraps and draws text with stb_truetype, one glyph after another along a line. A pen in
 * fractional pixels moves by scaled advances and pair kerning: LineMeasure keeps it between
 * characters, Typeface::Width runs it over a whole text, and Draw repeats the same steps while
 * blending glyphs into the canvas. Wrap cuts the text at line feeds and gives each paragraph to
 * WrapParagraph, which tries a word on a copy of the line's measure before taking it. Utf32 and
 * Utf8 convert between UTF-8 and the code points used here.
 */
#include "maker/Typeface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

extern const unsigned char kDejaVuSans[];
extern const unsigned char kDejaVuSansBold[];

// The font info keeps a pointer into `data` rather than a copy, so the bytes must outlive the
// Typeface. The metrics are stored in font units and mean nothing in pixels until multiplied by
// Scale.
Typeface::Typeface(const unsigned char* data) {
    stbtt_InitFont(&font_, data, stbtt_GetFontOffsetForIndex(data, 0));
    stbtt_GetFontVMetrics(&font_, &ascent_, &descent_, &lineGap_);
}

float Typeface::Scale(int pixels) const {
    return stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixels));
}

int Typeface::Width(std::u32string_view text, int pixels) const {
    LineMeasure measure(*this, pixels);
    for (const char32_t c : text) {
        measure.Add(c);
    }
    return measure.Width();
}

// Keeps a pointer to the face, which must outlive the measure and its copies.
LineMeasure::LineMeasure(const Typeface& face, int pixels)
    : face_(&face), scale_(face.Scale(pixels)) {}

// The pen moves by each glyph's advance and by the kerning between it and the next, in the
// order in which they follow on the line.
void LineMeasure::Add(char32_t c) {
    const int glyph = stbtt_FindGlyphIndex(&face_->font_, static_cast<int>(c));
    // Glyph index 0 is a real value (a character the font does not map), so -1 marks the start of
    // a line, where there is no pair to kern.
    if (lastGlyph_ >= 0) {
        pen_ += static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->font_, lastGlyph_, glyph)) *
                scale_;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->font_, glyph, &advance, &bearing);
    pen_ += static_cast<float>(advance) * scale_;
    lastGlyph_ = glyph;
}

int LineMeasure::Width() const {
    // Rounding happens only here; `pen_` keeps its fraction, so the error does not grow with each
    // character.
    return static_cast<int>(std::ceil(pen_));
}

int Typeface::LineHeight(int pixels) const {
    // The descent is negative, so subtracting it adds the part below the base line. With ascent
    // 1900, descent -500, gap 0 and 2048 units to the em, 16 pixels give 2400 * 16 / 2048 = 18.75,
    // so 19.
    return static_cast<int>(
        std::ceil(static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(pixels)));
}

int Typeface::Ascent(int pixels) const {
    return static_cast<int>(std::ceil(static_cast<float>(ascent_) * Scale(pixels)));
}

char32_t Typeface::Missing(std::u32string_view text) const {
    for (const char32_t c : text) {
        if (c != U' ' && c != U'\n' && stbtt_FindGlyphIndex(&font_, static_cast<int>(c)) == 0) {
            return c;
        }
    }
    return 0;
}

void Typeface::Draw(Canvas& canvas, std::u32string_view text, int x, int baseline, int pixels,
                    Rgb colour) const {
    const float scale = Scale(pixels);
    float pen = static_cast<float>(x);
    std::vector<unsigned char> coverage;
    for (size_t i = 0; i < text.size(); ++i) {
        const int glyph = stbtt_FindGlyphIndex(&font_, static_cast<int>(text[i]));
        // The pen is split into a whole pixel and a shift that the rasteriser applies: 10.75 gives
        // 10 and 0.75. Floor, unlike a cast, keeps the shift from 0 up to 1 left of the canvas
        // edge too: -0.25 gives -1 and 0.75.
        const float whole = std::floor(pen);
        const float shift = pen - whole;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&font_, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int width = x1 - x0;
        const int height = y1 - y0;
        // A space has an empty box: nothing is blended, but the pen still moves below.
        if (width > 0 && height > 0) {
            coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            stbtt_MakeGlyphBitmapSubpixel(&font_, coverage.data(), width, height, width, scale,
                                          scale, shift, 0, glyph);
            for (int gy = 0; gy < height; ++gy) {
                for (int gx = 0; gx < width; ++gx) {
                    canvas.Blend(static_cast<int>(whole) + x0 + gx, baseline + y0 + gy, colour,
                                 coverage[static_cast<size_t>(gy * width + gx)]);
                }
            }
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&font_, glyph, &advance, &bearing);
        pen += static_cast<float>(advance) * scale;
        // Kerning is looked up ahead here, where LineMeasure looks back; both add it once per pair
        // and none after the last glyph.
        if (i + 1 < text.size()) {
            const int next = stbtt_FindGlyphIndex(&font_, static_cast<int>(text[i + 1]));
            pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&font_, glyph, next)) * scale;
        }
    }
}

const Typeface& RegularFace() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static const Typeface face(kDejaVuSans);
    return face;
}

const Typeface& BoldFace() {
    static const Typeface face(kDejaVuSansBold);
    return face;
}

std::u32string Utf32(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Bytes 0x80 to 0xBF cannot lead, 0xC0 and 0xC1 would only start overlong forms, and a
        // sequence may not run past the end. One byte is consumed, so decoding resumes at the very
        // next one.
        if (lead >= 0x80 && (lead < 0xC2 || i + length > utf8.size())) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The lead byte gives its low bits and each later byte six more: 0xD0 0x96 gives 0x10 << 6
        // | 0x16 = U+0416.
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
        for (size_t k = 1; k < length; ++k) {
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        out += c;
        i += length;
    }
    return out;
}

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

// Adds one paragraph's lines: greedy, word by word, each word measured at most twice.
void WrapParagraph(const Typeface& face, std::u32string_view text, int pixels, int width,
                   std::vector<std::u32string>& lines) {
    std::u32string line;
    LineMeasure measure(face, pixels);  // of `line`
    size_t at = 0;
    while (at < text.size()) {
        // Without a further space the word runs to the end, and `at` then passes the size, which
        // ends the loop.
        const size_t space = std::min(text.find(U' ', at), text.size());
        const std::u32string_view word = text.substr(at, space - at);
        at = space + 1;
        // Empty words come from leading, trailing or repeated spaces, which are thus dropped or
        // collapsed to one.
        if (word.empty()) {
            continue;
        }
        LineMeasure joined = line.empty() ? LineMeasure(face, pixels) : measure;
        if (!line.empty()) {
            joined.Add(U' ');
        }
        for (const char32_t c : word) {
            joined.Add(c);
        }
        if (joined.Width() <= width) {
            line += line.empty() ? U"" : U" ";
            line += word;
            measure = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word wider than the line by itself is broken where it no longer fits.
        measure = LineMeasure(face, pixels);
        for (const char32_t c : word) {
            LineMeasure longer = measure;
            longer.Add(c);
            // A line takes at least one character even if that alone is wider than `width`;
            // otherwise empty lines would be added.
            if (!line.empty() && longer.Width() > width) {
                lines.push_back(line);
                line.clear();
                longer = LineMeasure(face, pixels);
                longer.Add(c);
            }
            line += c;
            measure = longer;
        }
    }
    // Also pushed when empty, so that a blank paragraph keeps its line.
    lines.push_back(line);
}

}  // namespace

std::vector<std::u32string> Wrap(const Typeface& face, std::u32string_view text, int pixels,
                                 int width) {
    std::vector<std::u32string> lines;
    size_t at = 0;
    // With `<=`, a text that ends in a line feed gets a last empty line, and an empty text gives
    // one empty line.
    while (at <= text.size()) {
        const size_t end = std::min(text.find(U'\n', at), text.size());
        WrapParagraph(face, text.substr(at, end - at), pixels, width, lines);
        at = end + 1;
    }
    return lines;
}
