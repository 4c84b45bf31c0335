#pragma once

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
