#include "host/ProgramPaths.h"

#include <array>

#include "host/Host.h"

namespace {

#ifdef _WIN32
// Only the system folders of drive C: count; a copy elsewhere, the current folder included,
// is never started.
constexpr std::array<std::string_view, 2> kCalculators = {
    "C:\\WINDOWS\\System32\\calc.exe",
    "C:\\WINNT\\System32\\calc.exe",
};
constexpr std::array<std::string_view, 2> kPaintPrograms = {
    "C:\\WINDOWS\\System32\\mspaint.exe",
    "C:\\WINNT\\System32\\mspaint.exe",
};
#else
// The calculators and paint programs of the common desktops, the simpler ones first.
constexpr std::array<std::string_view, 6> kCalculators = {
    "/usr/bin/gnome-calculator", "/usr/bin/kcalc",         "/usr/bin/mate-calc",
    "/usr/bin/galculator",       "/usr/bin/qalculate-gtk", "/usr/bin/xcalc",
};
constexpr std::array<std::string_view, 5> kPaintPrograms = {
    "/usr/bin/kolourpaint", "/usr/bin/pinta", "/usr/bin/mtpaint",
    "/usr/bin/drawing",     "/usr/bin/gimp",
};
#endif

constexpr ProgramPaths kInstalled{kCalculators, kPaintPrograms};

}  // namespace

const ProgramPaths& InstalledProgramPaths() {
    return kInstalled;
}

std::optional<std::string> FirstInstalled(Host& host, std::span<const std::string_view> paths) {
    std::optional<std::string> found;
    for (const std::string_view path : paths) {
        const bool exists = host.FileExists(std::string(path));
        if (exists && !found) {
            found = std::string(path);
        }
    }
    return found;
}
