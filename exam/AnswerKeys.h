#pragma once

#include <string_view>

struct Form;
struct Control;

// The keyboard's way to an answer: a button's caption is answered by its key, whichever of the
// two layouts of a Russian keyboard is on (Latin QWERTY or Cyrillic ЙЦУКЕН), with or without
// Shift or Caps Lock:
//
//   caption            keys that answer it
//   "1" … "8"          that digit (the top row or the keypad, both layouts)
//   Cyrillic letter    the letter itself, either case, and what the Latin layout types on its
//                      key: «А» f, «Б» ",", «В» d, «Г» u, «Д» l, «Е» t, «Ж» ";", «З» p
//   Latin letter       the letter itself, either case, and the Cyrillic letter on its key:
//                      "A" ф, "B" и, "C" с, "D" в, "E" у, "F" а, "G" п, "H" р
//
// The Latin layout's shifted punctuation ("<", ":") answers nothing; "," and ";" answer «Б» and
// «Ж» even when typed in the Cyrillic layout (Shift+/ and Shift+4), which no caption uses.
// `typed` is the text of one key press as the layout gave it.
bool KeyAnswers(std::string_view caption, std::string_view typed);

// The answer button that a key press answers: shown and enabled, in a shown and enabled frame,
// its caption answered by the key. nullptr when there is none or the key was typed into a text
// box (named `focused`), which takes it as text; but a locked box (the question number Text1)
// takes no text, and the key answers there too.
const Control* AnswerButtonOfKey(const Form& form, std::string_view focused,
                                 std::string_view typed);
