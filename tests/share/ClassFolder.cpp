/*
 * Prepares a class folder with pictures and a finished answer key, runs the class_copy program on
 * it in separate processes and reads back what they left. Start hands the test a child process to
 * manage, while Run and RunAsAnotherAccount return the result of a command. SlowWrites, TornWrite
 * and FailingCall build environments to pass to Start or Run. Copies are brought together through
 * files: each one announces itself beside a go file, WaitForReady counts the announcements, and
 * creating the go file lets them all continue.
 */
#include "tests/share/ClassFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "storage/AnswerKeyFile.h"
#include "storage/PasswordFile.h"
#include "storage/ProtocolFile.h"
#include "tests/support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// Serves as both the user id and the group id of the other account.
constexpr uid_t kNobody = 65534;

// Loads the password, starts the key, stores ten equal answers and finishes. A failed ASSERT
// leaves only this function, so the caller carries on with whatever was written.
void WriteKey(ScriptedHost& host, const std::string& answer) {
    Storage teacher(host);
    std::string password;
    ASSERT_TRUE(LoadPassword(teacher, password)) << teacher.File.LastError();
    ASSERT_TRUE(StartAnswerKey(teacher)) << teacher.File.LastError();
    for (int k = 1; k <= 10; ++k) {
        ASSERT_TRUE(StoreAnswer(teacher, answer)) << teacher.File.LastError();
    }
    FinishAnswerKey(teacher);
}

// On the share, a folder of its own for each test.
fs::path ClassFolderIn(const fs::path& temporary) {
    // A variable that is set but empty counts as not set, and the folder then lies inside the
    // temporary one.
    const char* share = std::getenv("CLASS_SHARE_DIR");
    if (share == nullptr || *share == '\0') {
        return temporary / "class";
    }
    // Borrows the unique name of the temporary folder: for a temporary folder named abc, the
    // folder on the share is class-abc.
    return fs::path(share) / ("class-" + temporary.filename().string());
}

}  // namespace

// Each member is made from the one before it, so the class has to declare base_, folder_ and
// class_ in this order.
ClassFolder::ClassFolder() : folder_(ClassFolderIn(base_.dir)), class_(folder_) {}

ClassFolder::~ClassFolder() {
    std::error_code error;
    // The folder may lie on the share, outside the temporary one, so it is removed here. The error
    // code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(folder_, error);
}

void ClassFolder::SetUp() {
    fs::create_directories(Folder());
    fs::create_directories(Control());
    // Open to everyone, so that a copy under another account can create and replace files here.
    fs::permissions(Folder(), fs::perms::all);
    class_.AddPictures();
    WriteKey(class_, "а");
    // The entry made an empty password file; the class folder starts without one.
    fs::remove(Folder() / "Pasw.DAT");
}

std::unique_ptr<Child> ClassFolder::Start(const std::vector<std::string>& args,
                                          const Environment& environment) {
    ChildSetup setup;
    setup.args = {CLASS_COPY};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    setup.environment = InheritedEnvironment();
    // Applied after the inherited variables, so a setting of the test wins over one of the same
    // name.
    for (const auto& [name, value] : environment) {
        setup.environment[name] = value;
    }
    setup.captureOutput = true;
    return std::make_unique<Child>(setup);
}

CommandResult ClassFolder::Run(const std::vector<std::string>& args,
                               const Environment& environment) {
    std::vector<std::string> command = {CLASS_COPY};
    command.insert(command.end(), args.begin(), args.end());
    Environment all = InheritedEnvironment();
    for (const auto& [name, value] : environment) {
        all[name] = value;
    }
    return RunCommand(command, all, 60s);
}

