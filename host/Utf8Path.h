#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Inside the program every name is UTF-8 text; a path is made from it, and given back as
// it, only through these two, so that a class folder named "C:\Users\Учитель\Тест 7А" is the
// same folder on Windows (UTF-16 names) as on Linux (UTF-8 bytes).
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);
