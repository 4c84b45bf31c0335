#pragma once

#include <string>

#include "form/Form.h"

// What a screen reader calls a control that takes input or shows state: the caption of the
// label beside a box, or what the control shows ("Вопрос 3", "Пройдено 3 из 10"). Empty for
// the controls that say it with their own caption (buttons, labels) and for those that show
// nothing (shapes, the frame, the timer).
std::string AccessibleName(const Form& form, const Control& control);
