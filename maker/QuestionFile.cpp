#include "maker/QuestionFile.h"

#include <algorithm>
#include <limits>

#include "host/Numbers.h"
#include "maker/QuestionBlocks.h"

namespace {

// The blocks of non-blank lines, GIFT's comments left out.
std::vector<std::vector<TextLine>> Blocks(const std::vector<TextLine>& lines, bool gift) {
    std::vector<std::vector<TextLine>> blocks(1);
    for (const TextLine& line : lines) {
        if (gift && IsGiftComment(line)) {
            continue;
        }
        if (line.text.empty()) {
            if (!blocks.back().empty()) {
                blocks.emplace_back();
            }
        } else {
            blocks.back().push_back(line);
        }
    }
    if (blocks.back().empty()) {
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
    const bool opensAnswers = answer && answer->index == 0 &&
                              (!first || (next && next->set == answer->set && next->index == 1));
    return opensAnswers || ReadAnswerKeyword(lines[at]) || ReadPictureKeyword(lines[at]);
}

void CheckQuestion(const Question& question, int number, QuestionFileErrors& errors) {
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
    for (const std::string& answer : question.answers) {
        if (Trimmed(answer).empty() || answer.find_first_of("\r\n") != std::string::npos) {
            error("вариант ответа пуст или занимает несколько строк.");
            break;
        }
    }
    if (question.right < 0 || question.right >= count) {
        error("не выбран правильный ответ.");
    }
    if (!question.picture.empty() && !IsPictureName(question.picture)) {
        error("«" + question.picture + "» — не имя файла рисунка .png или .jpg.");
    }
}

// Mistakes of lines in the order of the lines, then those of the whole file.
int OrderOf(const QuestionFileError& error) {
    return error.line == 0 ? std::numeric_limits<int>::max() : error.line;
}

}  // namespace

std::variant<QuestionSet, QuestionFileErrors> ParseQuestionFile(std::string_view bytes) {
    const std::optional<std::string> text = DecodeQuestionText(bytes);
    if (!text) {
        return QuestionFileErrors{{0, "Это не текстовый файл: ожидался текст с вопросами."}};
    }
    const std::vector<TextLine> lines = SplitLines(*text);
    const bool gift = IsGiftText(lines);
    const std::vector<std::vector<TextLine>> blocks = Blocks(lines, gift);
    QuestionSet set;
    set.captions = gift ? AnswerAlphabet("А") : nullptr;
    QuestionFileErrors errors;
    for (size_t k = 0; k < blocks.size(); ++k) {
        if (k == static_cast<size_t>(kQuestionCount)) {
            errors.push_back(
                {blocks[k].front().number, "здесь начинается " + std::to_string(k + 1) +
                                               "-й вопрос, а в тесте ровно десять вопросов."});
            break;
        }
        std::optional<Question> question = gift ? ReadGiftBlock(blocks[k], errors)
                                                : ReadAikenBlock(blocks[k], set.captions, errors);
        if (question) {
            set.questions.push_back(std::move(*question));
        }
    }
    if (blocks.empty()) {
        errors.push_back({0, "Файл пуст: ожидались десять вопросов."});
    } else if (blocks.size() < static_cast<size_t>(kQuestionCount)) {
        errors.push_back({0, "В файле " + CountOfQuestions(blocks.size()) +
                                 ", а в тесте должно быть ровно десять. Вопросы отделяются "
                                 "друг от друга пустой строкой."});
    }
    if (!errors.empty()) {
        std::stable_sort(errors.begin(), errors.end(),
                         [](const auto& a, const auto& b) { return OrderOf(a) < OrderOf(b); });
        return errors;
    }
    return set;
}

QuestionFileErrors CheckQuestionSet(const QuestionSet& set) {
    QuestionFileErrors errors;
    const auto sets = CaptionSets();
    if (std::find(sets.begin(), sets.end(), set.captions) == sets.end()) {
        errors.push_back({0, "Не выбраны подписи вариантов ответа."});
    }
    if (set.questions.size() != static_cast<size_t>(kQuestionCount)) {
        errors.push_back({0, "В тесте " + CountOfQuestions(set.questions.size()) +
                                 ", а должно быть ровно десять."});
    }
    for (size_t i = 0; i < set.questions.size(); ++i) {
        CheckQuestion(set.questions[i], static_cast<int>(i + 1), errors);
    }
    return errors;
}

std::string_view AnswerLabel(const QuestionSet& set, int index) {
    return (*set.captions)[static_cast<size_t>(index)];
}

std::string WriteQuestionFile(const QuestionSet& set) {
    std::string out = "\xEF\xBB\xBF";
    const auto line = [&out](std::string_view text) {
        out.append(text);
        out.append("\r\n");
    };
    for (size_t k = 0; k < set.questions.size(); ++k) {
        const Question& question = set.questions[k];
        if (k > 0) {
            line("");
        }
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
