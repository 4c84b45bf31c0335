#pragma once

#include <string_view>

struct Window;

// The caption of every error message but Paint's.
inline constexpr std::string_view kErrorCaption = "Ошибка";

// Tells the user why the last file operation failed (warning icon, caption "Ошибка"). The
// handler that calls it ends right after.
void ReportFileError(Window& window);
