// Checks a built sample folder before it is copied into a working folder: the ten question
// pictures as JPEG that fit the picture box unscaled, the ten-slot answer key, and nothing
// else (the whole folder is copied).
//
//   sample_check SAMPLE_FOLDER

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "storage/TestRecord.h"

namespace {

// The inside of the picture box is a little larger; the pictures leave it a margin.
constexpr int kMaxWidth = 600;
constexpr int kMaxHeight = 330;
constexpr std::uintmax_t kKeyBytes = 10 * SlotLength;

int problems = 0;

void Problem(const std::string& what) {
    std::fprintf(stderr, "sample_check: %s\n", what.c_str());
    ++problems;
}

void CheckPicture(const std::filesystem::path& path) {
    QImageReader reader(QString::fromStdString(path.string()));
    reader.setDecideFormatFromContent(true);
    if (reader.format() != "jpeg") {  // known only before the picture is read
        Problem(path.string() + " is not a JPEG picture");
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        Problem(path.string() + " cannot be read: " + reader.errorString().toStdString());
        return;
    }
    if (image.width() > kMaxWidth || image.height() > kMaxHeight) {
        Problem(path.string() + " is " + std::to_string(image.width()) + " x " +
                std::to_string(image.height()) + " pixels, more than the picture box shows");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SAMPLE_FOLDER\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::filesystem::path folder = argv[1];

    std::set<std::string> expected = {"CODE.DAT"};
    for (int n = 1; n <= 10; ++n) {
        expected.insert("ts" + std::to_string(n) + ".jpg");
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (expected.count(name) == 0) {
            Problem("the sample folder holds " + name + ", which does not belong to the sample");
        }
    }
    if (error) {
        Problem("cannot list " + folder.string() + ": " + error.message());
    }

    for (const std::string& name : expected) {
        const std::filesystem::path path = folder / name;
        if (!std::filesystem::is_regular_file(path)) {
            Problem(path.string() + " is missing");
        } else if (name == "CODE.DAT") {
            const auto bytes = std::filesystem::file_size(path);
            if (bytes != kKeyBytes) {
                Problem(path.string() + " has " + std::to_string(bytes) + " bytes, not " +
                        std::to_string(kKeyBytes));
            }
        } else {
            CheckPicture(path);
        }
    }
    return problems == 0 ? 0 : 1;
}
