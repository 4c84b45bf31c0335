/*
 * Reads a question file into a QuestionSet, checks a set made in another way, and writes a set
 * back as a file. ParseQuestionFile decodes the bytes, splits them into blocks at blank lines and
 * passes each block to the reader of its form, GIFT or the one with answer key lines. Mistakes are
 * gathered, not thrown, so the teacher gets them together, sorted by line. WriteQuestionFile uses
 * the captions and the right answer of each question as indexes without testing them, so a set
 * must have passed CheckQuestionSet or come from the parser.
 */
#include "maker/QuestionFile.h"

#include <algorithm>
#include <limits>

#include "host/Numbers.h"
#include "maker/QuestionBlocks.h"

namespace {

// One question's lines. Blocks returns none without lines, and the parser relies on that when it
// takes lines.front().
struct Block {
    std::vector<TextLine> lines;
    std::string section;  // of GIFT's "$CATEGORY:" above it
};

// The blocks of non-blank lines, GIFT's comments and categories left out.
std::vector<Block> Blocks(const std::vector<TextLine>& lines, bool gift) {
    // The last block is the open one. It may be empty while reading goes on, which is how a run of
    // blank lines makes no extra blocks; an empty one left at the end is removed.
    std::vector<Block> blocks(1);
    std::string section;
    for (const TextLine& line : lines) {
        // Such a line does not end the block it stands in. A category in the middle of a question
        // therefore changes the section of the next block, not of the current one.
        if (gift && IsGiftComment(line)) {
            if (const std::optional<std::string> category = ReadGiftCategory(line)) {
                section = *category;
            }
            continue;
        }
        if (line.text.empty()) {
            if (!blocks.back().lines.empty()) {
                blocks.push_back({{}, section});
            }
        } else {
            // The section is taken again at the first line, since a category may stand between the
            // blank line that opened the block and the question itself.
            if (blocks.back().lines.empty()) {
                blocks.back().section = section;
            }
            blocks.back().lines.push_back(line);
        }
    }
    if (blocks.back().lines.empty()) {
        blocks.pop_back();
    }
    return blocks;
}

std::string CountOfQuestions(size_t count) {
    return CountedNoun(static_cast<long long>(count), "вопрос", "вопроса", "вопросов");
}

// The lines of a question's text as the file keeps them.
std::vector<std::string> KeptLines(std::string_view text) {
    std::vector<std::string> lines;
    const std::string kept = KeptText(text);
    // The condition is < here, so an empty text gives no lines at all, which CheckQuestion reports
    // as a missing text.
    for (size_t start = 0; start < kept.size();) {
        const size_t end = std::min(kept.find('\n', start), kept.size());
        lines.push_back(kept.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A line of a question's text that the reader would take for something else: a keyword, the
// first answer, or (on the first line) the first of two answers that the second line goes on.
bool ReadsAsMore(const std::vector<std::string>& lines, size_t at) {
    const std::optional<AnswerLine> answer = ReadAnswerLine(lines[at]);
    const bool first = at == 0;
    const std::optional<AnswerLine> next =
        first && lines.size() > 1 ? ReadAnswerLine(lines[1]) : std::nullopt;
    // A lone first line such as "А. Пушкин" is allowed as text. It counts as an answer only if the
    // second line is the second label of the same captions; on any later line the first label
    // alone is enough.
    const bool opensAnswers = answer && answer->index == 0 &&
                              (!first || (next && next->set == answer->set && next->index == 1));
    return opensAnswers || ReadAnswerKeyword(lines[at]) || ReadPictureKeyword(lines[at]);
}

// The label of answer `index`: of the set's captions, or its number when there are none.
std::string Label(const CaptionSet* captions, size_t index) {
    return captions != nullptr && index < captions->size() ? std::string((*captions)[index])
                                                           : std::to_string(index + 1);
}

// Adds every mistake it finds rather than stopping at the first. `captions` may be null when none
// are chosen: Label then falls back on numbers.
void CheckQuestion(const Question& question, int number, const CaptionSet* captions,
                   QuestionFileErrors& errors) {
    const auto error = [&](std::string message) {
        errors.push_back({0, "Вопрос " + std::to_string(number) + ": " + std::move(message)});
    };
    const std::vector<std::string> lines = KeptLines(question.text);
    if (lines.empty()) {
        error("нет текста вопроса.");
    }
    for (size_t at = 0; at < lines.size(); ++at) {
        if (ReadsAsMore(lines, at)) {
            error("строка текста «" + lines[at] +
                  "» читалась бы как вариант ответа, «ОТВЕТ:» или «РИСУНОК:».");
        }
    }
    const int count = static_cast<int>(question.answers.size());
    if (count < kFewestAnswers || count > kMostAnswers) {
        error("вариантов ответа " + std::to_string(count) + ", а нужно от двух до восьми.");
    }
    for (size_t i = 0; i < question.answers.size(); ++i) {
        const std::string& answer = question.answers[i];
        const std::string named = "вариант ответа " + Label(captions, i);
        if (Trimmed(answer).empty()) {
            // Answers are labelled by position, so an empty one in the middle cannot just be
            // skipped without shifting the labels after it.
            error(named + " пуст: впишите его или уберите варианты после него.");
        } else if (answer.find_first_of("\r\n") != std::string::npos) {
            error(named + " «" + Beginning(answer) +
                  "» занимает несколько строк: запишите его одной строкой.");
        }
    }
    // Covers a choice not yet made, such as -1, as well as a question without answers, where even
    // 0 is out of range.
    if (question.right < 0 || question.right >= count) {
        error("не выбран правильный ответ.");
    }
    if (question.section != Trimmed(question.section) ||
        question.section.find_first_of("\r\n") != std::string::npos) {
        error("название раздела «" + question.section +
              "» занимает несколько строк или начинается с пробела.");
    }
    if (!question.picture.empty() && !IsPictureName(question.picture)) {
        error("«" + question.picture + "» — не имя файла рисунка .png или .jpg.");
    }
}

// Mistakes of lines in the order of the lines, then those of the whole file.
int OrderOf(const QuestionFileError& error) {
    return error.line == 0 ? std::numeric_limits<int>::max() : error.line;
}

// Fewer than ten questions: with the questions of other kinds that were left out listed, for
// the teacher to see why the file's questions are not ten.
void TooFew(size_t counted, const QuestionFileErrors& skipped, QuestionFileErrors& errors) {
    if (skipped.empty()) {
        errors.push_back({0, "В файле " + CountOfQuestions(counted) +
                                 ", а в тесте должно быть ровно десять. Вопросы отделяются "
                                 "друг от друга пустой строкой."});
        return;
    }
    errors.insert(errors.end(), skipped.begin(), skipped.end());
    errors.push_back(
        {0, "В файле " + CountOfQuestions(counted) +
                " с выбором ответа, а в тесте должно быть ровно десять: ещё " +
                CountOfQuestions(skipped.size()) +
                " других видов в тест не берутся (они перечислены выше по строкам). Добавьте "
                "вопросы с выбором ответа или «верно/неверно»."});
}

}  // namespace

std::variant<QuestionSet, QuestionFileErrors> ParseQuestionFile(std::string_view bytes) {
    const std::optional<std::string> text = DecodeQuestionText(bytes);
    if (!text) {
        return QuestionFileErrors{{0, "Это не текстовый файл: ожидался текст с вопросами."}};
    }
    const std::vector<TextLine> lines = SplitLines(*text);
    const bool gift = IsGiftText(lines);
    const std::vector<Block> blocks = Blocks(lines, gift);
    QuestionSet set;
    // GIFT has no labels of its own, so it gets the captions that begin with "А". In the other
    // form the pointer starts null and the reader of the first question sets it through its
    // reference.
    set.captions = gift ? AnswerAlphabet("А") : nullptr;
    QuestionFileErrors errors;
    size_t counted = 0;  // the questions of the test, read or mistaken
    for (const Block& block : blocks) {
        // The two sizes taken before the block show afterwards what its reader added.
        const size_t mistakes = errors.size();
        const size_t skipped = set.skipped.size();
        std::optional<Question> question =
            gift ? ReadGiftBlock(block.lines, block.section, errors, set.skipped)
                 : ReadAikenBlock(block.lines, set.captions, errors);
        // A question of another kind is left out of the count, so it neither fills one of the ten
        // places nor sets off the message about an eleventh.
        if (set.skipped.size() > skipped) {
            continue;
        }
        // Counts mistaken questions too: ten questions of which one has a mistake give that
        // mistake alone, not also a complaint that there are only nine.
        if (++counted > static_cast<size_t>(kQuestionCount)) {
            // Drops the mistakes of the eleventh question itself. Reading stops there, so a file
            // of fifteen questions gets one message about the surplus and not five.
            errors.resize(mistakes);
            errors.push_back(
                {block.lines.front().number, "здесь начинается " + std::to_string(counted) +
                                                 "-й вопрос, а в тесте ровно десять вопросов."});
            break;
        }
        if (question) {
            // Derived from the answers alone, whatever the reader of the block had put there.
            question->fixedOrder =
                question->answers ==
                std::vector<std::string>{std::string(kTrueAnswer), std::string(kFalseAnswer)};
            set.questions.push_back(std::move(*question));
        }
    }
    if (blocks.empty()) {
        // An empty file gets only this message. A file whose questions were all skipped does have
        // blocks and goes to TooFew.
        errors.push_back({0, "Файл пуст: ожидались десять вопросов."});
    } else if (counted < static_cast<size_t>(kQuestionCount)) {
        TooFew(counted, set.skipped, errors);
    }
    if (!errors.empty()) {
        // Stable, so mistakes of the same line, and those without a line, keep the order in which
        // they were found.
        std::stable_sort(errors.begin(), errors.end(),
                         [](const auto& a, const auto& b) { return OrderOf(a) < OrderOf(b); });
        return errors;
    }
    return set;
}

QuestionFileErrors CheckQuestionSet(const QuestionSet& set) {
    QuestionFileErrors errors;
    const auto sets = CaptionSets();
    // The captions must be one of the known sets, not merely non-null. The questions are checked
    // even if this fails, so the teacher sees all the mistakes at once.
    if (std::find(sets.begin(), sets.end(), set.captions) == sets.end()) {
        errors.push_back({0, "Не выбраны подписи вариантов ответа."});
    }
    if (set.questions.size() != static_cast<size_t>(kQuestionCount)) {
        errors.push_back({0, "В тесте " + CountOfQuestions(set.questions.size()) +
                                 ", а должно быть ровно десять."});
    }
    for (size_t i = 0; i < set.questions.size(); ++i) {
        CheckQuestion(set.questions[i], static_cast<int>(i + 1), set.captions, errors);
    }
    return errors;
}

std::string_view AnswerLabel(const QuestionSet& set, int index) {
    // Neither the pointer nor the index is tested: captions must be set and hold more than `index`
    // labels.
    return (*set.captions)[static_cast<size_t>(index)];
}

std::string WriteQuestionFile(const QuestionSet& set) {
    // The UTF-8 byte order mark, which tells editors the encoding of the Cyrillic text.
    std::string out = "\xEF\xBB\xBF";
    const auto line = [&out](std::string_view text) {
        out.append(text);
        out.append("\r\n");
    };
    for (size_t k = 0; k < set.questions.size(); ++k) {
        const Question& question = set.questions[k];
        if (k > 0) {
            // The blank line goes between questions only, as it is what Blocks splits the file at.
            line("");
        }
        // The text passes through the same KeptLines as in CheckQuestion, so the lines written are
        // the very lines that were checked.
        for (const std::string& text : KeptLines(question.text)) {
            line(text);
        }
        for (size_t i = 0; i < question.answers.size(); ++i) {
            line(std::string(AnswerLabel(set, static_cast<int>(i))) + ". " + question.answers[i]);
        }
        if (!question.picture.empty()) {
            line("РИСУНОК: " + question.picture);
        }
        line("ОТВЕТ: " + std::string(AnswerLabel(set, question.right)));
        if (!question.section.empty()) {
            line("РАЗДЕЛ: " + question.section);
        }
    }
    return out;
}

std::string ErrorListText(const QuestionFileErrors& errors) {
    std::string text;
    for (const QuestionFileError& error : errors) {
        if (error.line > 0) {
            text += "Строка " + std::to_string(error.line) + ": ";
        }
        text += error.message + "\n";
    }
    return text;
}
