/*
 * Keeps the ordered lists of calculator and paint program paths and picks the first that exists.
 * One shared object holds the lists: it starts with the fixed paths of the platform, and
 * SetSystemWindowsFolder rebuilds it, adding a pair of paths when the folder is not among the
 * fixed ones. Callers read the lists as spans into that object, so the folder should be set before
 * the spans are taken.
 */
#include "host/ProgramPaths.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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

// The fixed paths, then those in the system's own Windows folder when it is another one.
class InstalledPaths {
  public:
    InstalledPaths() { Reset(); }
    // Not copyable: paths_ points into this object's vectors, and their last entries may point
    // into its strings, so a copy would refer to the storage of the original.
    InstalledPaths(const InstalledPaths&) = delete;
    InstalledPaths& operator=(const InstalledPaths&) = delete;

    void Reset() {
        calculators_.assign(kCalculators.begin(), kCalculators.end());
        paint_.assign(kPaintPrograms.begin(), kPaintPrograms.end());
        extraCalculator_.clear();
        extraPaint_.clear();
        // The spans are taken after the vectors are filled, since assigning may move their
        // storage.
        paths_ = {calculators_, paint_};
    }
    // Adds one pair after a Reset. The strings must be in place before the views of them are
    // pushed, and a second call without a Reset would change the text under the views already in
    // the vectors. push_back may reallocate, so the spans are taken anew.
    void Add(std::string calculator, std::string paint) {
        extraCalculator_ = std::move(calculator);
        extraPaint_ = std::move(paint);
        calculators_.push_back(extraCalculator_);
        paint_.push_back(extraPaint_);
        paths_ = {calculators_, paint_};
    }
    const ProgramPaths& Paths() const { return paths_; }

  private:
    std::string extraCalculator_;
    std::string extraPaint_;
    std::vector<std::string_view> calculators_;
    std::vector<std::string_view> paint_;
    ProgramPaths paths_;
};

InstalledPaths& Installed() {
    static InstalledPaths installed;
    return installed;
}

// ASCII letters alike whatever their case, as Windows compares folder names.
bool SameFolder(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

// The Windows folders that the fixed paths of Windows name.
constexpr std::array<std::string_view, 2> kFixedWindowsFolders = {"C:\\WINDOWS", "C:\\WINNT"};

}  // namespace

const ProgramPaths& InstalledProgramPaths() {
    return Installed().Paths();
}

void SetSystemWindowsFolder(std::string_view folder) {
    InstalledPaths& installed = Installed();
    // Starting from the fixed paths makes a later call replace the folder of an earlier one
    // instead of adding to it.
    installed.Reset();
    // "D:\\Windows\\" becomes "D:\\Windows", so that it compares equal to a known folder written
    // without the separator and the suffixes below do not double it.
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        folder.remove_suffix(1);
    }
    const bool fixed =
        std::any_of(kFixedWindowsFolders.begin(), kFixedWindowsFolders.end(),
                    [folder](std::string_view known) { return SameFolder(known, folder); });
    if (folder.empty() || fixed) {
        return;
    }
    std::string calculator(folder);
    std::string paint(folder);
    calculator.append("\\System32\\calc.exe");
    paint.append("\\System32\\mspaint.exe");
    installed.Add(std::move(calculator), std::move(paint));
}

std::optional<std::string> FirstInstalled(Host& host, std::span<const std::string_view> paths) {
    std::optional<std::string> found;
    for (const std::string_view path : paths) {
        // The host is asked before `found` is looked at; joining the two tests the other way round
        // would stop the queries after the first hit.
        const bool exists = host.FileExists(std::string(path));
        if (exists && !found) {
            found = std::string(path);
        }
    }
    return found;
}
