#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

class Host;

// Where the outside programs of the menu are looked for: absolute paths, tested in order.
struct ProgramPaths {
    std::span<const std::string_view> calculator;
    std::span<const std::string_view> paint;
};

// The paths of the platform the program was built for, with those that
// SetSystemWindowsFolder adds.
const ProgramPaths& InstalledProgramPaths();

// The running system's own Windows folder (as "D:\\Windows"), which the Windows host gives once
// at start-up: where Windows is installed in another folder than the fixed paths name, the
// programs of its System32 folder are tested after them. An empty folder adds nothing.
void SetSystemWindowsFolder(std::string_view folder);

// The first of the paths that the host reports as an existing file. Every path is tested,
// also after one was found.
std::optional<std::string> FirstInstalled(Host& host, std::span<const std::string_view> paths);
