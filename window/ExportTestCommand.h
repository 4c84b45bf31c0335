#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "export/ExportCommand.h"
#include "host/CommandLine.h"

// `classroom-test --export-test [FILE.xml|FILE.gift] [FOLDER]`: the class folder's test, from
// its question file, written for Moodle's question bank (maker/MoodleExport.h) without a window:
// Moodle XML for a FILE ending in .xml, for "-" (on `out`) and for none (DefaultTestExportFile),
// GIFT for one ending in .gift, its pictures written beside it. What was written is named on
// `out`, what kept it from being written goes to `err`.
std::filesystem::path DefaultTestExportFile(const std::filesystem::path& folder);
ExportOutcome ExportTestAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                                std::ostream& out, std::ostream& err);

inline constexpr std::string_view kExportTestCaption = "Выгрузка теста";

std::string TestNotOpenedMessage(const std::filesystem::path& written);
