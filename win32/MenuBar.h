#pragma once

#include "win32/WindowsApi.h"

#include <string>

// The menu bar's commands, drawn by the program in a font with Cyrillic letters: the system's
// menu font where its face has them, else the controls' Cyrillic face. A menu font without
// them is drawn in a wider face by the system (Wine's is), which cuts the captions' last
// letters off. Each item keeps its caption as its text, for the system and screen readers.
class MenuBarFont {
  public:
    MenuBarFont() = default;
    ~MenuBarFont();
    MenuBarFont(const MenuBarFont&) = delete;
    MenuBarFont& operator=(const MenuBarFont&) = delete;

    // The font for a window at that DPI.
    HFONT Get(UINT dpi);

  private:
    HFONT font_ = nullptr;
    UINT dpi_ = 0;
};

// Adds a command with that caption to the bar, drawn by the window (WM_MEASUREITEM,
// WM_DRAWITEM).
void AppendMenuCommand(HMENU menu, UINT id, const std::wstring& caption, bool enabled);

// Answers WM_MEASUREITEM and WM_DRAWITEM for the bar's commands; false for anything else.
bool MeasureMenuCommand(MEASUREITEMSTRUCT& item, HWND window, HMENU menu, HFONT font);
bool DrawMenuCommand(const DRAWITEMSTRUCT& item, HMENU menu, HFONT font);
