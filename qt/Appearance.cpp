#include "qt/Appearance.h"

#include <cmath>

#include "form/Colours.h"

namespace {

// The window's font: the classic dialog font, 8 points.
constexpr double kWindowFontPoints = 8;

}  // namespace

QColor ToQColor(VbColor color) {
    const std::optional<Rgb24> rgb = DesignedRgb(color);
    return rgb ? QColor(rgb->red, rgb->green, rgb->blue) : QColor();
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
