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

// The paths of the platform the program was built for.
const ProgramPaths& InstalledProgramPaths();

// The first of the paths that the host reports as an existing file. Every path is tested,
// also after one was found.
std::optional<std::string> FirstInstalled(Host& host, std::span<const std::string_view> paths);
