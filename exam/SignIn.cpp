#include "exam/SignIn.h"

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "form/Window.h"
#include "storage/Cp1251.h"
#include "storage/ProtocolFile.h"

namespace {

constexpr const char* kTitle = "Вход в тестирующую программу";

// Asked again when the name would not fit the protocol: the shortened form is offered in the
// text and in the box, and whatever the student then confirms is the name, so that what the
// protocol keeps is what the student accepted.
std::string TooLongPrompt(const std::string& shortened) {
    return "В протокол помещается не больше " + std::to_string(kLongestStudentName) +
           " знаков с пробелами. Введите короче, например «" + shortened + "».";
}

bool InRanges(char32_t c, std::span<const std::pair<char32_t, char32_t>> ranges) {
    for (const auto& [first, last] : ranges) {
        if (c >= first && c <= last) {
            return true;
        }
    }
    return false;
}

// Marks that stand on the letter before them (a diaeresis, an accent): in quotes they would
// stand on the quote.
bool IsCombining(char32_t c) {
    constexpr std::array<std::pair<char32_t, char32_t>, 6> kCombining = {{
        {0x0300, 0x036F},
        {0x0483, 0x0489},
        {0x1AB0, 0x1AFF},
        {0x1DC0, 0x1DFF},
        {0x20D0, 0x20FF},
        {0xFE20, 0xFE2F},
    }};
    return InRanges(c, kCombining);
}

// Characters that show nothing (spaces and joiners, direction marks, variation selectors,
// tags, glyphless private characters, controls, a malformed byte): in quotes they would look
// like nothing at all.
bool ShowsNothing(char32_t c) {
    constexpr std::array<std::pair<char32_t, char32_t>, 15> kInvisible = {{
        {0x0080, 0x009F},
        {0x115F, 0x1160},
        {0x180B, 0x180F},
        {0x2000, 0x200F},
        {0x2028, 0x202F},
        {0x205F, 0x206F},
        {0x3000, 0x3000},
        {0x3164, 0x3164},
        {0xE000, 0xF8FF},
        {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},
        {0xFFF9, 0xFFFD},
        {0xE0000, 0xE0FFF},
        {0xF0000, 0x10FFFF},
    }};
    return InRanges(c, kInvisible);
}

std::string CodeOf(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(c));
    return code;
}

// «ә», знак U+0308, невидимый знак U+202E
// The first few only, so that the prompt keeps to the lines of its box.
std::string Listed(const std::vector<UnheldCharacter>& unheld) {
    constexpr size_t kListedAtMost = 5;
    std::string list;
    for (size_t i = 0; i < unheld.size(); ++i) {
        if (i == kListedAtMost) {
            return list + " и другие";
        }
        const UnheldCharacter& character = unheld[i];
        list += list.empty() ? "" : ", ";
        if (ShowsNothing(character.code)) {
            list += "невидимый знак " + CodeOf(character.code);
        } else if (IsCombining(character.code)) {
            list += "знак " + CodeOf(character.code);
        } else {
            list += "«" + character.utf8 + "»";
        }
    }
    return list;
}

// Asked again when the protocol would keep "?" for some of the name's characters: they are
// listed, and the name is offered without them.
std::string UnheldPrompt(const std::vector<UnheldCharacter>& unheld) {
    return "Эти знаки в протокол не записываются: " + Listed(unheld) +
           ". Введите фамилию и имя без них, русскими или латинскими буквами.";
}

}  // namespace

void AskStudentName(Window& window) {
    std::string name = window.host.AskText("Введите фамилию и имя", kTitle, "Иванов Петр");
    for (;;) {
        if (const std::vector<UnheldCharacter> unheld = UnheldCharacters(name); !unheld.empty()) {
            name = window.host.AskText(UnheldPrompt(unheld), kTitle, WithoutUnheld(name));
        } else if (!FitsResultSlot(name)) {
            const std::string shortened = ShortenedName(name);
            name = window.host.AskText(TooLongPrompt(shortened), kTitle, shortened);
        } else {
            break;
        }
    }
    window.StudentName = name;
}
