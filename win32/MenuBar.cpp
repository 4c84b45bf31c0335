/*
 * Puts commands on a menu as owner-drawn items and answers the system's requests to measure and
 * paint them. No caption is stored here: measuring and painting both read it back from the menu by
 * command id. The caller passes the font to both, and it has to be the same one, or the measured
 * width will not fit the drawn text. MenuBarFont makes that font and owns it.
 */
#include "win32/MenuBar.h"

#include "win32/Appearance.h"

namespace {

// A caption of more than 255 characters is cut to the buffer; an id the menu does not have gives
// an empty text.
std::wstring CommandText(HMENU menu, UINT id) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, id, text, 256, MF_BYCOMMAND);
    return text;
}

// The space beside a caption, as the system leaves it on a menu bar.
int Padding(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmAveCharWidth;
}

// The fallback to 96 also keeps the divisor in MenuBarFont::Get from being zero.
int ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

MenuBarFont::~MenuBarFont() {
    if (font_) {
        DeleteObject(font_);
    }
}

// Only the font of the last DPI asked for is kept. A call with another DPI deletes the earlier
// one, so a handle from here must not be held across such a call.
HFONT MenuBarFont::Get(UINT dpi) {
    if (font_ && dpi == dpi_) {
        return font_;
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The height is scaled from the screen's DPI to the window's: -12 on a 96 DPI screen becomes
    // -18 for a window at 144.
    LOGFONTW font = metrics.lfMenuFont;
    // The system's metrics are those of its own DPI.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), ScreenDpi());
    font.lfCharSet = RUSSIAN_CHARSET;
    const HDC screen = GetDC(nullptr);
    if (!HasCyrillic(screen, font.lfFaceName)) {
        wcsncpy(font.lfFaceName, CyrillicFace(), LF_FACESIZE - 1);
    }
    ReleaseDC(nullptr, screen);
    if (font_) {
        DeleteObject(font_);
    }
    font_ = CreateFontIndirectW(&font);
    dpi_ = dpi;
    return font_;
}

void AppendMenuCommand(HMENU menu, UINT id, const std::wstring& caption, bool enabled) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    // MIIM_FTYPE with MIIM_STRING lets an item be owner-drawn and still have a text, which
    // CommandText needs.
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    item.fType = MFT_OWNERDRAW;
    item.fState = enabled ? MFS_ENABLED : MFS_GRAYED;
    item.wID = id;
    std::wstring text = caption;
    item.dwTypeData = text.data();
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &item);
}

bool MeasureMenuCommand(MEASUREITEMSTRUCT& item, HWND window, HMENU menu, HFONT font) {
    // Owner-drawn controls send the same message, and their itemID is not a menu command.
    if (item.CtlType != ODT_MENU) {
        return false;
    }
    const std::wstring text = CommandText(menu, item.itemID);
    const HDC dc = GetDC(window);
    // The font is selected before measuring, as both the text's extent and Padding depend on it: a
    // caption 60 pixels wide with an average character of 7 gives 67.
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    item.itemWidth = static_cast<UINT>(size.cx + Padding(dc));
    item.itemHeight = static_cast<UINT>(size.cy);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return true;
}

bool DrawMenuCommand(const DRAWITEMSTRUCT& item, HMENU menu, HFONT font) {
    if (item.CtlType != ODT_MENU) {
        return false;
    }
    const bool chosen = (item.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    const bool grayed = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    RECT place = item.rcItem;
    FillRect(item.hDC, &place, GetSysColorBrush(chosen ? COLOR_MENUHILIGHT : COLOR_MENUBAR));
    SetBkMode(item.hDC, TRANSPARENT);
    // Gray is tested first: a grayed command under the pointer gets the highlighted background but
    // keeps its gray text.
    SetTextColor(item.hDC, GetSysColor(grayed   ? COLOR_GRAYTEXT
                                       : chosen ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_MENUTEXT));
    const HGDIOBJ old = SelectObject(item.hDC, font);
    const std::wstring text = CommandText(menu, item.itemID);
    // With DT_NOPREFIX an ampersand is drawn as itself, which agrees with the width measured for
    // it.
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &place,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, old);
    return true;
}
