#pragma once

#include <array>
#include <string>

#include "host/Host.h"
#include "storage/RecordFile.h"
#include "storage/TestRecord.h"

// What every file operation of the window works with: the host, the window's one file handle
// and the window's one working record, which carries its fields from one operation to the
// next, whichever file that operation used.
struct Storage {
    explicit Storage(Host& host) : host(host), File(host.DataDirectory()) {}

    Host& host;
    RecordFile File;
    TestRecord WorkRecord;
    // The protocol slot that this run recorded the test on screen in, until the restart moves
    // on; 0 when none. A result found in the counter's slot is someone else's only when it is
    // not this one.
    int16_t RecordedSlot = 0;
};

// Answers(1) .. Answers(10); index 0 is unused.
using AnswerList = std::array<std::string, 11>;
