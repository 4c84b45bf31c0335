#pragma once

#include <cstddef>

struct EditorWindow;

// The handlers of the test editor's window.

// The window opens with the teacher's password alone; the Ok opens the test once it is right.
void Form2_Load(EditorWindow& window);
void Text10_Change(EditorWindow& window);
void Command2_Click(EditorWindow& window);

// A question chosen in the list; its text and its answers edited; its right answer chosen.
void List1_Click(EditorWindow& window);
void Text1_Change(EditorWindow& window);
void AnswerChange(EditorWindow& window, std::size_t answer);  // 0..7: Text2..Text9
void OptionClick(EditorWindow& window, std::size_t answer);   // 0..7: Option1..Option8

// The chosen question's own picture: a file of the class folder that the teacher names
// («Выбрать рисунок…»), or none («Убрать рисунок»).
void Command3_Click(EditorWindow& window);
void Command4_Click(EditorWindow& window);

// «Сохранить»: the test made from the questions, as --make-test makes it.
void Command1_Click(EditorWindow& window);
