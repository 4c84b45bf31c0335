/*
 * Builds a class's test from the teacher's question file: parses it, reads the teacher's pictures,
 * draws and encodes each question and writes the key. Everything is gathered in a NewTest in
 * memory and handed to PutTestInPlace only when no error was found. The outcome carries a message
 * for the teacher either way.
 */
#include "maker/MakeTest.h"

#include <optional>
#include <system_error>
#include <variant>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "maker/QuestionPicture.h"
#include "maker/TeacherPictures.h"
#include "storage/ClassFiles.h"
#include "storage/TestReplacement.h"

namespace {

std::string PictureName(int number) {
    return QuestionPictureName(number);
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A picture that the teacher put in the place of a drawn one, and asked to keep. The mark of a
// drawn picture stands in its first bytes, and only they are read.
bool IsTeachersOwn(const std::filesystem::path& folder, int number) {
    // A picture that is absent or can't be read counts as not the teacher's own, so a new one is
    // made in its place.
    const std::optional<std::filesystem::path> path = FindNoCase(folder, PictureName(number));
    std::string head;
    if (!path || ReadHead(*path, head, kDrawnMarkLength) != FileStep::Done) {
        return false;
    }
    return !IsDrawnPicture({head.begin(), head.end()});
}

// The braces evaluate their values from left to right, so the message is built from the errors
// before they are moved away.
MakeTestOutcome Failed(QuestionFileErrors errors) {
    return {
        false,
        "Тест не создан, в папке класса ничего не изменилось. Ошибки:\n" + ErrorListText(errors),
        std::move(errors)};
}

std::string Made(const std::filesystem::path& folder, const QuestionSet& set,
                 const std::vector<int>& kept) {
    std::string key;
    for (const Question& question : set.questions) {
        key += key.empty() ? "" : ", ";
        key += AnswerLabel(set, question.right);
    }
    // The names ts1.jpg … ts10.jpg are written out here, while the files themselves are named by
    // QuestionPictureName and counted by kQuestionCount; a change there needs one here.
    std::string message = "Тест создан в папке " + Utf8FromPath(folder) +
                          ": рисунки вопросов ts1.jpg … ts10.jpg, ключ CODE.DAT (правильные "
                          "ответы: " +
                          key + ") и файл вопросов " + std::string(kQuestionFileName) + ".";
    if (!set.skipped.empty()) {
        message += "\nНе взяты в тест вопросы тех видов, которых в нём быть не может:\n" +
                   ErrorListText(set.skipped);
        // Drops the last character of the list's text, as each line added below brings its own
        // line break in front.
        message.pop_back();
    }
    for (const int number : kept) {
        message += "\nРисунок " + PictureName(number) + " — ваш собственный, он оставлен как был.";
    }
    return message;
}

}  // namespace

MakeTestOutcome MakeTest(const std::filesystem::path& folder, std::string_view questionFile,
                         const std::filesystem::path& picturesFolder,
                         const MakeTestOptions& options) {
    const auto parsed = ParseQuestionFile(questionFile);
    if (std::holds_alternative<QuestionFileErrors>(parsed)) {
        return Failed(std::get<QuestionFileErrors>(parsed));
    }
    // A reference into `parsed`, which therefore has to live until the end of the function.
    const QuestionSet& set = std::get<QuestionSet>(parsed);
    QuestionFileErrors errors;
    const TeacherPictures pictures = ReadTeacherPictures(set, folder, picturesFolder, errors);

    NewTest test;
    std::vector<int> kept;
    for (int number = 1; number <= kQuestionCount; ++number) {
        const auto& picture = pictures.fitted[static_cast<size_t>(number - 1)];
        // Drawn even when the teacher's own picture will be kept, so a question that can't be
        // drawn is reported in both cases. A string in the result is the error message, passed on
        // with 0 for its line.
        const auto drawn = DrawQuestion(set, number, picture ? &*picture : nullptr);
        if (std::holds_alternative<std::string>(drawn)) {
            errors.push_back({0, std::get<std::string>(drawn)});
        } else if (options.keepPictures && IsTeachersOwn(folder, number)) {
            // Nothing is added to test.files for this number, so the new test brings no picture to
            // put over the teacher's. The answer below is still set, because the key needs one for
            // each question.
            kept.push_back(number);
        } else {
            test.files.push_back(
                {PictureName(number), Bytes(EncodeJpeg(std::get<DrawnQuestion>(drawn).image))});
        }
        const Question& question = set.questions[static_cast<size_t>(number - 1)];
        test.answers[static_cast<size_t>(number - 1)] = AnswerLabel(set, question.right);
    }
    // Errors from the teacher's pictures and from drawing are reported together, so they can be
    // mended in one go.
    if (!errors.empty()) {
        return Failed(std::move(errors));
    }
    test.files.insert(test.files.end(), pictures.copies.begin(), pictures.copies.end());
    // The question file goes in byte for byte as it was given, not rebuilt from the parsed set.
    test.files.push_back({std::string(kQuestionFileName), std::string(questionFile)});

    // An empty observer stands in when the caller gave none, so PutTestInPlace has something to
    // call.
    const StepObserver observe = options.afterStep ? options.afterStep : [](std::string_view) {};
    if (const std::optional<std::string> failure = PutTestInPlace(folder, test, observe)) {
        return {false, "Тест не создан. " + *failure, {}};
    }
    return {true, Made(folder, set, kept), {}};
}

MakeTestOutcome MakeTestFromFile(const std::filesystem::path& folder,
                                 const std::filesystem::path& questionPath,
                                 const MakeTestOptions& options) {
    std::string bytes;
    // The limit is in bytes, and the shift by 20 in the message turns it into megabytes: 1048576
    // >> 20 is 1.
    if (ReadWhole(questionPath, bytes, kLargestQuestionFile) != FileStep::Done) {
        return {false,
                "Тест не создан: не удалось прочитать файл вопросов " + Utf8FromPath(questionPath) +
                    " (или он больше " + std::to_string(kLargestQuestionFile >> 20) +
                    " МБ, а такого файла вопросов не бывает).",
                {}};
    }
    std::error_code error;
    // A bare file name has an empty parent, so the path is made absolute to find the folder where
    // the pictures lie. With the error code a failure does not throw but gives an empty path.
    const std::filesystem::path absolute = std::filesystem::absolute(questionPath, error);
    return MakeTest(folder, bytes, absolute.parent_path(), options);
}
