#pragma once

#include "win32/WindowsApi.h"

#include <optional>
#include <string>

// The program's text prompt: a modal dialog made in memory with the prompt, one line of text
// holding the default, and «OK» and «Отмена» in Russian whatever the system's language. Gives
// the text on OK, nothing on Отмена or close.
std::optional<std::wstring> AskTextBox(HWND owner, const std::wstring& prompt,
                                       const std::wstring& title, const std::wstring& defaultText);
