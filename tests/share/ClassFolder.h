#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/Storage.h"
#include "tests/e2e/Processes.h"
#include "tests/support/ScriptedHost.h"

// A class folder that copies of the program share, each copy a process of its own
// (class_copy), and a control folder for what the test and the copies tell each other. The
// class folder holds the ten pictures and a key of ten "а", and every account may write it.
// It is made in a temporary folder, or in $CLASS_SHARE_DIR when that names a folder on a
// mounted network share.
class ClassFolder : public testing::Test {
  protected:
    ClassFolder();
    ~ClassFolder() override;
    void SetUp() override;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path Control() const { return base_.dir / "control"; }

    // A copy started with these arguments, its output captured; `environment` is added to
    // this process's.
    std::unique_ptr<Child> Start(const std::vector<std::string>& args,
                                 const Environment& environment);
    // A copy run to its end under this account.
    CommandResult Run(const std::vector<std::string>& args, const Environment& environment = {});
    // A copy run to its end under an unprivileged account of its own when this process may
    // switch to one (as root), otherwise under this account.
    CommandResult RunAsAnotherAccount(const std::vector<std::string>& args);
    // Every write of the copy waits this long first, like a write to a busy share.
    static Environment SlowWrites(int milliseconds);
    // The copy's first write to `file` across `offset` stops there and the share is gone for
    // a moment.
    static Environment TornWrite(std::uint64_t offset, const std::string& file = "Pro.DAT");
    // The copy's first call that `setting` names on `file` fails: CLASS_FAIL_SYNC (its sync)
    // or CLASS_FAIL_CLOSE (its close after a write).
    static Environment FailingCall(const std::string& setting, const std::string& file);

    // Waits until `count` copies have said that they are ready to go on at `go`.
    void WaitForReady(const std::filesystem::path& go, int count);
    static void Touch(const std::filesystem::path& file);

    std::string ReadFile(const std::filesystem::path& name) const;
    void WriteFile(const std::filesystem::path& name, const std::string& bytes) const;
    // Every entry of the class folder: a regular file's bytes, or what else stands there.
    std::map<std::string, std::string> Snapshot() const;

    TestRecord ProtocolSlot(int k);
    std::vector<std::string> Listing();
    AnswerList Answers();
    // CODE.DAT as an entry of ten `answer` writes it in a folder without a password file.
    static std::string KeyOf(const std::string& answer);

  private:
    ScriptedHost base_;
    std::filesystem::path folder_;
    ScriptedHost class_;
};
