#include "host/IconDrawing.h"

#include <cmath>

namespace {

struct Point {
    double x;
    double y;
};

// The tick: one line 5 pixels wide through these points, with square ends, so that its
// edges are hard and it keeps to few colours, as small icons of the desktop are.
constexpr Point kTick[] = {{5, 17}, {12, 25}, {27, 5}};
constexpr double kPenWidth = 5;

// True when the point lies within half the pen's width of the segment, the segment being
// drawn on beyond its ends by as much (square ends).
bool OnStroke(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    const double along = (p.x - a.x) * ux + (p.y - a.y) * uy;
    const double across = -(p.x - a.x) * uy + (p.y - a.y) * ux;
    const double half = kPenWidth / 2;
    return along >= -half && along <= length + half && std::abs(across) <= half;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

IconDrawing ProgramIconDrawing() {
    IconDrawing icon;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            // The pixel's centre, as a pen centred on the line covers it.
            const Point centre{x + 0.5, y + 0.5};
            bool drawn = false;
            for (size_t i = 0; i + 1 < std::size(kTick); ++i) {
                drawn = drawn || OnStroke(centre, kTick[i], kTick[i + 1]);
            }
            icon.drawn[static_cast<size_t>(y * kIconSize + x)] = drawn;
        }
    }
    return icon;
}

std::string ProgramIconFile() {
    const IconDrawing icon = ProgramIconDrawing();
    constexpr uint32_t kHeaderBytes = 40;
    constexpr uint32_t kPaletteBytes = 16 * 4;
    constexpr uint32_t kColourRowBytes = kIconSize / 2;  // 4 bits a pixel
    constexpr uint32_t kMaskRowBytes = kIconSize / 8;    // 1 bit a pixel
    constexpr uint32_t kImageBytes =
        kHeaderBytes + kPaletteBytes + (kColourRowBytes + kMaskRowBytes) * kIconSize;
    std::string out;
    // The directory of one picture.
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 1, 2);  // an icon
    PutLittleEndian(out, 1, 2);  // one picture
    out += static_cast<char>(kIconSize);
    out += static_cast<char>(kIconSize);
    out += static_cast<char>(16);  // colours
    out += '\0';
    PutLittleEndian(out, 1, 2);  // planes
    PutLittleEndian(out, 4, 2);  // bits a pixel
    PutLittleEndian(out, kImageBytes, 4);
    PutLittleEndian(out, 6 + 16, 4);  // where the picture starts
    // The picture: a bitmap header of twice the height (colours, then the mask).
    PutLittleEndian(out, kHeaderBytes, 4);
    PutLittleEndian(out, kIconSize, 4);
    PutLittleEndian(out, 2 * kIconSize, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 4, 2);
    PutLittleEndian(out, 0, 4);  // not compressed
    PutLittleEndian(out, (kColourRowBytes + kMaskRowBytes) * kIconSize, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 0, 4);
    // The palette, blue, green, red and a zero each: black, then the tick's red.
    for (int entry = 0; entry < 16; ++entry) {
        const bool tick = entry == 1;
        out += static_cast<char>(tick ? icon.blue : 0);
        out += static_cast<char>(tick ? icon.green : 0);
        out += static_cast<char>(tick ? icon.red : 0);
        out += '\0';
    }
    // Rows from the bottom up: the colour indices, two pixels a byte.
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; x += 2) {
            out += static_cast<char>((icon.At(x, y) ? 0x10 : 0) | (icon.At(x + 1, y) ? 0x01 : 0));
        }
    }
    // The mask: a set bit lets the ground show through.
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; x += 8) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                bits |= (icon.At(x + bit, y) ? 0u : 1u) << (7 - bit);
            }
            out += static_cast<char>(bits);
        }
    }
    return out;
}
