#include "storage/KeyCorrections.h"

#include <algorithm>
#include <chrono>

#include "host/FileNames.h"
#include "storage/ClassFiles.h"

namespace {

// The line of a test whose correction is taken away: its key id and this.
constexpr std::string_view kTakenAway = "-";
// How long a correction waits for another computer's at the same moment.
constexpr std::chrono::seconds kPatience{10};

constexpr std::string_view kHeader =
    "# Исправленные ключи тестов (classroom-test --remark): ключ теста, затем десять ответов.\n";

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t from = 0;;) {
        const size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos) {
            return fields;
        }
        from = tab + 1;
    }
}

}  // namespace

std::vector<KeyCorrection> DecodeKeyCorrections(std::string_view bytes) {
    std::vector<KeyCorrection> corrections;
    for (size_t from = 0; from < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', from), bytes.size());
        std::string_view line = bytes.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() == 2 && !fields[0].empty() && fields[1] == kTakenAway) {
            std::erase_if(corrections,
                          [&](const KeyCorrection& earlier) { return earlier.keyId == fields[0]; });
            continue;
        }
        if (line.starts_with("#") || fields.size() != kQuestionCount + 1 || fields[0].empty() ||
            std::any_of(fields.begin(), fields.end(),
                        [](std::string_view field) { return field.empty(); })) {
            continue;
        }
        KeyCorrection correction{std::string(fields[0]), {}};
        for (size_t q = 0; q < kQuestionCount; ++q) {
            correction.answers[q] = std::string(fields[q + 1]);
        }
        std::erase_if(corrections, [&](const KeyCorrection& earlier) {
            return earlier.keyId == correction.keyId;
        });
        corrections.push_back(std::move(correction));
    }
    return corrections;
}

std::string EncodeKeyCorrections(const std::vector<KeyCorrection>& corrections) {
    std::string bytes(kHeader);
    for (const KeyCorrection& correction : corrections) {
        bytes += correction.keyId;
        for (const std::string& answer : correction.answers) {
            bytes += "\t" + answer;
        }
        bytes += "\n";
    }
    return bytes;
}

std::optional<std::string> ReadKeyCorrections(const std::filesystem::path& folder,
                                              std::vector<KeyCorrection>& corrections) {
    corrections.clear();
    const std::string name(kKeyCorrectionsFileName);
    std::string bytes;
    const FileStep step = ReadWhole(ResolveNoCase(folder, name), bytes, kLargestCorrectionsFile);
    if (step == FileStep::Missing) {
        return std::nullopt;
    }
    if (step != FileStep::Done) {
        return FileMessage(step, name, true);
    }
    corrections = DecodeKeyCorrections(bytes);
    return std::nullopt;
}

std::optional<std::string> WriteKeyCorrection(
    const std::filesystem::path& folder, const std::string& keyId,
    const std::optional<std::array<std::string, kQuestionCount>>& answers) {
    std::vector<KeyCorrection> corrections;
    if (std::optional<std::string> unread = ReadKeyCorrections(folder, corrections)) {
        return unread;
    }
    // Appended under the file's lock, never read, changed and written back: two computers that
    // correct two tests at the same moment keep both. Each line begins with a line end of its
    // own, so that a line that a kill or a full disk cut short stays a line apart, left out.
    std::string line = "\n" + keyId;
    if (answers) {
        for (const std::string& answer : *answers) {
            line += "\t" + answer;
        }
    } else {
        line += "\t" + std::string(kTakenAway);
    }
    line += "\n";
    const std::string name(kKeyCorrectionsFileName);
    const std::filesystem::path path = ResolveNoCase(folder, name);
    if (LookAtEntry(path).kind == EntryFacts::Kind::Missing) {
        line = std::string(kHeader) + line.substr(1);
    }
    const FileStep step = AppendSynced(path, line, kPatience);
    if (step != FileStep::Done) {
        return FileMessage(step, name);
    }
    return std::nullopt;
}
