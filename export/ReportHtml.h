#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "export/ClassReport.h"
#include "host/HtmlText.h"

// The class report as one page for a browser: HTML in UTF-8 with its style and its charts
// (SVG) inside it, nothing fetched from anywhere (its Content-Security-Policy forbids it),
// in Russian, printable on A4 in portrait, each test from a new page.

// What the report says of a mark shown to the student that the protocol never took.
inline constexpr std::string_view kUnrecordedMarkText =
    "Эти оценки были показаны ученикам, но в протокол не записаны: программу остановили "
    "(или диск не принял запись), когда она записывала оценку. Ответы учеников в журнале "
    "сохранились; пусть ученик пройдёт тест снова, если оценка нужна в протоколе.";
// Why a result of the protocol has no answers in the journal.
inline constexpr std::string_view kBeforeTheJournalText =
    "тест сдан раньше первого ответа в журнале: тогда ответы ещё не записывались";
inline constexpr std::string_view kAnswersNotJournalledText =
    "ответы не попали в журнал: его не удалось записать (об этом было сказано при оценке) или "
    "его записи повреждены";

// A number the Russian way: `decimals` places after a decimal comma, "-" as a minus sign.
std::string RussianDecimal(double value, int decimals);

// `className`: the class folder's name, shown in the title.
std::string ReportHtml(const ReportData& report, std::string_view className);
// The same page handed to `put` in pieces as it is made.
void ReportHtml(const ReportData& report, std::string_view className,
                const std::function<void(std::string_view)>& put);
