#pragma once

#include <string_view>

// The author credit: in the window's caption and in the author box.
inline constexpr std::string_view kAuthorCredit =
    "учитель информатики А. Н. Лесной, Заречная средняя школа, с. Заречное, Речной район";

inline constexpr std::string_view kProgramTitle = "Тестирующая программа";
