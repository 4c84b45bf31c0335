#include "window/EditorCommands.h"

#include <algorithm>
#include <variant>

#include "form/Messages.h"
#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "maker/MakeTest.h"
#include "maker/QuestionPicture.h"
#include "maker/QuestionText.h"
#include "sample/SampleQuestions.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ClassFiles.h"
#include "storage/PasswordFile.h"
#include "window/EditorOldTest.h"
#include "window/EditorWindow.h"
#include "window/TeacherCommands.h"

namespace {

void Warn(EditorWindow& window, const std::string& text) {
    window.host.ShowMessage(text, Icon::Warning, std::string(kErrorCaption));
}

// The questions of the bundled sample test, for a class folder that has no question file yet.
QuestionSet SampleSet() {
    QuestionSet set;
    set.captions = &SampleLetters();
    for (const SampleQuestion& sample : kSampleQuestions) {
        Question question;
        question.text = std::string(sample.text);
        question.answers.assign(sample.answers.begin(), sample.answers.end());
        question.right = sample.right;
        set.questions.push_back(std::move(question));
    }
    return set;
}

// Ten questions with nothing in them yet, lettered as the sample's.
QuestionSet EmptySet() {
    QuestionSet set;
    set.captions = &SampleLetters();
    set.questions.resize(kQuestionCount);
    return set;
}

// The key that the set makes, as the key file stores it.
AnswerList KeyOf(const QuestionSet& set) {
    AnswerList key;
    for (std::size_t i = 0; i < set.questions.size() && i + 1 < key.size(); ++i) {
        key[i + 1] = MaskAnswer(AnswerLabel(set, set.questions[i].right));
    }
    return key;
}

// The set as it is drawn and written: each question's answers up to its last filled box, or
// up to its right answer when that is further, so that an empty right answer is told.
QuestionSet Written(const QuestionSet& edited) {
    QuestionSet set = edited;
    for (Question& question : set.questions) {
        std::vector<std::string>& answers = question.answers;
        const auto filled = std::find_if(answers.rbegin(), answers.rend(),
                                         [](const std::string& answer) { return !answer.empty(); });
        const auto kept = std::max<std::ptrdiff_t>(answers.rend() - filled, question.right + 1);
        answers.resize(static_cast<std::size_t>(kept));
    }
    return set;
}

// A mistake of the set as the teacher reads it: "Вопрос 3: …".
std::string MistakeText(const QuestionFileError& error) {
    const std::string named = "Вопрос " + std::to_string(error.line) + ":";
    if (error.line > 0 && !error.message.starts_with(named)) {
        return named + " " + error.message;
    }
    return error.message;
}

// True when the mistake is one of question `number`.
bool IsOfQuestion(const QuestionFileError& error, int number) {
    return error.line == number ||
           error.message.starts_with("Вопрос " + std::to_string(number) + ":");
}

// True once the test is open: the boxes hold a question. Until then the editing controls are
// hidden and raise nothing.
bool IsOpen(const EditorWindow& window) {
    return window.QuestionNo >= 1 &&
           window.QuestionNo <= static_cast<int>(window.Questions.questions.size());
}

Question& Chosen(EditorWindow& window) {
    return window.Questions.questions[static_cast<std::size_t>(window.QuestionNo - 1)];
}

// "3. Сколько будет 7 × 8?": the number and the first line of the text.
std::string ListLine(int number, const Question& question) {
    const std::string firstLine = question.text.substr(0, question.text.find('\n'));
    return std::to_string(number) + ". " + firstLine;
}

std::vector<std::string> ListLines(const QuestionSet& set) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < set.questions.size(); ++i) {
        lines.push_back(ListLine(static_cast<int>(i) + 1, set.questions[i]));
    }
    return lines;
}

