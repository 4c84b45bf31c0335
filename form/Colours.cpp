/*
 * Converts the window's colour values to red, green and blue and builds the focus ring from the
 * same conversion.
 */
#include "form/Colours.h"

namespace {

constexpr VbColor kSystemColourFlag = 0x80000000;
constexpr int kHighlightTextIndex = 14;
constexpr int kInactiveCaptionTextIndex = 19;

}  // namespace

std::optional<Rgb24> DesignedRgb(VbColor color) {
    if ((color & 0xFF000000) == kSystemColourFlag) {
        switch (color & 0xFF) {
            case kHighlightTextIndex:
                return Rgb24{255, 255, 255};
            case kInactiveCaptionTextIndex:
                return Rgb24{212, 208, 200};
            default:
                return std::nullopt;
        }
    }
    // The lowest byte is red: kGreen, 0x00008000, gives {0, 128, 0}.
    return Rgb24{static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
                 static_cast<uint8_t>((color >> 16) & 0xFF)};
}

FocusRingLook DesignedFocusRing() {
    constexpr VbColor kBlack = 0x00000000;
    // Neither dereference is empty: kHighlightText has index 14, handled above, and black has no
    // system flag.
    return {*DesignedRgb(kHighlightText), *DesignedRgb(kBlack), 2, 1};
}
