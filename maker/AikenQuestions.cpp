/*
 * Parses one block of a plain-text question file into a Question. Read runs ReadText, ReadAnswers,
 * ReadTail and FindRight in that order over a shared position, at_, and the later steps rely on
 * where the earlier ones stopped. Problems go into the caller's error list with a line number, and
 * a block with a problem gives no question. The caption set of the first answer accepted is handed
 * back to the caller, which holds later blocks to the same labels.
 */
#include "maker/QuestionBlocks.h"

namespace {

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

class AikenBlock {
  public:
    // Keeps references only, so the arguments must outlive the object. The block needs at least
    // one line, as Read takes the first without a check.
    AikenBlock(const std::vector<TextLine>& lines, const CaptionSet*& fileSet,
               QuestionFileErrors& errors)
        : lines_(lines), fileSet_(fileSet), errors_(errors) {}

    std::optional<Question> Read() {
        question_.line = lines_.front().number;
        ReadText();
        if (failed_ || !ReadAnswers()) {
            return std::nullopt;
        }
        ReadTail();
        if (!failed_ && FindRight()) {
            return question_;
        }
        return std::nullopt;
    }

  private:
    // failed_ is never reset, so one error is enough to drop the question, even where reading goes
    // on to find more.
    void Error(int line, std::string message) {
        errors_.push_back({line, std::move(message)});
        failed_ = true;
    }

    // The text: every line up to the first answer ("А." of any caption set) or "ОТВЕТ:". The
    // first line is text even when it looks like an answer, unless the second one goes on as
    // the next answer: then the question has no text.
    void ReadText() {
        // A block starting "А. Один", "Б. Два" has no text and is refused, while "А. Один", "А.
        // Два" takes the first line as text and the second as the first answer.
        const std::optional<AnswerLine> first = ReadAnswerLine(lines_[0].text);
        const std::optional<AnswerLine> second =
            lines_.size() > 1 ? ReadAnswerLine(lines_[1].text) : std::nullopt;
        if (first && second && first->index == 0 && second->set == first->set &&
            second->index == 1) {
            Error(lines_[0].number, "ожидался текст вопроса перед вариантами ответа.");
            return;
        }
        for (; at_ < lines_.size(); ++at_) {
            const TextLine& line = lines_[at_];
            const std::optional<AnswerLine> answer = ReadAnswerLine(line.text);
            if ((at_ > 0 && answer && answer->index == 0) || ReadAnswerKeyword(line.text)) {
                break;
            }
            // A picture line may stand between text lines and leaves no gap: the lines around it
            // are joined by one line break.
            if (!ReadPicture(line)) {
                question_.text += question_.text.empty() ? "" : "\n";
                question_.text += line.text;
            }
        }
        if (question_.text.empty()) {
            Error(lines_[0].number, "ожидался текст вопроса.");
        }
    }

    // True means the line was a picture line, even a faulty one, so that callers do not take it
    // for text or an answer; a fault shows only in failed_.
    bool ReadPicture(const TextLine& line) {
        const std::optional<std::string> name = ReadPictureKeyword(line.text);
        if (!name) {
            return false;
        }
        if (!question_.picture.empty()) {
            Error(line.number, "у вопроса уже есть рисунок: ожидался один рисунок на вопрос.");
        } else if (name->empty()) {
            Error(line.number,
                  "после «РИСУНОК:» ожидалось имя файла рисунка (.png или .jpg), лежащего "
                  "рядом с файлом вопросов.");
        } else if (!IsPictureName(*name)) {
            Error(line.number, Quoted(*name) +
                                   " — не имя файла рисунка: ожидалось имя файла .png или .jpg "
                                   "без папки, лежащего рядом с файлом вопросов.");
        } else {
            question_.picture = *name;
            question_.pictureLine = line.number;
        }
        return true;
    }

    bool ReadSection(const TextLine& line) {
        const std::optional<std::string> name = ReadSectionKeyword(line.text);
        if (!name) {
            return false;
        }
        if (name->empty() || !question_.section.empty()) {
            Error(line.number, name->empty() ? "после «РАЗДЕЛ:» ожидалось название раздела."
                                             : "у вопроса уже есть раздел: ожидался один.");
        }
        question_.section = *name;
        return true;
    }

    // The label due next, from the block's own set, else the file's, else the one found for "А".
    // With two answers read it is the set's third label.
    std::string Expected() const {
        const CaptionSet& set = set_ ? *set_ : fileSet_ ? *fileSet_ : *AnswerAlphabet("А");
        return Quoted(std::string(set[question_.answers.size()]) + ".");
    }

    // The answers, labelled in the order of one caption set, up to "ОТВЕТ:".
    bool ReadAnswers() {
        // Reaching the end of the block is no failure here: at_ then equals the number of lines,
        // which ReadTail reports as a missing answer line.
        for (; at_ < lines_.size(); ++at_) {
            const TextLine& line = lines_[at_];
            if (ReadAnswerKeyword(line.text) || ReadPicture(line)) {
                if (failed_) {
                    return false;
                }
                if (ReadAnswerKeyword(line.text)) {
                    return true;
                }
                continue;
            }
            // Tested before the line is read, so that no caption set is asked for a label beyond
            // the limit.
            if (question_.answers.size() == static_cast<size_t>(kMostAnswers)) {
                Error(line.number,
                      "ожидалась строка «ОТВЕТ: …»: вариантов ответа может быть не больше восьми.");
                return false;
            }
            if (!ReadAnswer(line)) {
                return false;
            }
        }
        return true;
    }

