#include <algorithm>

#include "maker/QuestionBlocks.h"

namespace {

constexpr std::string_view kOnlyChoice =
    "в тесте могут быть только вопросы с выбором ответа: каждый вариант начинается с «=» "
    "(верный) или «~» (неверный).";

// The lines of a block as one text, and where each line begins in it.
struct JoinedBlock {
    std::string text;
    std::vector<size_t> starts;
    std::vector<int> numbers;

    int LineAt(size_t at) const {
        const auto after = std::upper_bound(starts.begin(), starts.end(), at);
        return numbers[static_cast<size_t>(after - starts.begin()) - 1];
    }
};

// The place of the first `wanted` at or after `from` that no backslash escapes.
size_t FindUnescaped(std::string_view text, std::string_view wanted, size_t from) {
    for (size_t at = from; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (wanted.find(text[at]) != std::string_view::npos) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) {
            const char next = text[++at];
            out += next == 'n' ? '\n' : next;
        } else {
            out += text[at];
        }
    }
    return std::string(Trimmed(out));
}

// An answer stands on one line: the lines it was written on are joined with spaces.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return std::string(Trimmed(text));
}

class GiftBlock {
  public:
    GiftBlock(const std::vector<TextLine>& lines, QuestionFileErrors& errors)
        : lines_(lines), errors_(errors) {}

    std::optional<Question> Read() {
        question_.line = lines_.front().number;
        for (const TextLine& line : lines_) {
            if (!ReadPicture(line)) {
                joined_.starts.push_back(joined_.text.size());
                joined_.numbers.push_back(line.number);
                joined_.text += line.text + "\n";
            }
        }
        if (!failed_ && !joined_.text.empty() && ReadText()) {
            ReadAnswers();
        }
        if (failed_) {
            return std::nullopt;
        }
        return question_;
    }

  private:
    void Error(int line, std::string message) {
        errors_.push_back({line, std::move(message)});
        failed_ = true;
    }

    bool ReadPicture(const TextLine& line) {
        const std::optional<std::string> name = ReadPictureKeyword(line.text);
        if (!name) {
            return false;
        }
        if (!IsPictureName(*name) || !question_.picture.empty()) {
            Error(line.number,
                  "ожидалось одно имя файла рисунка .png или .jpg без папки, лежащего рядом с "
                  "файлом вопросов.");
        } else {
            question_.picture = *name;
            question_.pictureLine = line.number;
        }
        return true;
    }

    bool ReadText() {
        const std::string_view text = joined_.text;
        size_t from = text.find_first_not_of(" \t\n");
        if (text.substr(from, 2) == "::") {
            const size_t end = text.find("::", from + 2);
            if (end == std::string_view::npos) {
                Error(joined_.LineAt(from), "ожидалось «::» после названия вопроса.");
                return false;
            }
            from = end + 2;
        }
        const size_t open = FindUnescaped(text, "{", from);
        if (open == std::string_view::npos) {
            Error(lines_.back().number,
                  "ожидалась «{» с вариантами ответа: { =верный ~неверный ~неверный }.");
            return false;
        }
        std::string_view body = Trimmed(text.substr(from, open - from));
        // A format of the text ("[html]", "[moodle]") stands before it: the text is taken as is.
        if (body.starts_with("[") && body.find(']') != std::string_view::npos) {
            body = Trimmed(body.substr(body.find(']') + 1));
        }
        // "{" on a line of its own, "\\n" among spaces: the text is kept as the file keeps it.
        question_.text = KeptText(Unescaped(body));
        if (question_.text.empty()) {
            Error(joined_.LineAt(open), "ожидался текст вопроса перед «{».");
            return false;
        }
        open_ = open;
        return true;
    }

    void ReadAnswers() {
        const std::string_view text = joined_.text;
        const size_t close = FindUnescaped(text, "}", open_);
        if (close == std::string_view::npos) {
            Error(lines_.back().number, "ожидалась «}» в конце вариантов ответа.");
            return;
        }
        const size_t after = text.find_first_not_of(" \t\n", close + 1);
        if (after != std::string_view::npos) {
            Error(joined_.LineAt(after),
                  "после «}» ожидался конец вопроса: вопросы с пропуском слова в тексте не "
                  "поддерживаются.");
            return;
        }
        int rights = 0;
        size_t at = text.find_first_not_of(" \t\n", open_ + 1);
        while (at < close) {
            if (text[at] != '=' && text[at] != '~') {
                Error(joined_.LineAt(at), std::string(kOnlyChoice));
                return;
            }
            const bool right = text[at] == '=';
            const size_t end = std::min(FindUnescaped(text, "=~", at + 1), close);
            std::string_view answer = text.substr(at + 1, end - at - 1);
            answer = answer.substr(0, FindUnescaped(answer, "#", 0));  // the feedback
            if (answer.starts_with("%")) {                             // a weight
                answer = answer.substr(std::min(answer.size(), answer.find('%', 1) + 1));
            }
            if (answer.find("->") != std::string_view::npos) {
                Error(joined_.LineAt(at), std::string(kOnlyChoice));
                return;
            }
            if (right) {
                ++rights;
                question_.right = static_cast<int>(question_.answers.size());
            }
            question_.answers.push_back(OneLine(Unescaped(answer)));
            if (question_.answers.back().empty()) {
                Error(joined_.LineAt(at),
                      "после «" + std::string(1, text[at]) + "» ожидался текст варианта ответа.");
            }
            at = end;
        }
        Check(rights, joined_.LineAt(open_));
    }

    void Check(int rights, int line) {
        const size_t count = question_.answers.size();
        if (count == 0) {
            Error(line, std::string(kOnlyChoice));
        } else if (rights != 1) {
            Error(line, rights == 0 ? "ожидался верный вариант ответа, отмеченный «=»."
                                    : "верный вариант ответа должен быть один, а «=» стоит у " +
                                          std::to_string(rights) + ".");
        } else if (count < static_cast<size_t>(kFewestAnswers) ||
                   count > static_cast<size_t>(kMostAnswers)) {
            Error(line,
                  "вариантов ответа " + std::to_string(count) + ", а нужно от двух до восьми.");
        }
    }

    const std::vector<TextLine>& lines_;
    QuestionFileErrors& errors_;
    Question question_;
    JoinedBlock joined_;
    size_t open_ = 0;
    bool failed_ = false;
};

}  // namespace

std::optional<Question> ReadGiftBlock(const std::vector<TextLine>& lines,
                                      QuestionFileErrors& errors) {
    return GiftBlock(lines, errors).Read();
}

bool IsGiftComment(const TextLine& line) {
    return line.text.starts_with("//") || line.text.starts_with("$CATEGORY:");
}

bool IsGiftText(const std::vector<TextLine>& lines) {
    bool braces = false;
    for (const TextLine& line : lines) {
        if (ReadAnswerKeyword(line.text)) {
            return false;
        }
        braces = braces || (!IsGiftComment(line) &&
                            FindUnescaped(line.text, "{", 0) != std::string_view::npos);
    }
    return braces;
}
