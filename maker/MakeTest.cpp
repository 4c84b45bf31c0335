#include "maker/MakeTest.h"

#include <optional>
#include <system_error>
#include <variant>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "maker/QuestionPicture.h"
#include "storage/ClassFiles.h"
#include "storage/TestReplacement.h"

namespace {

// Far more than a question file of a test or a teacher's picture needs.
constexpr std::uint64_t kQuestionFileLimit = std::uint64_t{1} << 20;
constexpr std::uint64_t kPictureFileLimit = std::uint64_t{32} << 20;

std::string PictureName(int number) {
    return QuestionPictureName(number);
}

// The whole of the regular file at `path`, when there is one and it is not over `limit`.
std::optional<std::string> ReadIfThere(const std::optional<std::filesystem::path>& path,
                                       std::uint64_t limit) {
    std::string bytes;
    if (!path || ReadWhole(*path, bytes, limit) != FileStep::Done) {
        return std::nullopt;
    }
    return bytes;
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A teacher's picture may not take the name of a file that the program itself keeps there.
bool IsProgramFileName(std::string_view name) {
    for (const std::string& kept : KeptFileNames()) {
        if (SameNameNoCase(std::string(name), kept)) {
            return true;
        }
    }
    return false;
}

struct Pictures {
    std::vector<std::optional<RgbImage>> decoded;  // one per question
    std::vector<TestFile> copies;                  // the pictures to keep in the class folder
};

// The teacher's pictures that the questions name, read from beside the question file.
Pictures ReadTeacherPictures(const QuestionSet& set, const std::filesystem::path& folder,
                             const std::filesystem::path& picturesFolder,
                             QuestionFileErrors& errors) {
    Pictures pictures;
    std::error_code error;
    const bool elsewhere = !std::filesystem::equivalent(folder, picturesFolder, error);
    for (const Question& question : set.questions) {
        pictures.decoded.emplace_back();
        if (question.picture.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& what) {
            errors.push_back({question.pictureLine, "рисунок «" + question.picture + "» " + what});
        };
        if (IsProgramFileName(question.picture)) {
            fail("назван так же, как файл самой программы: переименуйте его.");
            continue;
        }
        const std::optional<std::filesystem::path> path =
            FindNoCase(picturesFolder, question.picture);
        const std::optional<std::string> bytes = ReadIfThere(path, kPictureFileLimit);
        if (!bytes) {
            fail("не найден в папке " + Utf8FromPath(picturesFolder) +
                 ", рядом с файлом вопросов.");
            continue;
        }
        pictures.decoded.back() = DecodePicture({bytes->begin(), bytes->end()});
        if (!pictures.decoded.back()) {
            fail("не читается: ожидался рисунок PNG или JPEG.");
        } else if (elsewhere) {
            pictures.copies.push_back({question.picture, *bytes});
        }
    }
    return pictures;
}

// A picture that the teacher put in the place of a drawn one, and asked to keep.
bool IsTeachersOwn(const std::filesystem::path& folder, int number) {
    const std::optional<std::filesystem::path> path = FindNoCase(folder, PictureName(number));
    const std::optional<std::string> bytes = ReadIfThere(path, kPictureFileLimit);
    return bytes && !IsDrawnPicture({bytes->begin(), bytes->end()});
}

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
    std::string message = "Тест создан в папке " + Utf8FromPath(folder) +
                          ": рисунки вопросов ts1.jpg … ts10.jpg, ключ CODE.DAT (правильные "
                          "ответы: " +
                          key + ") и файл вопросов " + std::string(kQuestionFileName) + ".";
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
    const QuestionSet& set = std::get<QuestionSet>(parsed);
    QuestionFileErrors errors;
    const Pictures pictures = ReadTeacherPictures(set, folder, picturesFolder, errors);

    NewTest test;
    std::vector<int> kept;
    for (int number = 1; number <= kQuestionCount; ++number) {
        const auto& picture = pictures.decoded[static_cast<size_t>(number - 1)];
        const auto drawn = DrawQuestion(set, number, picture ? &*picture : nullptr);
        if (std::holds_alternative<std::string>(drawn)) {
            errors.push_back({0, std::get<std::string>(drawn)});
        } else if (options.keepPictures && IsTeachersOwn(folder, number)) {
            kept.push_back(number);
        } else {
            test.files.push_back(
                {PictureName(number), Bytes(EncodeJpeg(std::get<DrawnQuestion>(drawn).image))});
        }
        const Question& question = set.questions[static_cast<size_t>(number - 1)];
        test.answers[static_cast<size_t>(number - 1)] = AnswerLabel(set, question.right);
    }
    if (!errors.empty()) {
        return Failed(std::move(errors));
    }
    test.files.insert(test.files.end(), pictures.copies.begin(), pictures.copies.end());
    test.files.push_back({std::string(kQuestionFileName), std::string(questionFile)});

    const StepObserver observe = options.afterStep ? options.afterStep : [](std::string_view) {};
    if (const std::optional<std::string> failure = PutTestInPlace(folder, test, observe)) {
        return {false, "Тест не создан. " + *failure, {}};
    }
    return {true, Made(folder, set, kept), {}};
}

MakeTestOutcome MakeTestFromFile(const std::filesystem::path& folder,
                                 const std::filesystem::path& questionPath,
                                 const MakeTestOptions& options) {
    const std::optional<std::string> bytes = ReadIfThere(questionPath, kQuestionFileLimit);
    if (!bytes) {
        return {false,
                "Тест не создан: не удалось прочитать файл вопросов " + Utf8FromPath(questionPath) +
                    ".",
                {}};
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(questionPath, error);
    return MakeTest(folder, *bytes, absolute.parent_path(), options);
}
