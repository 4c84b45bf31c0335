#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "export/ExportCommand.h"
#include "host/CommandLine.h"
#include "host/TestShape.h"

// `classroom-test --remark TEST ANSWERS [FOLDER]`: the key of a test of the answer journal
// corrected after the test was taken. TEST names it as the class report does: its number
// («Тест 2»: "2") or the date of its answers ("31.12.2026", when one test alone has answers
// that day). ANSWERS are the ten right answers as the buttons show them, in a row ("АБВВАБВГАБ";
// spaces and commas between them are allowed). The correction is written to the class folder's
// Исправления.txt (storage/KeyCorrections.h), which every later report applies; the protocol
// is left as it was. The test's own key takes the correction away.

// The ten answers of `text`, all of one set of the buttons' captions; none when it is not that.
std::optional<std::array<std::string, kQuestionCount>> ReadKeyAnswers(std::string_view text);

// Corrects the key as the command line asks; what was done goes to `out`, every failure to
// `err`. Writes no file for the teacher to open.
ExportOutcome RemarkAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                            std::ostream& out, std::ostream& err);

// The caption of the boxes that a failure shows.
inline constexpr std::string_view kRemarkCaption = "Исправление ключа";
