/*
 * Checks the spreadsheet output from the bytes up: the zip container, the escaping of text, the
 * XML of one row, then a whole workbook made through the table writer. Output reaches a callback
 * in pieces, so the container and workbook tests gather it into one string and also look at how it
 * was cut up. Members() then reads that string back by the zip layout, using Little() for the
 * numbers, and compares the places where the archive records the same fact. The workbook test
 * builds on it and looks for fragments of the sheet's XML inside the member it returns.
 */
#include "export/XlsxBook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "export/StoredZip.h"
#include "export/TableRows.h"
#include "storage/JournalScan.h"

namespace {

using namespace std::string_literals;

// Builds the number from its last byte down to its first, as zip stores the low byte first: bytes
// 34 12 give 0x12, then 0x1234. An offset past the end makes at() throw, so a cut-off archive
// fails the test instead of reading outside the string. More than 4 bytes would not fit the
// result.
std::uint32_t Little(const std::string& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Without the cast a byte of 0x80 or more could be a negative char, and its sign bits
        // would overwrite the higher bytes already read.
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

// The members of a zip as its central directory names them, each checked against its local
// header, its descriptor and its CRC-32 on the way.
std::map<std::string, std::string> Members(const std::string& zip) {
    std::map<std::string, std::string> members;
    // Searched from the back, because stored content may itself hold these four bytes.
    const size_t end = zip.rfind("PK\x05\x06"s);
    // The ASSERT_ macros return without a value and cannot stand in a function that returns a map,
    // so a failure here is recorded and the walk goes on.
    EXPECT_NE(end, std::string::npos);
    // The end record is 22 bytes when it carries no comment, so it must close the archive exactly.
    EXPECT_EQ(end + 22, zip.size());
    const std::uint32_t count = Little(zip, end + 10, 2);
    size_t at = Little(zip, end + 16, 4);
    // The directory's start plus its size must meet the end record, with no gap between them.
    EXPECT_EQ(at + Little(zip, end + 12, 4), end);
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(zip.substr(at, 4), "PK\x01\x02"s);
        EXPECT_EQ(Little(zip, at + 10, 2), 0u) << "stored";
        const std::uint32_t crc = Little(zip, at + 16, 4);
        const std::uint32_t size = Little(zip, at + 24, 4);
        // Stored members are not compressed, so both sizes must agree.
        EXPECT_EQ(Little(zip, at + 20, 4), size);
        const std::uint32_t nameSize = Little(zip, at + 28, 2);
        const std::uint32_t local = Little(zip, at + 42, 4);
        const std::string name = zip.substr(at + 46, nameSize);
        EXPECT_EQ(zip.substr(local, 4), "PK\x03\x04"s) << name;
        EXPECT_EQ(zip.substr(local + 30, nameSize), name);
        // The local header has an extra field of its own, which may differ in length from the one
        // in the directory, so the data is found by the local length.
        const size_t data = local + 30 + nameSize + Little(zip, local + 28, 2);
        const std::string content = zip.substr(data, size);
        EXPECT_EQ(Crc32(content), crc) << name;
        // The descriptor follows the data: its signature, the CRC at offset 4 and the stored size
        // at offset 8.
        EXPECT_EQ(zip.substr(data + size, 4), "PK\x07\x08"s) << name;
        EXPECT_EQ(Little(zip, data + size + 4, 4), crc) << name;
        EXPECT_EQ(Little(zip, data + size + 8, 4), size) << name;
        members[name] = content;
        // A directory record is 46 fixed bytes, then the name, the extra field and the comment; a
        // wrong step here would miss the next signature.
        at += 46 + nameSize + Little(zip, at + 30, 2) + Little(zip, at + 32, 2);
    }
    return members;
}

// The first member comes in two writes, so its CRC and size must carry over from one to the next;
// the second is empty. Nothing closes a member by hand: the next Begin or Finish has to do it.
TEST(StoredZip, KeepsEveryMemberWholeWithItsCrcInTheCentralDirectory) {
    std::string zip;
    int puts = 0;
    StoredZip writer([&](std::string_view piece) {
        zip += piece;
        ++puts;
    });
    writer.Begin("a.txt");
    writer.Write("1234");
    writer.Write("56789");
    writer.Begin("пусто/");
    writer.Begin("xl/лист.xml");
    writer.Write(std::string(100000, 'x'));
    writer.Finish();
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the check value of the zip's CRC-32
    EXPECT_EQ(
        Members(zip),
        (std::map<std::string, std::string>{
            {"a.txt", "123456789"}, {"пусто/", ""}, {"xl/лист.xml", std::string(100000, 'x')}}));
    EXPECT_GT(puts, 4);
}

struct TextCase {
    const char* name;
    std::string text;
    std::string xml;
};

// GoogleTest finds this by the argument's type and prints the name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class XmlTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(XmlTextTest, IsWellFormedCharacterData) {
    EXPECT_EQ(XmlText(GetParam().text), GetParam().xml);
}

