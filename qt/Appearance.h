#pragma once

#include <QColor>
#include <QFont>

#include "form/Form.h"

// How the designed colours and fonts look on this screen.

// The designed colour (form/Colours.h); an invalid QColor where the control keeps the
// toolkit's colour for its kind.
QColor ToQColor(VbColor color);

// The designed font in a family that has Cyrillic letters. Sizes are in pixels at 96 DPI,
// rounded down, so that every designed caption fits its control; the toolkit scales them with
// the rest of the window on other screens.
QFont ControlFont(const FontSpec& spec);
