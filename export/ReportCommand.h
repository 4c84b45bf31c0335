#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "export/ClassReport.h"
#include "export/ExportCommand.h"
#include "export/ReportWords.h"
#include "host/CommandLine.h"

// `classroom-test --report [FILE] [FOLDER]`: the class report of the class folder, made from
// its answer journal and its protocol (export/ClassReport.h), written as one page for a
// browser (export/ReportHtml.h), without a window.

// The file that the report goes to when none is named: in the class folder.
std::filesystem::path DefaultReportFile(const std::filesystem::path& folder);

// Writes the report of `folder` to `file` (DefaultReportFile when empty, `out` when
// kStandardOutputName), in place of an existing file only once the whole page is written beside
// it. What the teacher should know (no answers yet, damaged records left out) and every failure
// go to `err`; the file written is named on `out` unless the page went there. `wordsOf`, when
// given, finds the questions' words of the folder's tests made from a question file.
ExportOutcome WriteClassReport(const std::filesystem::path& folder,
                               const std::filesystem::path& file, std::ostream& out,
                               std::ostream& err, const TestWordsOf& wordsOf = {});

// The class report of `folder` made from its journal and protocol, with the questions' words
// that `wordsOf` finds (when given) and the keys' corrections of the folder. Nothing when the
// journal or the protocol does not read: `err` says why. What the teacher should know of what
// the report leaves out goes to `notes`.
std::optional<ReportData> ClassReportOf(const std::filesystem::path& folder,
                                        const TestWordsOf& wordsOf, std::ostream& notes,
                                        std::ostream& err);

// The report that the command line asks for (--report), in the class folder that it
// names, as ExportAsAsked finds it.
ExportOutcome ReportAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                            std::ostream& out, std::ostream& err, const TestWordsOf& wordsOf);

// The caption of the boxes that --open shows, but of its failures.
inline constexpr std::string_view kReportCaption = "Отчёт по классу";

// What --open tells when the page was written but the desktop could not open it.
std::string ReportNotOpenedMessage(const std::filesystem::path& page);
