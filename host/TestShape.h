#pragma once

// The shape of every test: ten questions, each answered with one of eight answer buttons. Every
// layer takes these two numbers from here: the key's slots, the question pictures, the caption
// sets, the buttons' routes, the editor and the question files.
inline constexpr int kQuestionCount = 10;
inline constexpr int kAnswerCount = 8;