// The question's own picture, from the class folder; nothing when it names none or it cannot
// be read (the drawing then goes without it, and the making tells why).
std::optional<RgbImage> OwnPicture(EditorWindow& window, const Question& question) {
    if (question.picture.empty()) {
        return std::nullopt;
    }
    std::string bytes;
    if (ReadWhole(ResolveNoCase(window.host.DataDirectory(), question.picture), bytes,
                  kLargestPictureFile) != FileStep::Done) {
        return std::nullopt;
    }
    return DecodePicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The chosen question's picture as the students will see it: drawn, written as the JPEG that
// the making writes, and read back by the host as the exam reads its pictures. What keeps it
// from being drawn, or the question from being written, shows under it.
void Preview(EditorWindow& window) {
    EditorForm& form = window.form;
    const QuestionSet set = Written(window.Questions);
    std::string problem;
    for (const QuestionFileError& error : CheckQuestionSet(set)) {
        if (IsOfQuestion(error, window.QuestionNo)) {
            problem = MistakeText(error);
            break;
        }
    }
    const std::optional<RgbImage> own = OwnPicture(window, Chosen(window));
    const auto drawn = DrawQuestion(set, window.QuestionNo, own ? &*own : nullptr);
    if (const auto* failure = std::get_if<std::string>(&drawn)) {
        form.Picture1.Picture =
            window.host.LoadPictureBytes(EncodeJpeg(DrawNotice(window.QuestionNo, *failure)));
        if (problem.empty()) {
            problem = *failure;
        }
    } else {
        form.Picture1.Picture =
            window.host.LoadPictureBytes(EncodeJpeg(std::get<DrawnQuestion>(drawn).image));
    }
    form.Label4.Caption = problem;
    const std::string& picture = Chosen(window).picture;
    form.Label7.Caption = picture.empty() ? "Своего рисунка нет" : "Свой рисунок: " + picture;
    form.Command4.Enabled = !picture.empty();
}

// Why the file that the teacher named cannot be the question's picture; nothing when it can.
std::optional<std::string> PictureRefusal(EditorWindow& window, const std::string& name) {
    const std::string folder = Utf8FromPath(window.host.DataDirectory());
    if (!IsPictureName(name)) {
        return "«" + name +
               "» — не имя файла рисунка: ожидалось имя файла .png или .jpg без папки, лежащего в "
               "папке класса " +
               folder + ".";
    }
    std::string bytes;
    const FileStep read =
        ReadWhole(ResolveNoCase(window.host.DataDirectory(), name), bytes, kLargestPictureFile);
    if (read == FileStep::Missing) {
        return "в папке класса " + folder + " нет файла " + name +
               ": положите рисунок туда и выберите его снова.";
    }
    if (read != FileStep::Done ||
        !DecodePicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {
        return "файл " + name + " не читается как рисунок PNG или JPEG (или он больше " +
               std::to_string(kLargestPictureFile >> 20) + " МБ): выберите другой.";
    }
    return std::nullopt;
}

void ChooseQuestion(EditorWindow& window, int number) {
    EditorForm& form = window.form;
    window.QuestionNo = number;
    const Question& question = Chosen(window);
    form.List1.ListIndex = number - 1;
    form.Text1.Text = question.text;
    const auto boxes = form.AnswerBoxes();
    const auto options = form.AnswerOptions();
    for (std::size_t k = 0; k < kEditorAnswerCount; ++k) {
        boxes[k]->Text = k < question.answers.size() ? question.answers[k] : "";
        options[k]->Value = static_cast<int>(k) == question.right ? 1 : 0;
    }
    Preview(window);
}

// The questions of a folder without a question file: the sample's where it holds no test or
// the sample itself (its key), otherwise none, for the folder's questions are only pictures.
// True when they are none.
bool TakeQuestionsOfNoFile(EditorWindow& window) {
    window.Questions = SampleSet();
    if (!HoldsTest(window.host) || HoldsKey(window.storage, KeyOf(window.Questions))) {
        return false;
    }
    window.Questions = EmptySet();
    return true;
}

// Reads the class folder's question file, or takes the questions of a folder without one
// (`empty` tells when they are none). False, after a message, when there is a file that does
// not read: it is not replaced by another test unseen.
bool ReadQuestions(EditorWindow& window, bool& empty) {
    const std::string name(kQuestionFileName);
    std::string bytes;
    switch (
        ReadWhole(ResolveNoCase(window.host.DataDirectory(), name), bytes, kLargestQuestionFile)) {
        case FileStep::Missing:
            empty = TakeQuestionsOfNoFile(window);
            return true;
        case FileStep::Done:
            break;
        default:
            Warn(window, "Файл вопросов " + name +
                             " не прочитан: это не обычный файл, он "
                             "недоступен или слишком велик.");
            return false;
    }
    auto parsed = ParseQuestionFile(bytes);
    if (const auto* errors = std::get_if<QuestionFileErrors>(&parsed)) {
        Warn(window, "В файле вопросов " + name +
                         " есть ошибки; исправьте их, и редактор откроет его:\n" +
                         ErrorListText(*errors));
        return false;
    }
    window.Questions = std::move(std::get<QuestionSet>(parsed));
    return true;
}

bool OpenTest(EditorWindow& window) {
    bool empty = false;
    if (!ReadQuestions(window, empty)) {
        return false;
    }
    EditorForm& form = window.form;
    for (Question& question : window.Questions.questions) {
        question.answers.resize(kEditorAnswerCount);
    }
    const auto options = form.AnswerOptions();
    for (std::size_t k = 0; k < kEditorAnswerCount; ++k) {
        options[k]->Caption = std::string(AnswerLabel(window.Questions, static_cast<int>(k)));
    }
    form.List1.Items = ListLines(window.Questions);
    for (Control* control : {&form.Label5, &form.Text10, &form.Command2}) {
        control->Visible = false;
    }
    for (Control* control : form.EditingControls()) {
        control->Visible = true;
    }
    ChooseQuestion(window, 1);
    form.SetFocus(form.Text1);
    if (empty) {
        window.host.ShowMessage(NoQuestionFileNotice(window.host), Icon::Information,
                                std::string(kNoQuestionFileCaption));
    }
    return true;
}

std::string MistakesText(const QuestionFileErrors& errors) {
    std::string text;
    for (const QuestionFileError& error : errors) {
        text += "\n" + MistakeText(error);
    }
    return text;
}

}  // namespace

void Form2_Load(EditorWindow& window) {
    window.form.SetFocus(window.form.Text10);
}

void Text10_Change(EditorWindow& window) {
    window.form.Command2.Visible = true;
}

void Command2_Click(EditorWindow& window) {
    EditorForm& form = window.form;
    // A password file that does not read lets nobody in; the prompt stays for another try.
    if (!LoadPassword(window.storage, window.StoredPassword)) {
        form.Text10.Text.clear();
        Warn(window, window.storage.File.LastError());
        form.SetFocus(form.Text10);
        return;
    }
    if (!CheckPasswordBox(window.StoredPassword, form.Text10)) {
        Warn(window, "Пароль неверен");
        form.SetFocus(form.Text10);
        return;
    }
    if (!OpenTest(window)) {
        window.host.EndProgram();
    }
}

void List1_Click(EditorWindow& window) {
    if (!IsOpen(window)) {
        return;
    }
    const int number = window.form.List1.ListIndex + 1;
    if (number >= 1 && number <= static_cast<int>(window.Questions.questions.size())) {
        ChooseQuestion(window, number);
    } else {
        window.form.List1.ListIndex = window.QuestionNo - 1;  // the chosen one stays chosen
    }
}

void Text1_Change(EditorWindow& window) {
    if (!IsOpen(window)) {
        return;
    }
    Question& question = Chosen(window);
    question.text = window.form.Text1.Text;
    // The list is told its one changed line.
    std::vector<std::string> lines = window.form.List1.Items;
    lines[static_cast<std::size_t>(window.QuestionNo - 1)] = ListLine(window.QuestionNo, question);
    window.form.List1.Items = std::move(lines);
    Preview(window);
}

void AnswerChange(EditorWindow& window, std::size_t answer) {
    if (!IsOpen(window)) {
        return;
    }
    Chosen(window).answers[answer] = window.form.AnswerBoxes()[answer]->Text;
    Preview(window);
}

void OptionClick(EditorWindow& window, std::size_t answer) {
    if (!IsOpen(window)) {
        return;
    }
    Chosen(window).right = static_cast<int>(answer);
    const auto options = window.form.AnswerOptions();
    for (std::size_t k = 0; k < kEditorAnswerCount; ++k) {
        options[k]->Value = k == answer ? 1 : 0;
    }
    Preview(window);
}

void Command3_Click(EditorWindow& window) {
    if (!IsOpen(window)) {
        return;
    }
    Question& question = Chosen(window);
    const std::string name(Trimmed(
        window.host.AskText("Вопрос " + std::to_string(window.QuestionNo) +
                                ": имя файла рисунка (.png или .jpg), лежащего в папке класса " +
                                Utf8FromPath(window.host.DataDirectory()) + ":",
                            std::string(kPictureFileTitle), question.picture)));
    if (name.empty()) {
        return;
    }
    if (const std::optional<std::string> refusal = PictureRefusal(window, name)) {
        Warn(window, "Вопрос " + std::to_string(window.QuestionNo) + ": " + *refusal);
        return;
    }
    question.picture = name;
    Preview(window);
}

void Command4_Click(EditorWindow& window) {
    if (!IsOpen(window)) {
        return;
    }
    Chosen(window).picture.clear();
    Preview(window);
}

void Command1_Click(EditorWindow& window) {
    if (!IsOpen(window)) {
        return;
    }
    const QuestionSet set = Written(window.Questions);
    const QuestionFileErrors mistakes = CheckQuestionSet(set);
    if (!mistakes.empty()) {
        Warn(window, "Тест не сохранён:" + MistakesText(mistakes));
        return;
    }
    // The folder's test goes only once the teacher has agreed, knowing what it has.
    if (HoldsTest(window.host) && !window.host.AskYesNo(ReplaceTestQuestion(window.storage),
                                                        std::string(kReplaceTestCaption))) {
        return;
    }
    const std::filesystem::path folder = window.host.DataDirectory();
    const MakeTestOutcome outcome = MakeTest(folder, WriteQuestionFile(set), folder);
    if (!outcome.made) {
        Warn(window, outcome.message);
        return;
    }
    window.host.ShowMessage(outcome.message, Icon::Information, std::string(kSavedCaption));
}
