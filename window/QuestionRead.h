#pragma once

struct Window;

// The Click of Command9 in the window: the next question shown (StartOrNext), and, for a test
// made from the class folder's question file, the question's text and answers put where a
// screen reader reads the picture (Form::QuestionSaid). A folder without a question file, or
// with one that is not the test of its key (a teacher's own pictures, a key typed in), has
// pictures only.
void NextQuestion(Window& window);
