/*
 * Takes a whole exam through a class folder whose name is not valid UTF-8. The test writes an
 * answer key through Storage, sits all ten questions by sending clicks to the Window, reads the
 * result from the list and exports the protocol from the same folder. The later stages depend on
 * files that the earlier ones left there, so a path changed by text conversion on the way breaks
 * the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "export/ExportCommand.h"
#include "form/Window.h"
#include "storage/AnswerKeyFile.h"
#include "tests/support/ScriptedHost.h"
#include "window/Dispatch.h"

// A class folder whose name is not UTF-8 text: a share mounted with a Windows code page, an
// old archive. On Linux its name is the bytes it has, and the exam, the listing and the export
// work in it as in any other.

namespace {

#ifndef _WIN32

class Cp1251Folder : public testing::Test {
  protected:
    void SetUp() override {
        // "7А класс" in Windows-1251.
        folder = base.dir / std::filesystem::path(std::string("7\xC0 \xEA\xEB\xE0\xF1\xF1"));
        ASSERT_TRUE(std::filesystem::create_directory(folder));
    }
    ScriptedHost base;
    std::filesystem::path folder;
};

TEST_F(Cp1251Folder, TheExamTheListingAndTheExportWork) {
    ScriptedHost host(folder);
    host.AddPictures();
    Window window(host);
    Storage writer(host);
    ASSERT_TRUE(StartAnswerKey(writer)) << writer.File.LastError();
    for (int k = 1; k <= 10; ++k) {
        ASSERT_TRUE(StoreAnswer(writer, "а")) << writer.File.LastError();
    }
    FinishAnswerKey(writer);
    host.QueueOk("Иванов Петр");
    Dispatch(window, {EventKind::Load, "Form1"});
    for (int question = 1; question <= 10; ++question) {
        Dispatch(window, {EventKind::Click, "Command9"});
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5",
                                 "Command6", "Command7", "Command8"}) {
            // The captions are looked up anew for each question, so the right answer is found
            // whichever of the eight buttons carries it.
            if (window.form.Find(name)->Caption == "а") {
                Dispatch(window, {EventKind::Click, name});
                break;
            }
        }
    }
    Dispatch(window, {EventKind::Click, "Command10"});
    host.QueueCancel();
    Dispatch(window, {EventKind::Click, "Command11"});
    Dispatch(window, {EventKind::Click, "Command16"});
    ASSERT_EQ(window.form.List1.Items.size(), 3u);
    // rfind with position 0 tests for a prefix, so the rest of the row is left open.
    EXPECT_EQ(window.form.List1.Items[2].rfind("1.  Иванов Петр   Оценка-5    ", 0), 0u);
    // Each message must carry the caption of a result, so an error shown under another caption
    // during the exam fails the test.
    for (const auto& message : host.messages) {
        EXPECT_EQ(message.caption, "Результат тестирования") << message.text;
    }

    std::ostringstream out;
    std::ostringstream err;
    const ExportOutcome exported = ExportProtocol(folder, {}, out, err);
    EXPECT_EQ(exported.exitStatus, 0) << err.str();
    EXPECT_EQ(exported.writtenTo, DefaultExportFile(folder));
    EXPECT_TRUE(std::filesystem::is_regular_file(DefaultExportFile(folder)));
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(base.dir), {}),
              std::vector<std::filesystem::path>{folder})
        << "nothing written beside the folder";
}

#endif

}  // namespace