    bool ReadAnswer(const TextLine& line) {
        const std::optional<AnswerLine> answer = ReadAnswerLine(line.text);
        const size_t index = question_.answers.size();
        const bool first = index == 0;
        // A first label from another set than the file's would pass the order test below, which
        // looks only at its position, so it is caught here.
        if (first && answer && answer->index == 0 && fileSet_ && answer->set != fileSet_) {
            Error(line.number, "варианты ответа подписаны не так, как в первом вопросе: ожидался " +
                                   Expected() + ", а не " +
                                   Quoted(std::string(answer->label) + ".") + "." +
                                   LookAlikeNote(answer->label, (*fileSet_)[0]) +
                                   " Во всём тесте варианты подписываются одинаково.");
            return false;
        }
        // Sets are told apart by address. After two answers index is 2, and the line must carry
        // the label at position 2 of the same set.
        const bool inOrder =
            answer && (first ? answer->index == 0
                             : answer->set == set_ && answer->index == static_cast<int>(index));
        if (!inOrder) {
            std::string message = "ожидался вариант ответа " + Expected();
            message += first ? "" : " или строка «ОТВЕТ: …»";
            message += ".";
            if (answer) {
                const CaptionSet& set = set_ ? *set_ : *answer->set;
                message += LookAlikeNote(answer->label, set[index]);
                if (&set == AnswerAlphabet("а") && answer->label == "е") {
                    message += " На кнопках буквы идут так: а, б, в, г, д, ж, з, е.";
                }
            } else {
                message += " После буквы — точка или скобка и пробел: «А. текст ответа».";
            }
            Error(line.number, message);
            return false;
        }
        if (first) {
            // The first answer fixes the set for the block and, if none is fixed yet, for the
            // file, even if this block fails later on.
            set_ = answer->set;
            if (fileSet_ == nullptr) {
                fileSet_ = set_;
            }
        }
        // An answer without text still counts, so the labels after it are checked in the right
        // order.
        if (answer->text.empty()) {
            Error(line.number,
                  "после " + Quoted(std::string(answer->label) + ".") + " ожидался текст ответа.");
        }
        question_.answers.push_back(answer->text);
        return true;
    }

    // After "ОТВЕТ:" only a picture line and the question's section may follow in the block.
    void ReadTail() {
        if (at_ >= lines_.size()) {
            Error(lines_.back().number,
                  "ожидалась строка «ОТВЕТ: …» с буквой правильного ответа" +
                      (set_ ? " (" + LabelRange(*set_, static_cast<int>(question_.answers.size())) +
                                  ")."
                            : "."));
            return;
        }
        for (size_t i = at_ + 1; i < lines_.size(); ++i) {
            if (!ReadPicture(lines_[i]) && !ReadSection(lines_[i])) {
                Error(lines_[i].number,
                      "после строки «ОТВЕТ: …» ожидалась пустая строка перед следующим вопросом.");
                return;
            }
        }
    }

    // Runs only when nothing has failed, so at_ is on the answer line. One closing dot or bracket
    // is dropped: "Б." becomes "Б", and as the second label it gives right = 1.
    bool FindRight() {
        const TextLine& line = lines_[at_];
        std::string value = *ReadAnswerKeyword(line.text);
        if (!value.empty() && (value.back() == '.' || value.back() == ')')) {
            value.pop_back();
        }
        const int count = static_cast<int>(question_.answers.size());
        // Without answers set_ is still null, so this test has to come before the set is used
        // below.
        if (count == 0) {
            Error(line.number,
                  "перед строкой «ОТВЕТ: …» ожидались варианты ответа «А.», «Б.» и так далее.");
            return false;
        }
        if (count < kFewestAnswers) {
            Error(question_.line, "у вопроса один вариант ответа, а нужно от двух до восьми.");
            return false;
        }
        const std::string range = LabelRange(*set_, count);
        for (int i = 0; i < count; ++i) {
            if ((*set_)[static_cast<size_t>(i)] == value) {
                question_.right = i;
                return true;
            }
        }
        std::string message =
            value.empty()
                ? "после «ОТВЕТ:» ожидалась буква правильного ответа (" + range + ")."
                : "ответа " + Quoted(value) + " нет среди вариантов этого вопроса (" + range + ").";
        for (int i = 0; i < count && !value.empty(); ++i) {
            message += LookAlikeNote(value, (*set_)[static_cast<size_t>(i)]);
        }
        Error(line.number, message);
        return false;
    }

    const std::vector<TextLine>& lines_;
    const CaptionSet*& fileSet_;
    QuestionFileErrors& errors_;
    Question question_;
    const CaptionSet* set_ = nullptr;
    size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace

// An empty result means that at least one error was added. The caller keeps fileSet between the
// blocks of a file; it should be null before the first one.
std::optional<Question> ReadAikenBlock(const std::vector<TextLine>& lines,
                                       const CaptionSet*& fileSet, QuestionFileErrors& errors) {
    return AikenBlock(lines, fileSet, errors).Read();
}
