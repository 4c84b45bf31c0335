#include <gtest/gtest.h>

#include <set>

#include "host/CommandLine.h"

namespace {

struct LanguageCase {
    const char* name;
    const char* locale;
    Language language;
};

class LanguageOfTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageOfTest, IsRussianOnlyUnderARussianLocale) {
    EXPECT_EQ(LanguageOf(GetParam().locale), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageOfTest,
                         testing::Values(LanguageCase{"Posix", "ru_RU.UTF-8", Language::Russian},
                                         LanguageCase{"Ukraine", "ru_UA", Language::Russian},
                                         LanguageCase{"Windows", "ru-RU", Language::Russian},
                                         LanguageCase{"Bare", "ru", Language::Russian},
                                         LanguageCase{"C", "C", Language::English},
                                         LanguageCase{"Empty", "", Language::English},
                                         LanguageCase{"Ukrainian", "uk_UA.UTF-8",
                                                      Language::English},
                                         LanguageCase{"Rundi", "run_BI", Language::English}),
                         [](const auto& info) { return info.param.name; });

TEST(CommandLine, OptionsHaveOneNameEachAndHelpInBothLanguages) {
    std::set<std::string_view> names;
    for (const OptionSpec& option : Options()) {
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        if (!option.letter.empty()) {
            EXPECT_TRUE(names.insert(option.letter).second) << option.letter;
        }
        EXPECT_FALSE(option.help.russian.empty()) << option.name;
        EXPECT_FALSE(option.help.english.empty()) << option.name;
        EXPECT_EQ(&Option(option.id), &option);
    }
}

TEST(CommandLine, HelpOfTheUserFolderSaysWhereItIs) {
    const OptionSpec& option = Option(OptionId::UserFolder);
    for (const Language language : {Language::Russian, Language::English}) {
        const std::string help =
            HelpText(option, language, "/home/t/.local/share/classroom-test/class");
        EXPECT_NE(help.find("/home/t/.local/share/classroom-test/class"), std::string::npos);
        EXPECT_EQ(help.find("{folder}"), std::string::npos);
        EXPECT_NE(help.find("ts1.jpg"), std::string::npos);
    }
    EXPECT_EQ(WithName(kNoSuchFolder.In(Language::English), "/x"), "No such folder: /x");
}

}  // namespace
