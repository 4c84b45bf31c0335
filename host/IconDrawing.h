#pragma once

#include <array>
#include <cstdint>
#include <string>

// The program's icon, drawn once for every host: a red tick, a teacher's mark, on a
// transparent ground, 32 x 32 pixels in 16 colours.

inline constexpr int kIconSize = 32;

struct IconDrawing {
    // Row by row from the top, true where the tick is drawn.
    std::array<bool, kIconSize * kIconSize> drawn{};
    uint8_t red = 220;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool At(int x, int y) const { return drawn[static_cast<size_t>(y * kIconSize + x)]; }
};

IconDrawing ProgramIconDrawing();

// The icon as the bytes of a Windows .ico file: the one 32 x 32 picture in 16 colours, its
// transparent ground in the mask.
std::string ProgramIconFile();
