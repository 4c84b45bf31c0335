#include "host/qt/Appearance.h"

#include <cmath>

namespace {

constexpr VbColor kSystemColourFlag = 0x80000000;
constexpr int kHighlightTextIndex = 14;
constexpr int kInactiveCaptionTextIndex = 19;

// The window's font: the classic dialog font, 8 points.
constexpr double kWindowFontPoints = 8;

}  // namespace

QColor ToQColor(VbColor color) {
    if ((color & 0xFF000000) == kSystemColourFlag) {
        switch (color & 0xFF) {
            case kHighlightTextIndex:
                return QColor(255, 255, 255);
            case kInactiveCaptionTextIndex:
                return QColor(212, 208, 200);
            default:
                return QColor();
        }
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ControlFont(const FontSpec& spec) {
    QFont font;
    // The designed family where it is installed, else sans families with the same metrics
    // that ship with most systems.
    font.setFamilies(
        {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    const double points = spec.points > 0 ? spec.points : kWindowFontPoints;
    font.setPixelSize(static_cast<int>(std::floor(points * 96.0 / 72.0)));
    font.setBold(spec.bold);
    return font;
}
