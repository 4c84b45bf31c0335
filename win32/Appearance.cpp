#include "win32/Appearance.h"

#include <array>
#include <cmath>
#include <string>

#include "form/Colours.h"

namespace {

// The window's font: the classic dialog font, 8 points.
constexpr double kWindowFontPoints = 8;

// The designed face first, then sans-serif faces of the same metrics that Windows ships.
constexpr std::array<const wchar_t*, 4> kFaces = {L"MS Sans Serif", L"Microsoft Sans Serif",
                                                  L"Arial", L"Tahoma"};

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

bool HasCyrillic(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = RUSSIAN_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

const wchar_t* CyrillicFace() {
    static const wchar_t* const face = [] {
        const HDC dc = GetDC(nullptr);
        const wchar_t* chosen = kFaces.front();
        for (const wchar_t* candidate : kFaces) {
            if (HasCyrillic(dc, candidate)) {
                chosen = candidate;
                break;
            }
        }
        ReleaseDC(nullptr, dc);
        return chosen;
    }();
    return face;
}

std::optional<COLORREF> ToColorRef(VbColor color) {
    const std::optional<Rgb24> rgb = DesignedRgb(color);
    if (!rgb) {
        return std::nullopt;
    }
    return RGB(rgb->red, rgb->green, rgb->blue);
}

int TwipsToPixels(int twips, UINT dpi) {
    return MulDiv(twips, static_cast<int>(dpi), 1440);
}

BrushCache::~BrushCache() {
    for (const auto& [colour, brush] : brushes_) {
        DeleteObject(brush);
    }
}

HBRUSH BrushCache::Get(COLORREF colour) {
    auto [it, added] = brushes_.try_emplace(colour, nullptr);
    if (added) {
        it->second = CreateSolidBrush(colour);
    }
    return it->second;
}

FontCache::~FontCache() {
    Clear();
}

HFONT FontCache::Get(const FontSpec& spec, UINT dpi) {
    const double points = spec.points > 0 ? spec.points : kWindowFontPoints;
    auto [it, added] = fonts_.try_emplace({points, spec.bold, dpi}, nullptr);
    if (added) {
        LOGFONTW font{};
        // Rounded down, so that every designed caption fits its control.
        font.lfHeight = -static_cast<LONG>(std::floor(points * dpi / 72.0));
        font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
        font.lfCharSet = RUSSIAN_CHARSET;
        font.lfOutPrecision = OUT_DEFAULT_PRECIS;
        font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        font.lfQuality = DEFAULT_QUALITY;
        font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        wcsncpy(font.lfFaceName, CyrillicFace(), LF_FACESIZE - 1);
        it->second = CreateFontIndirectW(&font);
    }
    return it->second;
}

void FontCache::Clear() {
    for (const auto& [key, font] : fonts_) {
        DeleteObject(font);
    }
    fonts_.clear();
}

// Through SetWindowTheme of uxtheme.dll, which the common controls have loaded by the time a
// control is made. Imported, the library would be loaded and started before the program's first
// window, the display's set-up with it.
void DrawUnthemed(HWND window) {
    using SetWindowThemeFunction = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    static const auto setWindowTheme = [] {
        HMODULE theme = GetModuleHandleW(L"uxtheme.dll");
        if (!theme) {
            theme = LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        }
        return theme ? reinterpret_cast<SetWindowThemeFunction>(
                           reinterpret_cast<void (*)()>(GetProcAddress(theme, "SetWindowTheme")))
                     : nullptr;
    }();
    if (setWindowTheme) {
        setWindowTheme(window, L"", L"");
    }
}
