/*
 * Finds the class folder to work in and, for the user's own folder, fills it from the bundled
 * sample when it is absent or empty. ReadyUserFolder joins the steps: the environment gives the
 * folder, the program's location gives the sample, and PrepareUserFolder decides whether to copy.
 * EnterClassFolder then makes the result the current folder, while ClassFolderAsAsked only returns
 * a path. Failures travel as error codes inside and become Russian sentences at the outer
 * functions.
 */
#include "host/UserFolder.h"

#include <cstdlib>
#include <ostream>

#include "host/FileNames.h"
#include "host/Utf8Path.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSampleMark = "ts1.jpg";
constexpr std::string_view kNoSampleReason =
    "рядом с программой нет примера теста (ts1.jpg … ts10.jpg и CODE.DAT).";

// The sample test's own files: the answer key and the ten pictures, whatever their case. A
// portable copy keeps them beside the program, and beside what else the teacher put there.
bool IsSampleFile(const fs::path& file) {
    std::string name = Utf8FromPath(file.filename());
    for (char& c : name) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    if (name == "code.dat") {
        return true;
    }
    for (int question = 1; question <= 10; ++question) {
        if (name == "ts" + std::to_string(question) + ".jpg") {
            return true;
        }
    }
    return false;
}

// The first picture alone stands for the whole sample; the key and the other pictures are not
// looked for here.
bool HoldsSample(const fs::path& folder) {
    std::error_code error;
    const std::optional<fs::path> mark = FindNoCase(folder, std::string(kSampleMark));
    return mark && fs::is_regular_file(*mark, error);
}

// False has two meanings, told apart by `error`: set, the folder could not be examined; clear,
// something is there that must be kept.
bool IsEmptyOrAbsent(const fs::path& folder, std::error_code& error) {
    if (!fs::exists(folder, error)) {
        // exists() also returns false when the query itself fails, and that must not pass for an
        // absent folder.
        return !error;
    }
    return fs::is_directory(folder, error) && fs::is_empty(folder, error);
}

// Copies the sample's files into a fresh folder beside `folder`, then puts it in its place.
bool LayOut(const fs::path& folder, const fs::path& sample, std::error_code& error) {
    // A sibling of the target, as "class.partial" beside "class", so the final rename stays within
    // one parent folder and need not copy data.
    fs::path partial = folder;
    partial += ".partial";
    // Clears what an interrupted earlier run may have left; otherwise create_directories would
    // return false for the existing folder and the layout would fail.
    fs::remove_all(partial, error);
    if (error || !fs::create_directories(partial, error)) {
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(sample, error)) {
        // The name is tested first, so other files in a portable copy's folder are passed over. An
        // error from the type test skips the copy and is caught by the check after it.
        if (IsSampleFile(entry.path()) && entry.is_regular_file(error) &&
            !fs::copy_file(entry.path(), partial / entry.path().filename(), error)) {
            return false;
        }
        if (error) {
            return false;
        }
    }
    // When the sample folder cannot be opened, the iterator equals the end and the loop body never
    // runs; only this check notices it.
    if (error) {
        return false;
    }
    // An empty folder of that name gives way; rename does not replace one everywhere.
    fs::remove(folder, error);
    if (error) {
        return false;
    }
    fs::rename(partial, folder, error);
    return !error;
}

// Why a folder could not be made ready or entered, in the words of the program's boxes.
std::string Reason(const std::error_code& error) {
    // Comparing with std::errc goes through the portable error conditions, so the system's own
    // codes match here on both platforms.
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return "нет прав на запись.";
    }
    if (error == std::errc::no_space_on_device) {
        return "на диске нет места.";
    }
    if (error == std::errc::read_only_file_system) {
        return "диск защищён от записи.";
    }
    if (error == std::errc::not_a_directory || error == std::errc::file_exists) {
        return "на месте папки лежит файл.";
    }
    if (error == std::errc::no_such_file_or_directory) {
        return "папка не найдена.";
    }
    return "ошибка системы " + std::to_string(error.value()) + ".";
}

}  // namespace

VariableLookup ProcessVariables() {
    return [](std::string_view name) -> std::optional<fs::path> {
#ifdef _WIN32
        // Widens character by character, which is right for ASCII variable names such as APPDATA.
        const std::wstring wide(name.begin(), name.end());
        const wchar_t* value = _wgetenv(wide.c_str());
#else
        const char* value = std::getenv(std::string(name).c_str());
#endif
        if (value == nullptr || value[0] == 0) {
            return std::nullopt;
        }
        return fs::path(value);
    };
}

