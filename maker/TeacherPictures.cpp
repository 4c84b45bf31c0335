/*
 * Reads the pictures that the questions name, shrinks each to its drawn size and turns those that
 * cannot be taken into mistakes for the teacher. ReadTeacherPictures goes through the questions in
 * order and keeps a map with one PictureFile for each path, which later questions naming the same
 * file reuse. ReadPictureFile fills an entry and records either the fitted picture or the kind of
 * refusal, which Refusal puts into words. The contents of files are collected for copying only
 * when the pictures lie outside the class folder.
 */
#include "maker/TeacherPictures.h"

#include <map>
#include <string>
#include <system_error>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "maker/MakeTest.h"
#include "storage/ClassFiles.h"

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

// A teacher's picture may not take the name of a file that the program itself keeps there.
bool IsProgramFileName(std::string_view name) {
    // Compared without regard to letter case, so another spelling of a kept name is caught as
    // well.
    for (const std::string& kept : KeptFileNames()) {
        if (SameNameNoCase(std::string(name), kept)) {
            return true;
        }
    }
    return false;
}

// What became of one file of pictures: taken, or why not.
struct PictureFile {
    // Taken is the default, so every path that refuses a file must set another kind.
    enum class Kind { Taken, Missing, TooLarge, TooManyPixels, NotAPicture } kind = Kind::Taken;
    std::uint64_t bytes = 0;  // the file's size, when too large
    PictureSize size;         // the picture's, when it has too many pixels
    std::optional<RgbImage> fitted;
    std::string contents;  // the file's bytes, while they are to be copied
    // When refused: the questions that name it, and their one mistake in the list.
    std::string name;  // as the first of them names it
    std::vector<int> questions;
    // An index into the caller's list of mistakes, so that list may only grow at its end while the
    // questions are gone through.
    size_t mistake = 0;
};

PictureFile ReadPictureFile(const std::filesystem::path& path, bool keepBytes) {
    PictureFile file;
    std::string bytes;
    // The checks run from cheap to costly: the file's size while reading, then the size in the
    // header, and only then the decoding, which needs three bytes for each pixel.
    const FileStep read = ReadWhole(path, bytes, kLargestPictureFile);
    if (read != FileStep::Done) {
        file.kind =
            read == FileStep::TooLarge ? PictureFile::Kind::TooLarge : PictureFile::Kind::Missing;
        std::error_code error;
        file.bytes = read == FileStep::TooLarge ? std::filesystem::file_size(path, error) : 0;
        return file;
    }
    const std::optional<PictureSize> size = ReadPictureSize(bytes);
    // Widened before multiplying, because 50,000 × 50,000 = 2,500,000,000 does not fit in a 32-bit
    // int.
    if (size && static_cast<long long>(size->width) * size->height > kLargestPicturePixels) {
        file.kind = PictureFile::Kind::TooManyPixels;
        file.size = *size;
        return file;
    }
    // An unreadable header and a failed decoding both end as NotAPicture.
    const std::optional<RgbImage> picture = size ? DecodePicture(bytes) : std::nullopt;
    if (!picture) {
        file.kind = PictureFile::Kind::NotAPicture;
        return file;
    }
    // The full picture is freed on return. One of 8000 × 6000 takes 144 MB decoded, so keeping
    // those of several questions would be costly.
    file.fitted = FittedPicture(*picture);
    if (keepBytes) {
        file.contents = std::move(bytes);
    }
    return file;
}

