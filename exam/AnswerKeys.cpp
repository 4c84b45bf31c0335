/*
 * Matches a key press to an answer button by reducing both the typed text and the button's caption
 * to a key number and comparing the two. Layout and letter case drop out because all the texts of
 * one key share a row of the table. AnswerButtonOfKey applies this to the form's buttons after
 * ruling out typing into an editable text box and an unavailable frame.
 */
#include "exam/AnswerKeys.h"

#include <array>

#include "form/Form.h"

namespace {

// One key of the letter block: what the Latin layout types on it (unshifted, then shifted when
// that is a letter) and what the Cyrillic layout types (lowercase, uppercase).
struct Key {
    std::string_view latin;
    std::string_view latinShifted;
    std::string_view cyrillic;
    std::string_view cyrillicShifted;
};

// A row's index is its key number, 0 to 32, so order carries no meaning but a text must not stand
// in two rows. An empty latinShifted marks a key whose shifted Latin character is not accepted.
constexpr std::array<Key, 33> kLetterKeys = {{
    {"q", "Q", "й", "Й"}, {"w", "W", "ц", "Ц"}, {"e", "E", "у", "У"}, {"r", "R", "к", "К"},
    {"t", "T", "е", "Е"}, {"y", "Y", "н", "Н"}, {"u", "U", "г", "Г"}, {"i", "I", "ш", "Ш"},
    {"o", "O", "щ", "Щ"}, {"p", "P", "з", "З"}, {"[", "", "х", "Х"},  {"]", "", "ъ", "Ъ"},
    {"a", "A", "ф", "Ф"}, {"s", "S", "ы", "Ы"}, {"d", "D", "в", "В"}, {"f", "F", "а", "А"},
    {"g", "G", "п", "П"}, {"h", "H", "р", "Р"}, {"j", "J", "о", "О"}, {"k", "K", "л", "Л"},
    {"l", "L", "д", "Д"}, {";", "", "ж", "Ж"},  {"'", "", "э", "Э"},  {"z", "Z", "я", "Я"},
    {"x", "X", "ч", "Ч"}, {"c", "C", "с", "С"}, {"v", "V", "м", "М"}, {"b", "B", "и", "И"},
    {"n", "N", "т", "Т"}, {"m", "M", "ь", "Ь"}, {",", "", "б", "Б"},  {".", "", "ю", "Ю"},
    {"`", "", "ё", "Ё"},
}};

constexpr int kNoKey = -1;
// Lies above the letter rows' indexes, so digits and letters can't collide: "7" gives 107.
constexpr int kFirstDigitKey = 100;

// The key that types this text in either layout; kNoKey for none.
int KeyOf(std::string_view text) {
    // Without this, empty text would equal the empty latinShifted of the "[" row and pass for that
    // key.
    if (text.empty()) {
        return kNoKey;
    }
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return kFirstDigitKey + (text[0] - '0');
    }
    for (size_t i = 0; i < kLetterKeys.size(); ++i) {
        const Key& key = kLetterKeys[i];
        if (text == key.latin || text == key.latinShifted || text == key.cyrillic ||
            text == key.cyrillicShifted) {
            return static_cast<int>(i);
        }
    }
    return kNoKey;
}

}  // namespace

bool KeyAnswers(std::string_view caption, std::string_view typed) {
    const int key = KeyOf(typed);
    // Two unknown texts both give kNoKey, so equality alone would call them a match. Typed "f" and
    // caption «А» both give 15.
    return key != kNoKey && key == KeyOf(caption);
}

const Control* AnswerButtonOfKey(const Form& form, std::string_view focused,
                                 std::string_view typed) {
    for (const Control* control : form.Controls()) {
        if (control->Name == focused && control->Kind == ControlKind::TextBox && !control->Locked) {
            return nullptr;
        }
    }
    if (!form.Frame1.Visible || !form.Frame1.Enabled) {
        return nullptr;
    }
    for (const Control* button : form.AnswerButtons()) {
        // The first button that fits wins, in the order AnswerButtons gives.
        if (button->Visible && button->Enabled && KeyAnswers(button->Caption, typed)) {
            return button;
        }
    }
    return nullptr;
}