std::optional<fs::path> UserClassFolder(const VariableLookup& environment) {
    const fs::path ours = fs::path("classroom-test") / "class";
#ifdef _WIN32
    const auto base = environment("APPDATA");
    if (base && base->is_absolute()) {
        return *base / ours;
    }
#else
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules ask.
    const auto data = environment("XDG_DATA_HOME");
    if (data && data->is_absolute()) {
        return *data / ours;
    }
    const auto home = environment("HOME");
    if (home && home->is_absolute()) {
        return *home / ".local" / "share" / ours;
    }
#endif
    return std::nullopt;
}

std::optional<fs::path> BundledSample(const fs::path& programFolder) {
    const fs::path candidates[] = {
        programFolder / ".." / "share" / "classroom-test" / "sample",
        programFolder / "sample",
        programFolder / ".." / "sample",
        programFolder,
    };
    // The order decides: the program's own folder comes last, so a separate sample folder wins
    // over pictures lying beside the program. With the program in /usr/bin, the first candidate
    // becomes /usr/share/classroom-test/sample.
    for (const fs::path& candidate : candidates) {
        // Taken apart by name: the program's folder is where the program really lies.
        const fs::path normal = candidate.lexically_normal();
        if (HoldsSample(normal)) {
            return normal;
        }
    }
    return std::nullopt;
}

FolderState PrepareUserFolder(const fs::path& folder, const std::optional<fs::path>& sample,
                              std::error_code& error) {
    error.clear();
    if (!IsEmptyOrAbsent(folder, error)) {
        return error ? FolderState::Failed : FolderState::Kept;
    }
    // Reached only when there is something to lay out, so a folder already in use opens even if
    // the sample is gone.
    if (!sample) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return FolderState::Failed;
    }
    return LayOut(folder, *sample, error) ? FolderState::LaidOut : FolderState::Failed;
}

std::optional<fs::path> ReadyUserFolder(const VariableLookup& environment,
                                        const fs::path& programFolder, std::string& failure) {
    const std::optional<fs::path> folder = UserClassFolder(environment);
    if (!folder) {
        failure = "Не удалось найти папку данных пользователя.";
        return std::nullopt;
    }
    std::error_code error;
    const std::optional<fs::path> sample = BundledSample(programFolder);
    if (PrepareUserFolder(*folder, sample, error) == FolderState::Failed) {
        // Without a sample the error code would read as a missing folder, so the text names the
        // missing sample files instead.
        failure = "Не удалось подготовить папку класса " + Utf8FromPath(*folder) + ": " +
                  (sample ? Reason(error) : std::string(kNoSampleReason));
        return std::nullopt;
    }
    return folder;
}

std::string NoClassFolderMessage(const std::string& folder) {
    return "Папка класса " + folder +
           " не найдена. Если она на сетевом диске, проверьте, что диск подключён; если папка "
           "указана в команде запуска или в ярлыке, проверьте её имя. Затем запустите программу "
           "снова.";
}

bool EnterClassFolder(const CommandLine& line, const fs::path& programFolder,
                      std::string& failure) {
    fs::path folder = line.folder;
    // The user's own folder takes precedence over a folder given on the same command line.
    if (line.userFolder) {
        const std::optional<fs::path> ready =
            ReadyUserFolder(ProcessVariables(), programFolder, failure);
        if (!ready) {
            return false;
        }
        folder = *ready;
    }
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    // The error code is not consulted: a plain file or a folder that cannot be examined gets the
    // same message as an absent one.
    if (!fs::is_directory(folder, error)) {
        failure = NoClassFolderMessage(Utf8FromPath(folder));
        return false;
    }
    // The current folder belongs to the whole process, so relative file names used afterwards
    // resolve in the class folder.
    fs::current_path(folder, error);
    if (error) {
        failure = "Не удалось открыть папку класса " + Utf8FromPath(folder) + ": " + Reason(error);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> ClassFolderAsAsked(const CommandLine& line,
                                                        const std::filesystem::path& programFolder,
                                                        std::ostream& err) {
    if (line.userFolder) {
        std::string failure;
        const std::optional<std::filesystem::path> ready =
            ReadyUserFolder(ProcessVariables(), programFolder, failure);
        if (!ready) {
            err << failure << "\n";
        }
        return ready;
    }
    // A folder given by name is returned unchecked, and the current folder of the process is left
    // alone.
    return line.folder.empty() ? std::filesystem::current_path() : line.folder;
}
