#include "storage/Cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// The characters of bytes 80..BF; C0..FF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t CharOfByte(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        return 0x0410 + (byte - 0xC0);
    }
    return kHighHalf[byte - 0x80];
}

constexpr char kUnmappable = '?';

bool Holds(char32_t c) {
    return c < 0x80 || (c >= 0x0410 && c <= 0x044F) ||
           std::find(kHighHalf.begin(), kHighHalf.end(), c) != kHighHalf.end();
}

char ByteOfChar(char32_t c) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    if (c >= 0x0410 && c <= 0x044F) {
        return static_cast<char>(0xC0 + (c - 0x0410));
    }
    for (size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return kUnmappable;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The character that starts at utf8[i] and the bytes it takes; a malformed sequence gives
// U+FFFD for its first byte alone.
std::pair<char32_t, size_t> NextChar(std::string_view utf8, size_t i) {
    constexpr std::pair<char32_t, size_t> kMalformed{0xFFFD, 1};
    struct Form {
        unsigned char mask, lead;
        size_t length;
        char32_t smallest;  // anything less is an overlong form
    };
    static constexpr std::array<Form, 3> kForms = {
        {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}}};
    const auto first = static_cast<unsigned char>(utf8[i]);
    if (first < 0x80) {
        return {first, 1};
    }
    for (const Form& form : kForms) {
        if ((first & form.mask) != form.lead) {
            continue;
        }
        if (i + form.length > utf8.size()) {
            return kMalformed;
        }
        char32_t c = first & static_cast<unsigned char>(~form.mask);
        for (size_t k = 1; k < form.length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return kMalformed;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (c < form.smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return kMalformed;
        }
        return {c, form.length};
    }
    return kMalformed;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto [c, length] = NextChar(utf8, i);
        out.push_back(ByteOfChar(c));
        i += length;
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        AppendUtf8(out, CharOfByte(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::string AsStoredText(std::string_view utf8) {
    return Cp1251ToUtf8(Utf8ToCp1251(utf8));
}

std::vector<UnheldCharacter> UnheldCharacters(std::string_view utf8) {
    std::vector<UnheldCharacter> unheld;
    for (size_t i = 0; i < utf8.size();) {
        const auto [code, length] = NextChar(utf8, i);
        const auto c = code;  // a binding of its own: a structured binding is no lambda capture
        const bool listed = std::any_of(unheld.begin(), unheld.end(),
                                        [c](const UnheldCharacter& u) { return u.code == c; });
        if (!Holds(c) && !listed) {
            unheld.push_back({c, std::string(utf8.substr(i, length))});
        }
        i += length;
    }
    return unheld;
}

std::string WithoutUnheld(std::string_view utf8) {
    std::string held;
    for (size_t i = 0; i < utf8.size();) {
        const auto [c, length] = NextChar(utf8, i);
        if (Holds(c)) {
            held += utf8.substr(i, length);
        }
        i += length;
    }
    return held;
}
