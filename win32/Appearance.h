#pragma once

#include "win32/WindowsApi.h"

#include <map>
#include <optional>
#include <tuple>

#include "form/Form.h"

// How the designed colours, fonts and places look on this screen.

// The designed colour (form/Colours.h); nothing where the control keeps the system's
// colour for its kind.
std::optional<COLORREF> ToColorRef(VbColor color);

// Twips as pixels of a screen of that many dots per inch.
int TwipsToPixels(int twips, UINT dpi);

// True when the face has letters of the Cyrillic character set on this system.
bool HasCyrillic(HDC dc, const wchar_t* face);
// The designed face where it has Cyrillic letters, else a sans-serif face that has them.
const wchar_t* CyrillicFace();

// The control is drawn without the visual style, in the colours the form gives it.
void DrawUnthemed(HWND window);

// Solid brushes of the colours in use, made once and deleted with the cache.
class BrushCache {
  public:
    BrushCache() = default;
    ~BrushCache();
    BrushCache(const BrushCache&) = delete;
    BrushCache& operator=(const BrushCache&) = delete;
    HBRUSH Get(COLORREF colour);

  private:
    std::map<COLORREF, HBRUSH> brushes_;
};

// The designed fonts at one DPI: the designed face in the Cyrillic character set, or, where
// the system's face has no Cyrillic letters, a sans-serif face that has them.
class FontCache {
  public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    HFONT Get(const FontSpec& spec, UINT dpi);
    // Deletes every font; for a change of DPI, once no control uses them.
    void Clear();

  private:
    std::map<std::tuple<double, bool, UINT>, HFONT> fonts_;
};