// "вопроса 3", "вопросов 1, 2 и 3".
std::string QuestionsText(const std::vector<int>& numbers) {
    std::string text = numbers.size() == 1 ? "вопроса " : "вопросов ";
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The separator goes before each number but the first: for 1, 2, 3 it is nothing, then ",
        // ", then " и ".
        text += i == 0 ? "" : i + 1 == numbers.size() ? " и " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

// Why the picture of the questions that name the file is not taken, after "рисунок «…» ".
std::string Refusal(const PictureFile& file, const std::filesystem::path& folder) {
    const std::string question = QuestionsText(file.questions);
    switch (file.kind) {
        case PictureFile::Kind::Missing:
            return "не найден в папке " + Utf8FromPath(folder) + ", рядом с файлом вопросов.";
        case PictureFile::Kind::TooLarge:
            // The size is rounded up to whole megabytes: a file one byte over 32 MB is reported as
            // 33, not as 32 beside a limit of 32.
            return question + " слишком велик: файл занимает " +
                   std::to_string((file.bytes + kMegabyte - 1) / kMegabyte) +
                   " МБ, а рисунок вопроса может занимать не больше " +
                   std::to_string(kLargestPictureFile / kMegabyte) +
                   " МБ. Уменьшите его в графическом редакторе или сохраните как JPEG.";
        case PictureFile::Kind::TooManyPixels:
            return question + " слишком велик: в нём " + std::to_string(file.size.width) + " × " +
                   std::to_string(file.size.height) +
                   " пикселей, а в рисунке вопроса может быть не больше " +
                   std::to_string(kLargestPicturePixels / 1'000'000) +
                   " млн пикселей (например, 8000 × 6000). Уменьшите его в графическом редакторе.";
        case PictureFile::Kind::NotAPicture:
            return "не читается: ожидался рисунок PNG или JPEG.";
        // Callers ask only about refused files; this case is here so that the switch covers every
        // kind.
        case PictureFile::Kind::Taken:
            break;
    }
    return {};
}

}  // namespace

TeacherPictures ReadTeacherPictures(const QuestionSet& set, const std::filesystem::path& folder,
                                    const std::filesystem::path& picturesFolder,
                                    QuestionFileErrors& errors) {
    TeacherPictures pictures;
    std::error_code error;
    // When the folders cannot be compared, `equivalent` gives false, so they count as different
    // and the files are kept for copying.
    const bool elsewhere = !std::filesystem::equivalent(folder, picturesFolder, error);
    std::map<std::filesystem::path, PictureFile> files;  // by the file found, each read once
    for (size_t i = 0; i < set.questions.size(); ++i) {
        const Question& question = set.questions[i];
        // Added before any `continue`, so that fitted[i] belongs to questions[i] even when the
        // question has no picture or a refused one.
        pictures.fitted.emplace_back();
        if (question.picture.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& what) {
            errors.push_back({question.pictureLine, "рисунок «" + question.picture + "» " + what});
        };
        // Checked before the map is used, so each question with such a name gets a mistake of its
        // own.
        if (IsProgramFileName(question.picture)) {
            fail("назван так же, как файл самой программы: переименуйте его.");
            continue;
        }
        const std::optional<std::filesystem::path> path =
            FindNoCase(picturesFolder, question.picture);
        // The key is the path found, not the name as written, so two spellings that lead to one
        // file share an entry. A file that is not found is entered under the name as the question
        // gives it.
        auto [found, first] =
            files.try_emplace(path.value_or(picturesFolder / PathFromUtf8(question.picture)));
        PictureFile& file = found->second;
        if (first) {
            if (path) {
                file = ReadPictureFile(*path, elsewhere);
            } else {
                file.kind = PictureFile::Kind::Missing;
            }
        }
        if (file.kind != PictureFile::Kind::Taken) {
            // A file that several questions name is one mistake, on the first one's line.
            file.questions.push_back(static_cast<int>(i + 1));
            if (first) {
                file.name = question.picture;
                // Taken before `fail` adds the mistake, so it is that mistake's index. The message
                // added is only a placeholder, rewritten just below.
                file.mistake = errors.size();
                fail("");
            }
            // Written anew for each further question, so that the one message names them all: a
            // file too large for questions 2 and 5 first says "вопроса 2", then "вопросов 2 и 5".
            errors[file.mistake].message =
                "рисунок «" + file.name + "» " + Refusal(file, picturesFolder);
            continue;
        }
        pictures.fitted.back() = file.fitted;
        // The bytes are moved out, so this may happen only once for a file; `first` sees to that,
        // and later questions need only the fitted picture.
        if (first && elsewhere) {
            pictures.copies.push_back({question.picture, std::move(file.contents)});
        }
    }
    return pictures;
}
