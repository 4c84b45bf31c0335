#pragma once

#include <string>

// One answer as the answer journal gives it to its readers (the answers table, the class
// report): a question answered, or the question on screen when its time ran out.
struct JournalEntry {
    int slot = 0;             // the protocol slot of the exam's result; 0 while it has none
    std::string student;      // surname and name, as signed in
    int question = 0;         // 1 to 10
    std::string answer;       // the caption of the button pressed; empty when the time ran out
    std::string rightAnswer;  // the key's answer it was judged against
    bool right = false;
    int seconds = 0;       // from the question shown to the answer (or to the time-out)
    int limitSeconds = 0;  // the question's time limit
    bool timedOut = false;
    double stamp = 0;      // OLE date, local time, of the answer
    std::string computer;  // the computer's name
    std::string keyId;     // the same for every answer judged by one answer key
    // The mark shown for the exam when the protocol never took it (the program was stopped,
    // or the disk failed, while recording it); empty otherwise.
    std::string unrecordedMark;

    bool operator==(const JournalEntry&) const = default;
};
