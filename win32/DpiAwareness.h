#pragma once

#include "win32/WindowsApi.h"

// The DPI functions of Windows 10, where the system has them, else those of Windows 7: the
// program runs on both.

// The dots per inch of the screen the window is on.
UINT WindowDpi(HWND window);

// Grows the client rectangle to the window's outer rectangle at that DPI.
void AdjustFrameForDpi(RECT& rect, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi);
