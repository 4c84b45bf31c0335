#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "form/Form.h"
#include "host/Host.h"
#include "host/TestShape.h"
#include "storage/Storage.h"

// What the exam keeps for the answer journal between its handlers.
struct ExamJournal {
    std::uint64_t exam = 0;       // the id of the exam on screen; 0 before the first question
    double shownAt = 0;           // when the question on screen was shown (OLE date)
    int limitSeconds = 0;         // its time limit
    std::string keyId;            // the answer key it is judged by
    std::string failure;          // why an entry of this exam could not be written; empty: none
    std::filesystem::path place;  // the journal's path, looked up at the exam's first entry
};

// The window: its controls, its state variables and the services it uses. Every handler
// takes the Window and runs to its end.
struct Window {
    explicit Window(Host& host) : host(host), form(DesignedForm()), storage(host) {}

    Host& host;
    Form form;
    Storage storage;  // the one file handle and WorkRecord

    std::string StudentName;
    int16_t QuestionNo = 0;  // 0 before the start and after a restart, else 1..10
    int16_t RightCount = 0;
    AnswerList Answers;  // Answers[1..10], refilled at every click of Command9
    std::string CurrentAnswer;
    int16_t Minutes = 0;
    double Deadline = 0;  // OLE date
    int16_t Mark = 0;
    int16_t SlotNo = 0;  // the protocol slot of the last result
    std::string StoredPassword;
    int16_t LoopIndex = 0;
    ExamJournal journal;  // what the answer journal needs of the exam on screen
    // What a screen reader is told of each question of the test of the key `saidOfKey` (its
    // KeyIdOf), read from the question file once for that key; empty texts for a test of
    // pictures alone.
    std::string saidOfKey;
    std::array<std::string, kQuestionCount> questionsSaid;
};
