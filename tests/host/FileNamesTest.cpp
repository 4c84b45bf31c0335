/*
 * Checks the lookup of file names without regard to letter case, and the split between bare names
 * and paths. The lookup tests write entries through a ScriptedHost and compare the path found with
 * PathOf of the name as stored, so the spelling on disk is expected back and not the one asked
 * for. Two tests depend on what the file system can do and skip themselves where it can't.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/FileNames.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"

namespace {

TEST(FileNames, FindsANameWhateverItsLetterCase) {
    ScriptedHost host;
    host.WriteFile("code.dat", "");
    host.WriteFile("TS1.JPG", "");
    EXPECT_EQ(FindNoCase(host.dir, "CODE.DAT"), host.PathOf("code.dat"));
    EXPECT_EQ(FindNoCase(host.dir, "Code.Dat"), host.PathOf("code.dat"));
    EXPECT_EQ(FindNoCase(host.dir, "ts1.jpg"), host.PathOf("TS1.JPG"));
    EXPECT_EQ(FindNoCase(host.dir, "ts1.jpeg"), std::nullopt);
    // No entry has this name, so ResolveNoCase falls back to the path of the name as given, where
    // FindNoCase would yield nullopt.
    EXPECT_EQ(ResolveNoCase(host.dir, "Pro.DAT"), host.PathOf("Pro.DAT"));
}

TEST(FileNames, PrefersTheExactName) {
    ScriptedHost host;
    host.WriteFile("code.dat", "");
    host.WriteFile("CODE.DAT", "");
    // Where case is folded, the second write lands in the first file and there are no two names to
    // choose between.
    if (EntryNames(host.dir).size() == 1) {
        GTEST_SKIP() << "this file system does not tell names apart by letter case";
    }
    EXPECT_EQ(FindNoCase(host.dir, "CODE.DAT"), host.PathOf("CODE.DAT"));
    EXPECT_EQ(FindNoCase(host.dir, "code.dat"), host.PathOf("code.dat"));
}

TEST(FileNames, FoldsCyrillicLetters) {
    ScriptedHost host;
    host.WriteFile("ТЕСТ.DAT", "");
    EXPECT_EQ(FindNoCase(host.dir, "тест.dat"), host.PathOf("ТЕСТ.DAT"));
}

// A link in a data file's place is found, so that the caller sees it and refuses it, even when
// it points nowhere; whatever the system's own lookup of one name would say.
TEST(FileNames, FindsALinkThatPointsNowhere) {
    ScriptedHost host;
    std::error_code error;
    // The error_code overload reports a refusal instead of throwing, which lets the test skip.
    std::filesystem::create_symlink(host.PathOf("nowhere"), host.PathOf("CODE.DAT"), error);
    if (error) {
        GTEST_SKIP() << "no symbolic link could be made here: " << error.message();
    }
    EXPECT_EQ(FindNoCase(host.dir, "CODE.DAT"), host.PathOf("CODE.DAT"));
    EXPECT_EQ(FindNoCase(host.dir, "code.dat"), host.PathOf("CODE.DAT"));
    EXPECT_EQ(FindNoCase(host.dir, "TEST.NEW"), std::nullopt);
}

TEST(FileNames, TellsBareNamesFromPaths) {
    EXPECT_TRUE(IsBareName("CODE.DAT"));
    EXPECT_FALSE(IsBareName("../CODE.DAT"));
    EXPECT_FALSE(IsBareName("/usr/bin/xcalc"));
    EXPECT_FALSE(IsBareName("C:\\WINDOWS\\System32\\calc.exe"));
    EXPECT_FALSE(IsBareName(""));
    // This name has no separator in it, so looking for slashes alone would let it through.
    EXPECT_FALSE(IsBareName(".."));
}

TEST(ScriptedHostFiles, CountsNoFolderAsAFile) {
    ScriptedHost host;
    std::filesystem::create_directory(host.PathOf("CODE.DAT"));
    EXPECT_FALSE(host.FileExists("CODE.DAT"));
    host.WriteFile("ts1.jpg", "picture");
    EXPECT_TRUE(host.FileExists("TS1.JPG"));
}

}  // namespace
