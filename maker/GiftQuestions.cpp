/*
 * Turns one block of GIFT lines into a Question, or into nothing together with an entry in the
 * errors or in the list of skipped questions. GiftBlock first sets picture lines aside and joins
 * the others, then reads the name, finds the braces and lets KindOfAnswers decide how to go on.
 * Places are kept as offsets in the joined text and turned back into line numbers for messages.
 * The free functions below recognise comments, categories and whether a file is GIFT at all.
 */
#include <algorithm>

#include "maker/GiftKinds.h"
#include "maker/QuestionBlocks.h"
#include "maker/QuestionMarkup.h"
#include "maker/Typeface.h"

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

// "\n" written as two characters becomes a line break, and another escaped character stands for
// itself. A lone backslash at the end is kept. Trimming comes last, so offsets in the result don't
// match those in the raw text.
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

// Holds references to the caller's lines and lists, which must outlive it. Its fields gather state
// while reading, so one object serves one call of Read, with at least one line.
class GiftBlock {
  public:
    GiftBlock(const std::vector<TextLine>& lines, QuestionFileErrors& errors,
              QuestionFileErrors& skipped)
        : lines_(lines), errors_(errors), skipped_(skipped) {}

    std::optional<Question> Read() {
        question_.line = lines_.front().number;
        for (const TextLine& line : lines_) {
            if (!ReadPicture(line)) {
                // The start is noted before the line is appended, and starts and numbers grow
                // together; LineAt depends on both.
                joined_.starts.push_back(joined_.text.size());
                joined_.numbers.push_back(line.number);
                joined_.text += line.text + "\n";
            }
        }
        if (!failed_ && !joined_.text.empty() && ReadName()) {
            ReadQuestion();
        }
        // Both flags give no question, but only failed_ stands for an entry in the errors.
        if (failed_ || skipped_here_) {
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
        // A second picture is a mistake, not a replacement. The line counts as a picture line even
        // then, so its text does not leak into the question.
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

    // The question's name between "::" and "::", which only names it.
    bool ReadName() {
        // Leaves from_ at the first character of the question's own text, behind the closing "::"
        // if there is a name. In "::a:b::" the single colon at 3 is passed over, the name ends at
        // 5 and from_ becomes 7.
        const std::string_view text = joined_.text;
        from_ = text.find_first_not_of(" \t\n");
        if (text.substr(from_, 2) == "::") {
            // A name may hold colons of its own, escaped ("Время\: 12\:30").
            size_t end = FindUnescaped(text, ":", from_ + 2);
            while (end != std::string_view::npos && text.substr(end, 2) != "::") {
                end = FindUnescaped(text, ":", end + 1);
            }
            if (end == std::string_view::npos) {
                Error(joined_.LineAt(from_), "ожидалось «::» после названия вопроса.");
                return false;
            }
            name_ = OneLine(Unescaped(text.substr(from_ + 2, end - from_ - 2)));
            from_ = end + 2;
        }
        return true;
    }

    void ReadQuestion() {
        const std::string_view text = joined_.text;
        const size_t open = FindUnescaped(text, "{", from_);
        // With no "{" both places are npos, which means a description; only a "{" without its "}"
        // is a mistake.
        const size_t close = open == std::string_view::npos ? open : FindUnescaped(text, "}", open);
        if (open != std::string_view::npos && close == std::string_view::npos) {
            Error(lines_.back().number, "ожидалась «}» в конце вариантов ответа.");
            return;
        }
        const std::string_view before =
            text.substr(from_, open == std::string_view::npos ? open : open - from_);
        // The format of the question's text is remembered here, before Shown is called, because
        // Shown falls back on it for answers without a marker of their own.
        format_ = ReadFormatMarker(Unescaped(before)).format;
        const GiftKind kind = open == std::string_view::npos
                                  ? GiftKind::Description
                                  : KindOfAnswers(text.substr(open + 1, close - open - 1));
        if (kind == GiftKind::Unknown) {
            return Error(joined_.LineAt(text.find_first_not_of(" \t\n", open + 1)),
                         std::string(kOnlyChoice));
        }
        // Kinds that have no place in the test are noted and passed over before their text is
        // read, so a mistake in their markup is not reported.
        if (kind != GiftKind::Choice && kind != GiftKind::TrueFalse) {
            return Skip(kind, before);
        }
        std::optional<std::string> shown = Shown(before, from_);
        const size_t after = text.find_first_not_of(" \t\n", close + 1);
        if (shown && after != std::string_view::npos) {
            // Moodle's missing word: the answers stand for the gap in the sentence.
            const std::optional<std::string> rest = Shown(text.substr(after), after);
            // Punctuation right after the gap gets no space before it: "Небо {...}." becomes "Небо
            // _____.", while a following word is set off by a space.
            const bool mark = rest && !rest->empty() &&
                              std::string_view(".,;:!?)»").find(rest->front()) != std::string::npos;
            shown = rest ? std::optional<std::string>(*shown + " _____" + (mark ? "" : " ") + *rest)
                         : std::nullopt;
        }
        if (!shown) {
            return;
        }
        // Text is checked only after the part behind the braces has been joined, so a question may
        // begin with its gap.
        question_.text = KeptText(*shown);
        if (question_.text.empty()) {
            return Error(joined_.LineAt(open), "ожидался текст вопроса перед «{».");
        }
        if (kind == GiftKind::TrueFalse) {
            // A true/false question becomes a choice of two, with the true answer first. That
            // order is why a true key gives index 0 and a false one 1.
            question_.answers = {std::string(kTrueAnswer), std::string(kFalseAnswer)};
            question_.right = IsTrueKey(text.substr(open + 1, close - open - 1)) ? 0 : 1;
        } else {
            ReadAnswers(open, close);
        }
    }

    // Records the question under its name or, without one, under the beginning of its text.
    // Refused markup falls back to the raw text here instead of raising an error. The local string
    // must stay alive while marked.text is used, since that text points into it.
    void Skip(GiftKind kind, std::string_view before) {
        skipped_here_ = true;
        std::string name = name_;
        if (name.empty()) {
            const std::string unescaped = Unescaped(before);
            const MarkedText marked = ReadFormatMarker(unescaped);
            const auto drawn = TextOfMarkup(marked.text, marked.format);
            name = Beginning(drawn.index() == 0 ? std::get<DrawnText>(drawn).text
                                                : std::string(marked.text));
        }
        const std::string named = name.empty() ? "Вопрос без названия и текста" : "«" + name + "»";
        skipped_.push_back(
            {question_.line, named + " — " + std::string(KindName(kind)) + ": в тест он не взят."});
    }

    // The raw text of the file at `start` of the joined block as the student is to see it,
    // its escapes, its format marker and its markup read; nothing after a mistake.
    std::optional<std::string> Shown(std::string_view raw, size_t start, bool answer = false) {
        const std::string unescaped = Unescaped(raw);
        MarkedText marked = ReadFormatMarker(unescaped);
        if (!marked.marked) {
            marked.format = format_;
        }
        const auto drawn = TextOfMarkup(marked.text, marked.format);
        // Counts the blanks in front that Unescaped trimmed away; min covers text that is nothing
        // but blanks.
        const size_t first = std::min(raw.find_first_not_of(" \t\n"), raw.size());
        // Starts from the line of the first visible character and adds the line breaks that stand
        // before the place in the unescaped text. The pointer difference adds the length of the
        // format marker, because `at` counts from behind it.
        const auto lineOf = [&](size_t at) {
            const size_t offset = static_cast<size_t>(marked.text.data() - unescaped.data()) + at;
            return joined_.LineAt(start + first) +
                   static_cast<int>(std::count(
                       unescaped.begin(), unescaped.begin() + static_cast<long>(offset), '\n'));
        };
        if (const auto* refused = std::get_if<RefusedMarkup>(&drawn)) {
            Error(lineOf(refused->at), refused->message);
            return std::nullopt;
        }
        const DrawnText& text = std::get<DrawnText>(drawn);
        // Picture lines were read before any markup, so one of them anywhere in the block already
        // fills question_.picture and a picture in the markup is then refused. The two parts
        // around a gap share the same limit.
        if (!text.picture.empty() && (answer || !question_.picture.empty())) {
            Error(lineOf(text.pictureAt),
                  answer ? "рисунок в варианте ответа не нарисовать: ожидался один рисунок на "
                           "вопрос, рядом с его текстом."
                         : "у вопроса уже есть рисунок: ожидался один рисунок на вопрос.");
            return std::nullopt;
        }
        if (!text.picture.empty()) {
            question_.picture = text.picture;
            question_.pictureLine = lineOf(text.pictureAt);
        }
        return text.text;
    }

    // Relies on KindOfAnswers having returned Choice, which means that the first visible character
    // after "{" is "=" or "~". Each round then begins on a marker.
    void ReadAnswers(size_t open, size_t close) {
        const std::string_view text = joined_.text;
        int rights = 0;
        size_t at = text.find_first_not_of(" \t\n", open + 1);
        while (at < close) {
            const bool right = text[at] == '=';
            const size_t end = std::min(FindUnescaped(text, "=~", at + 1), close);
            std::string_view answer = text.substr(at + 1, end - at - 1);
            answer = answer.substr(0, FeedbackStart(answer));  // the feedback
            size_t skip = 0;
            if (answer.starts_with("%")) {  // a weight
                // "%50%да" skips 4 characters. Without a second "%", npos + 1 wraps to 0 and
                // nothing is skipped, so the sign stays part of the answer.
                skip = std::min(answer.size(), answer.find('%', 1) + 1);
            }
            if (right) {
                ++rights;
                // The index of the answer about to be added, so this must come before push_back.
                // With several "=" the last would win, but Check then refuses the question.
                question_.right = static_cast<int>(question_.answers.size());
            }
            const std::optional<std::string> shown =
                Shown(answer.substr(skip), at + 1 + skip, true);
            if (!shown) {
                return;
            }
            question_.answers.push_back(OneLine(*shown));
            // An empty answer does not stop the loop, so further empty ones are reported too.
            // Refused markup ends the reading at once, without Check.
            if (question_.answers.back().empty()) {
                Error(joined_.LineAt(at),
                      "после «" + std::string(1, text[at]) + "» ожидался текст варианта ответа.");
            }
            at = end;
        }
        Check(rights, joined_.LineAt(open));
    }

    // The number of right answers is judged first, and the count of answers only if that is in
    // order, so at most one message comes from here. The limits are spelled out in the second
    // message and must change together with the constants.
    void Check(int rights, int line) {
        const size_t count = question_.answers.size();
        if (rights != 1) {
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
    QuestionFileErrors& skipped_;
    Question question_;
    JoinedBlock joined_;
    std::string name_;
    // Offset in the joined text where the question's text begins, behind its name.
    size_t from_ = 0;
    TextFormat format_ = TextFormat::Plain;
    bool failed_ = false;
    // Set when the kind is not taken into the test; Read then returns nothing although no error
    // was added.
    bool skipped_here_ = false;
};

}  // namespace

// Entries are appended to both lists, which are not cleared, so a caller can gather them over many
// blocks. The section is set only on a question that was read without mistakes.
std::optional<Question> ReadGiftBlock(const std::vector<TextLine>& lines,
                                      const std::string& section, QuestionFileErrors& errors,
                                      QuestionFileErrors& skipped) {
    std::optional<Question> question = GiftBlock(lines, errors, skipped).Read();
    if (question) {
        question->section = section;
    }
    return question;
}

bool IsGiftComment(const TextLine& line) {
    // The optional counts as true even when the category is an empty string, so a line that names
    // only the top category is still no question text.
    return line.text.starts_with("//") || ReadGiftCategory(line);
}

// Nothing means that the line is no category line; an empty string means a category that names no
// section. "$course$/top/Дроби" loses 9 characters, then "top/", and leaves "Дроби".
std::optional<std::string> ReadGiftCategory(const TextLine& line) {
    constexpr std::string_view kCategory = "$CATEGORY:";
    if (!line.text.starts_with(kCategory)) {
        return std::nullopt;
    }
    std::string_view path = Trimmed(std::string_view(line.text).substr(kCategory.size()));
    // "$course$/top/Дроби": the context of the bank and its top category name no section.
    if (path.starts_with("$") && path.find("$/", 1) != std::string_view::npos) {
        path.remove_prefix(path.find("$/", 1) + 2);
    } else if (path.starts_with("$") && path.find('$', 1) == path.size() - 1) {
        path = {};
    }
    if (path == "top" || path.starts_with("top/")) {
        // min covers a bare "top", which has only 3 characters to remove.
        path.remove_prefix(std::min<size_t>(path.size(), 4));
    }
    return std::string(Trimmed(path));
}

bool IsGiftText(const std::vector<TextLine>& lines) {
    bool braces = false;
    for (const TextLine& line : lines) {
        // One line with an answer keyword rules GIFT out for the whole text, whatever braces stand
        // elsewhere.
        if (ReadAnswerKeyword(line.text)) {
            return false;
        }
        // Braces in comments and category lines don't count, nor do escaped ones.
        braces = braces || (!IsGiftComment(line) &&
                            FindUnescaped(line.text, "{", 0) != std::string_view::npos);
    }
    return braces;
}
