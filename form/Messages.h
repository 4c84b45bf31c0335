#pragma once

#include <string>
#include <string_view>

struct Window;

// The caption of every error message but Paint's.
inline constexpr std::string_view kErrorCaption = "Ошибка";

// What a screen reader says of an answer, besides the window's colour.
inline constexpr std::string_view kRightAnswerSaid = "Верно";
inline constexpr std::string_view kWrongAnswerSaid = "Неверно";

// Tells the user why the last file operation failed (warning icon, caption "Ошибка"). The
// handler that calls it ends right after.
void ReportFileError(Window& window);

// Said once, at the mark, when answers of the test could not be kept in the answer journal:
// the exam and the protocol went on as ever.
inline constexpr std::string_view kJournalNotWrittenMessage =
    "Оценка записана в протокол, но ответы этого теста записаны в журнал ответов не все.";

// The message above with the reason (`failure`) below it (warning icon, caption "Ошибка").
void ReportJournalFailure(Window& window, const std::string& failure);
