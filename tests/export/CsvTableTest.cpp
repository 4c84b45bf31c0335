/*
 * Checks how CsvField turns one text into one field of a table. The expected fields show the rules
 * working together: an apostrophe goes before a text that a spreadsheet could take for a formula,
 * control characters other than tab, CR and LF become spaces, and a field with a separator, quote,
 * tab or line break is wrapped in quotes with its inner quotes doubled.
 */
#include "export/CsvTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct FieldCase {
    const char* name;
    // A std::string and not a const char*, since one case starts with a NUL, which would end a C
    // string at once; the s suffix on that literal keeps its full length.
    std::string text;
    std::string field;
};

void PrintTo(const FieldCase& row, std::ostream* out) {
    *out << row.name;
}

class CsvFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, IsSafeInAnySpreadsheet) {
    EXPECT_EQ(CsvField(GetParam().text), GetParam().field);
}

// In ControlsAndSpacesBeforeAFormula the two controls become spaces, which makes four spaces
// before the minus. The sign still counts as the first character behind them, so the apostrophe
// goes in front of all four.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvFieldTest,
    testing::Values(FieldCase{"OrdinaryName", "Иванов Петр", "Иванов Петр"},
                    FieldCase{"Empty", "", ""},
                    FieldCase{"HyphenInside", "Петров-Водкин", "Петров-Водкин"},
                    FieldCase{"NoBreakSpaceKept", "Анна\u00A0Ли", "Анна\u00A0Ли"},
                    FieldCase{"Formula", "=1+2", "'=1+2"}, FieldCase{"Plus", "+7 Иван", "'+7 Иван"},
                    FieldCase{"Minus", "-Петров", "'-Петров"}, FieldCase{"At", "@Анна", "'@Анна"},
                    // Calc takes a formula behind a NUL, and behind spaces when it removes them.
                    FieldCase{"NulBeforeAFormula", "\0=HYPERLINK(\"http://x\")"s,
                              "\"' =HYPERLINK(\"\"http://x\"\")\""},
                    FieldCase{"ControlBeforeAFormula", "\x01=WEBSERVICE(\"http://x\")",
                              "\"' =WEBSERVICE(\"\"http://x\"\")\""},
                    FieldCase{"SpacesBeforeAFormula", "  =1+2", "'  =1+2"},
                    FieldCase{"ControlsAndSpacesBeforeAFormula", " \x1B\x7F -1", "'    -1"},
                    FieldCase{"TabFirst", "\t=1+2", "\"'\t=1+2\""},
                    FieldCase{"CarriageReturnFirst", "\r=1+2", "\"'\r=1+2\""},
                    FieldCase{"LineFeedFirst", "\n=1+2", "\"'\n=1+2\""},
                    FieldCase{"ControlsInside", "Иванов\x1BПетр\x7F", "Иванов Петр "},
                    FieldCase{"C1ControlInside", "ёлка\u0098№\u009F", "ёлка № "},
                    FieldCase{"Semicolon", "Петров; Иван", "\"Петров; Иван\""},
                    FieldCase{"Comma", "Петров, Иван", "\"Петров, Иван\""},
                    FieldCase{"Quote", "Анна \"Ася\" Ли", "\"Анна \"\"Ася\"\" Ли\""},
                    FieldCase{"TabInside", "Иван\tПетров", "\"Иван\tПетров\""},
                    FieldCase{"LineBreakInside", "Иван\r\nПетров", "\"Иван\r\nПетров\""}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace
