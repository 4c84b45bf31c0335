#pragma once

#include <string>
#include <string_view>

#include "export/ClassReport.h"

// The class report as one page for a browser: HTML in UTF-8 with its style and its charts
// (SVG) inside it, nothing fetched from anywhere (its Content-Security-Policy forbids it),
// in Russian, printable on A4 in portrait, each test from a new page.

// Every text from the class folder's files goes through this: "<", ">", "&" and both quotes.
std::string EscapeHtml(std::string_view text);

// A number the Russian way: `decimals` places after a decimal comma, "-" as a minus sign.
std::string RussianDecimal(double value, int decimals);

// `className`: the class folder's name, shown in the title.
std::string ReportHtml(const ReportData& report, std::string_view className);
