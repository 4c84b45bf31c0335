#pragma once

#include <string>

struct Window;

// What the exam writes into the answer journal (storage/AnswerJournal.h). A journal that
// cannot be written never stops the exam: the student sees nothing, and the failure is said
// once, at the mark.

// The click of Command9 has shown the question QuestionNo at `shownAt`: at question 1 a new
// exam begins.
void JournalQuestionShown(Window& window, double shownAt);

// The answer button with `caption` was pressed for the question on screen.
void JournalAnswer(Window& window, const std::string& caption, bool right);

// The time ran out: the question on screen, unanswered, gets an entry with no answer.
void JournalTimeOut(Window& window);

// The mark `grade`, shown, is about to be recorded in the protocol with the completion time
// `stamp`: the journal learns it first.
void JournalComingMark(Window& window, const std::string& grade, double stamp);

// The exam's result is in the protocol slot SlotNo: the journal learns the slot, and an entry
// of the exam that could not be written is said now.
void JournalMarking(Window& window);