// Literals are split after a hex escape because a following b would be read as one more hex digit,
// and the s suffix keeps the leading NUL. A carriage return becomes a reference since an XML
// parser turns a bare one into a line feed. Of the broken bytes just the bad ones go: C3 is
// dropped but the bracket after it stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlTextTest,
    testing::Values(TextCase{"Cyrillic", "Иванов Петр", "Иванов Петр"},
                    TextCase{"XmlsOwnCharacters", "a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c'"},
                    TextCase{"FormulaKeptAsTyped", "=1+2", "=1+2"},
                    TextCase{"ControlsLeftOut",
                             "\0a\x01"
                             "b\x1F"s,
                             "ab"},
                    TextCase{"TabAndLineBreaksKept", "a\tb\nc\rd", "a\tb\nc&#13;d"},
                    TextCase{"NonCharactersLeftOut",
                             "a\xEF\xBF\xBE\xEF\xBF\xBF"
                             "b",
                             "ab"},
                    TextCase{"BytesThatAreNotUtf8LeftOut", "a\xFF\xC3(\xED\xA0\x80\xE2\x82", "a("},
                    TextCase{"OverlongLeftOut", "\xC0\xBC", ""},
                    TextCase{"FourBytesKept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// An empty cell still takes its column letter: B is left out and the next cell is C2. A mark that
// is a number is written as one, any other as text.
TEST(XlsxRow, TypesEachCellAndLeavesOutTheEmptyOnes) {
    TableRow row = {NumberCell(12), TextCell(""), MarkCell("5"), MarkCell("зачёт"),
                    TextCell(" Анна & Ли")};
    // Adds two cells, the whole days in F and the fraction of the day in G: 50709 / 86400 is about
    // 0.58691. The fraction's digits are not fixed, so it is cut out of the row and compared as
    // seconds.
    AddDateAndTime(row, 46387 + (14 * 3600 + 5 * 60 + 9) / 86400.0);  // 31.12.2026 14:05:09
    const std::string xml = XlsxRow(2, row);
    const std::string front =
        "<row r=\"2\"><c r=\"A2\"><v>12</v></c><c r=\"C2\"><v>5</v></c>"
        "<c r=\"D2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">зачёт</t></is></c>"
        "<c r=\"E2\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> Анна &amp; Ли</t></is>"
        "</c><c r=\"F2\" s=\"1\"><v>46387</v></c><c r=\"G2\" s=\"2\"><v>";
    ASSERT_EQ(xml.substr(0, front.size()), front);
    const std::string back = "</v></c></row>";
    ASSERT_EQ(xml.substr(xml.size() - back.size()), back);
    const std::string time = xml.substr(front.size(), xml.size() - front.size() - back.size());
    EXPECT_NEAR(std::stod(time) * 86400, 14 * 3600 + 5 * 60 + 9, 1e-6) << time;
}

// Both cells are still added, as empty text, so the columns after them keep their places.
TEST(TableRows, GiveNoDateNorTimeForAStampNoCalendarHolds) {
    TableRow row;
    AddDateAndTime(row, 0);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].kind, TableCell::Kind::Text);
    EXPECT_EQ(row[0].text + row[1].text, "");
}

TEST(XlsxBook, HoldsTheFrozenHeaderTheWidthsAndTheRowsInPieces) {
    const TableColumn columns[] = {{"№", 6}, {"Фамилия и имя", 32}};
    std::string book;
    size_t largest = 0;
    int puts = 0;
    const std::unique_ptr<TableWriter> writer =
        MakeTableWriter(TableFormat::Xlsx, columns, [&](std::string_view piece) {
            book += piece;
            largest = std::max(largest, piece.size());
            ++puts;
        });
    for (int i = 1; i <= 5000; ++i) {
        writer->Add({NumberCell(i), TextCell("Иванов Петр")});
    }
    writer->Finish();
    const std::map<std::string, std::string> members = Members(book);
    ASSERT_EQ(members.size(), 6u);
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                             "xl/_rels/workbook.xml.rels", "xl/styles.xml"}) {
        EXPECT_EQ(members.count(part), 1u) << part;
    }
    const std::string& sheet = members.at("xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                         "state=\"frozen\"/>"),
              std::string::npos);
    EXPECT_NE(sheet.find("<cols><col min=\"1\" max=\"1\" width=\"6\" customWidth=\"1\"/>"
                         "<col min=\"2\" max=\"2\" width=\"32\" customWidth=\"1\"/></cols>"),
              std::string::npos);
    EXPECT_NE(sheet.find("<sheetData><row r=\"1\"><c r=\"A1\" s=\"3\" t=\"inlineStr\"><is><t "
                         "xml:space=\"preserve\">№</t></is></c>"),
              std::string::npos);
    // The header takes row 1, so the record numbered 5000 stands in row 5001.
    EXPECT_NE(sheet.find("<row r=\"5001\"><c r=\"A5001\"><v>5000</v></c>"), std::string::npos);
    EXPECT_EQ(sheet.substr(sheet.size() - 24), "</sheetData></worksheet>");
    EXPECT_GT(puts, 5);
    // No piece may reach half the book, which shows that the sheet is not handed over as one
    // block.
    EXPECT_LT(largest, book.size() / 2);
}

// A name without a dot has no extension, so a bare xlsx falls back to CSV as other names do.
TEST(TableFormatOf, IsTheWorkbookForTheXlsxExtensionInAnyCase) {
    EXPECT_EQ(TableFormatOf("7В.xlsx"), TableFormat::Xlsx);
    EXPECT_EQ(TableFormatOf("/x/7В.XLSX"), TableFormat::Xlsx);
    EXPECT_EQ(TableFormatOf("7В.csv"), TableFormat::Csv);
    EXPECT_EQ(TableFormatOf("xlsx"), TableFormat::Csv);
}

}  // namespace
