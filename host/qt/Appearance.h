#pragma once

#include <QColor>
#include <QFont>

#include "window/Form.h"

// How the designed colours and fonts look on this screen.

// &H00BBGGRR& as a colour. The system colours that the window uses are those of the classic
// Windows scheme: COLOR_HIGHLIGHTTEXT white, COLOR_INACTIVECAPTIONTEXT light grey. Any other
// system colour gives an invalid QColor: the control keeps the toolkit's colour for its kind.
QColor ToQColor(VbColor color);

// The designed font in a family that has Cyrillic letters. Sizes are in pixels at 96 DPI,
// rounded down, so that every designed caption fits its control; the toolkit scales them with
// the rest of the window on other screens.
QFont ControlFont(const FontSpec& spec);
