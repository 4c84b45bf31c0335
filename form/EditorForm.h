#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "form/Form.h"
#include "host/TestShape.h"

// The test editor's window, Form2, as data: the teacher's password in the top strip, then the
// ten questions in a list, the picture of the chosen one as the students will see it, its text
// and its answers in boxes, the right answer chosen among round buttons, and «Сохранить».
// Everything but the password strip is hidden until the password is right.

inline constexpr size_t kEditorAnswerCount = kAnswerCount;
inline constexpr std::string_view kEditorTitle = "Редактор теста";
// The caption of the box that tells what «Сохранить» made.
inline constexpr std::string_view kSavedCaption = "Тест сохранён";
// The caption of the box that asks before «Сохранить» replaces the folder's test.
inline constexpr std::string_view kReplaceTestCaption = "Замена теста";
// The caption of the box that tells, at the opening, that the folder's test has no question file.
inline constexpr std::string_view kNoQuestionFileCaption = "Нет файла вопросов";
// The title of the prompt for the file of a question's own picture.
inline constexpr std::string_view kPictureFileTitle = "Рисунок вопроса";

struct EditorForm : FormModel {
    // In control order, which is also the stacking order: first in front.
    Control Text10, Command2,  // the password box and its Ok
        Command1,              // «Сохранить»
        Command3, Command4,    // the question's own picture: chosen from a file, removed
        List1,                 // the ten questions
        Text1,                 // the question's text, several lines
        Option1, Option2, Option3, Option4, Option5, Option6, Option7,
        Option8,                                                 // the right answer, one of eight
        Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9,  // the answers
        Picture1,                                                // the question's picture, unscaled
        Label5,                                                  // "Введите пароль"
        Label1, Label2, Label3, Label6,  // the captions of the list, text, answers and picture
        Label7,                          // the name of the question's own picture, or none
        Label4;                          // what keeps the picture from being drawn, or saved

    // Answer k (0..7): its box and its round button, whose caption is its label.
    std::array<Control*, kEditorAnswerCount> AnswerBoxes();
    std::array<Control*, kEditorAnswerCount> AnswerOptions();
    // The controls that show once the password is right.
    std::vector<Control*> EditingControls();

    std::vector<Control*> AllControls() override;
    std::string AccessibleNameOf(const Control& control) const override;
};

// The editor's window as designed, before its Load.
EditorForm DesignedEditorForm();
