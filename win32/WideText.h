#pragma once

#include "win32/WindowsApi.h"

#include <string>
#include <string_view>

// The program's texts are UTF-8; Windows takes and gives UTF-16.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// Widen into a text kept for the next one, for many texts in a row (a listing's lines).
void WidenInto(std::string_view utf8, std::wstring& utf16);

// The text of a window: its caption, or what the user left in an edit.
std::wstring WindowWideText(HWND window);