CommandResult ClassFolder::RunAsAnotherAccount(const std::vector<std::string>& args) {
    // Only root can switch to another account; otherwise the command runs under the current one.
    if (::geteuid() != 0) {
        return Run(args);
    }
    // The build folder may be closed to other accounts: the copy runs from beside the folder.
    const fs::path program = Control() / "class_copy";
    fs::copy_file(CLASS_COPY, program, fs::copy_options::overwrite_existing);
    // The other account has to pass through the temporary folder; the right to write there stays
    // with the owner.
    fs::permissions(base_.dir, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    const std::string id = std::to_string(kNobody);
    // Clearing the supplementary groups keeps the groups of root from granting access, and "--"
    // ends the options of setpriv itself.
    std::vector<std::string> command = {
        "setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--", program.string()};
    command.insert(command.end(), args.begin(), args.end());
    return RunCommand(command, InheritedEnvironment(), 60s);
}

Environment ClassFolder::SlowWrites(int milliseconds) {
    return {{"LD_PRELOAD", SLOW_WRITES},
            {"CLASS_WRITE_DELAY_MS", std::to_string(milliseconds)},
            // The sanitizer build's runtime need not come first.
            {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
}

Environment ClassFolder::TornWrite(std::uint64_t offset, const std::string& file) {
    // Taken for its preload entry, with no delay; the settings for the tear are added to it.
    Environment environment = SlowWrites(0);
    environment["CLASS_TEAR_AT"] = std::to_string(offset);
    environment["CLASS_TEAR_FILE"] = file;
    return environment;
}

// `setting` is the name of an environment variable and `file` its value, so the caller chooses
// which call is to fail.
Environment ClassFolder::FailingCall(const std::string& setting, const std::string& file) {
    Environment environment = SlowWrites(0);
    environment[setting] = file;
    return environment;
}

void ClassFolder::WaitForReady(const fs::path& go, int count) {
    // For a go file named GO this counts GO-123 and GO-124 but not GO itself, which lacks the
    // hyphen.
    const std::string prefix = go.filename().string() + "-";
    // Looks once a millisecond or a little slower, so it gives up after two minutes at the
    // earliest. The count starts afresh in each round.
    for (int waited = 0; waited < 120000; ++waited) {
        int ready = 0;
        for (const std::string& name : EntryNames(go.parent_path())) {
            ready += name.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        if (ready >= count) {
            return;
        }
        std::this_thread::sleep_for(1ms);
    }
    FAIL() << "the copies did not all get to " << go;
}

void ClassFolder::Touch(const fs::path& file) {
    std::ofstream out(file);
}

std::string ClassFolder::ReadFile(const fs::path& name) const {
    return class_.ReadFile(name.string());
}

void ClassFolder::WriteFile(const fs::path& name, const std::string& bytes) const {
    class_.WriteFile(name.string(), bytes);
}

std::map<std::string, std::string> ClassFolder::Snapshot() const {
    std::map<std::string, std::string> entries;
    for (const std::string& name : EntryNames(Folder())) {
        // Does not follow links, so a link is recorded by its target and not by the content behind
        // it. Entries that are neither files nor links are recorded by type alone and never
        // opened.
        const fs::file_status status = fs::symlink_status(Folder() / name);
        switch (status.type()) {
            case fs::file_type::regular:
                entries[name] = ReadFile(name);
                break;
            case fs::file_type::symlink:
                entries[name] = "(link to " + fs::read_symlink(Folder() / name).string() + ")";
                break;
            default:
                entries[name] = "(type " + std::to_string(static_cast<int>(status.type())) + ")";
        }
    }
    return entries;
}

TestRecord ClassFolder::ProtocolSlot(int k) {
    RecordFile file(Folder());
    TestRecord record;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
    // failure the record is still returned.
    EXPECT_TRUE(file.OpenSlots("Pro.DAT", RecordFile::Access::Read)) << file.LastError();
    EXPECT_TRUE(file.GetSlot(k, record)) << file.LastError();
    return record;
}

std::vector<std::string> ClassFolder::Listing() {
    Storage reader(class_);
    // Needed for the call only; the listing alone is returned.
    int16_t slotNo = 0;
    TextLines lines;
    EXPECT_TRUE(ListProtocol(reader, slotNo, lines)) << reader.File.LastError();
    return lines.Copy();
}

AnswerList ClassFolder::Answers() {
    Storage reader(class_);
    AnswerList answers;
    EXPECT_TRUE(ReadAnswerKey(reader, answers)) << reader.File.LastError();
    return answers;
}

// Writes the key through a host of its own, so the class folder stays untouched and the bytes can
// be compared with its CODE.DAT.
std::string ClassFolder::KeyOf(const std::string& answer) {
    ScriptedHost elsewhere;
    WriteKey(elsewhere, answer);
    return elsewhere.ReadFile("CODE.DAT");
}
