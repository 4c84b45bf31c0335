#pragma once

#include <string>

#include "form/Form.h"

// What a screen reader calls a control that takes input or shows state: the caption of the
// label beside a box, or what the control shows ("Вопрос 3", "Пройдено 3 из 10"), an answer
// button by the answer it gives ("Ответ Б"), the answer frame by the result of the last answer
// ("Верно") until the next question, by its caption otherwise. Empty for the controls that say
// it with their own caption (the other buttons, labels) and for those that show nothing
// (shapes, the timer).
std::string AccessibleName(const Form& form, const Control& control);

// What a screen reader reads of a control beyond its name: of the question's picture, the
// question and its answers as the picture shows them, when the test was made from a question
// file (Form::QuestionSaid); empty for every other control.
std::string AccessibleDescription(const Form& form, const Control& control);
