/*
 * Writes the class folder's test for Moodle, to a file or to standard output. ExportTestAsAsked
 * finds the folder, chooses the format, has the whole test built and only then writes it. A
 * failure is reported on err and gives status 1 with an empty path; success gives status 0, with
 * the path only when a file was written.
 */
#include "window/ExportTestCommand.h"

#include <cctype>
#include <optional>
#include <ostream>
#include <system_error>
#include <variant>

#include "host/FileNames.h"
#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "maker/MoodleExport.h"
#include "storage/ClassFiles.h"

namespace {

// The case of the extension does not matter: TEST.GIFT gives Gift. Any other extension, or none,
// gives Xml.
MoodleFormat FormatOf(const std::filesystem::path& file) {
    std::string extension = Utf8FromPath(file.extension());
    for (char& c : extension) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which UTF-8 bytes above 0x7F become where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".gift" ? MoodleFormat::Gift : MoodleFormat::Xml;
}

// The pictures of a GIFT file beside it, but where they lie already: in the class folder.
std::optional<std::string> PutPicturesBeside(const std::filesystem::path& folder,
                                             const std::filesystem::path& target,
                                             const std::vector<TestFile>& pictures) {
    for (const TestFile& picture : pictures) {
        const std::filesystem::path beside = target.parent_path() / PathFromUtf8(picture.name);
        const std::optional<std::filesystem::path> kept = FindNoCase(folder, picture.name);
        std::error_code error;
        // With an error code given, a missing file beside the target yields false instead of an
        // exception, and the picture is then written.
        if (kept && std::filesystem::equivalent(beside, *kept, error)) {
            continue;
        }
        // The first failure ends the loop; pictures written before it are not removed here.
        if (std::optional<std::string> failure = WriteOutput(folder, beside, picture.bytes)) {
            return failure;
        }
    }
    return std::nullopt;
}

std::string Told(const TestForMoodle& test, const std::filesystem::path& target) {
    std::string told = "Тест (вопросов: " + std::to_string(test.questions) +
                       ") записан для Moodle в файл " + Utf8FromPath(target) + ".";
    if (test.besides.empty()) {
        return told;
    }
    told += " Рисунки вопросов лежат рядом с ним:";
    for (size_t i = 0; i < test.besides.size(); ++i) {
        told += (i == 0 ? " " : ", ") + test.besides[i].name;
    }
    return told +
           ". GIFT не переносит рисунки в Moodle: чтобы взять их туда, выгрузите тест в файл .xml.";
}

}  // namespace

std::filesystem::path DefaultTestExportFile(const std::filesystem::path& folder) {
    return folder / PathFromUtf8("Вопросы.xml");
}

ExportOutcome ExportTestAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                                std::ostream& out, std::ostream& err) {
    const std::optional<std::filesystem::path> folder =
        ClassFolderAsAsked(line, programFolder, err);
    if (!folder) {
        return {1, {}};
    }
    const bool standardOutput = line.file == kStandardOutputName;
    const std::filesystem::path target =
        line.file.empty() ? DefaultTestExportFile(*folder) : line.file;
    // Standard output has no extension to judge by and no folder to put pictures beside, so it is
    // always Xml.
    const MoodleFormat format = standardOutput ? MoodleFormat::Xml : FormatOf(target);
    const auto made = TestForMoodleOf(*folder, format);
    if (const auto* failure = std::get_if<std::string>(&made)) {
        err << "Тест не выгружен. " << *failure << (failure->ends_with('\n') ? "" : "\n");
        return {1, {}};
    }
    const TestForMoodle& test = std::get<TestForMoodle>(made);
    if (standardOutput) {
        out.write(test.file.data(), static_cast<std::streamsize>(test.file.size()));
        out.flush();
        // Checked after the flush, so that a failure to pass on buffered bytes is noticed too.
        if (!out) {
            err << "Не удалось вывести тест.\n";
            return {1, {}};
        }
        return {0, {}};
    }
    // The pictures go first: if one fails, the test file is not written and a file already at the
    // target is left as it was by this step.
    std::optional<std::string> failure = PutPicturesBeside(*folder, target, test.besides);
    if (!failure) {
        failure = WriteOutput(*folder, target, test.file);
    }
    if (failure) {
        // The failure may be an empty string; then nothing is printed and only the status tells of
        // it.
        err << *failure << (failure->empty() ? "" : "\n");
        return {1, {}};
    }
    out << Told(test, target) << "\n";
    return {0, target};
}

std::string TestNotOpenedMessage(const std::filesystem::path& written) {
    return "Тест записан в файл " + Utf8FromPath(written) +
           ", но открыть его не удалось: нет программы для таких файлов.";
}
