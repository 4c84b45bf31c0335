/*
 * Produces a minimal workbook as a stream: the fixed parts go into the zip first, then the single
 * sheet, whose rows are added as they come. The writer's constructor leaves the sheet's member
 * open with the header row in the buffer; Add appends rows and passes the buffer on when it is
 * large, and Finish closes the XML and then the zip. Cell text goes through XmlText, which decodes
 * UTF-8 itself to leave out what a parser would reject. The constant parts refer to one another by
 * part name, relationship id and style index, so a change in one usually needs its match in
 * another.
 */
#include "export/XlsxBook.h"

#include <cstdio>

#include "export/StoredZip.h"

namespace {

constexpr std::string_view kXmlStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The three overrides are needed because the default for "xml" names no spreadsheet type. Part
// names here start with a slash, while the zip members' names do not.
constexpr std::string_view kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

// The entry point of the package: a reader finds the workbook through this relationship, so its
// target must match the member's name.
constexpr std::string_view kRootRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

// The sheet's r:id is looked up in the workbook's relationships below, not in the root ones,
// though both have an rId1.
constexpr std::string_view kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

// Targets are relative to the folder of the workbook part, so "styles.xml" means xl/styles.xml.
constexpr std::string_view kWorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";

// Styles: 0 plain, 1 date, 2 time, 3 the header's bold.
constexpr int kDateStyle = 1;
constexpr int kTimeStyle = 2;
constexpr int kHeaderStyle = 3;
// A cell's style is the position of an <xf> in cellXfs, so the order there must agree with the
// constants above. Ids 164 and 165 lie in the range for custom number formats, lower ones being
// kept for built-in formats. The bold font is font 1, used by the fourth <xf>. Excel reserves the
// first two fills, "none" and "gray125", which is why both stand here though the cells use only
// fill 0.
constexpr std::string_view kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"hh:mm:ss\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Buffered sheet XML is passed on once it reaches this many bytes (64 KiB).
constexpr size_t kPieceBytes = 1 << 16;

// Column letters have no zero digit, so each round takes one off before dividing by 26. Index 0 is
// "A", 25 is "Z" and 26 is "AA"; for 27, n = 28 gives "B", then n = 27 / 26 = 1 gives "A" in
// front: "AB".
std::string ColumnName(size_t index) {
    std::string name;
    for (size_t n = index + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

// The length of the UTF-8 sequence at `at` and its code point; 0 when the bytes are none.
size_t Utf8At(std::string_view text, size_t at, char32_t& code) {
    // `at` must lie inside the text. The caller tests the length before it uses `code`, which may
    // hold a partial value when the result is 0.
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    // The smallest code point that needs this length; anything below it is an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: D0 90 gives 0x10, then (0x10 << 6) | 0x10 = 0x410,
        // the Cyrillic "А".
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C0 AF would decode to 0x2F, which is below 0x80, so it is refused. Surrogates and values
    // past 0x10FFFF are no characters in UTF-8 either.
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

// Surrogates and codes past the Unicode range need no test here, since Utf8At has refused them
// already.
bool XmlAllows(char32_t code) {
    return code >= 0x20 ? code != 0xFFFE && code != 0xFFFF
                        : code == '\t' || code == '\n' || code == '\r';
}

std::string Number(double value) {
    char text[32];
    // Seventeen significant digits bring back exactly the same double, which matters for times
    // such as 1/3 of a day; whole numbers still print plainly, 5 as "5".
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Text cells use `text`, all other kinds use `value` alone.
std::string Cell(const std::string& reference, const TableCell& cell, int style) {
    std::string xml = "<c r=\"" + reference + "\"";
    if (cell.kind == TableCell::Kind::Date || cell.kind == TableCell::Kind::Time) {
        // A date or a time takes its own style whatever the caller asked for: without the number
        // format it would show as a bare number such as 25569.
        style = cell.kind == TableCell::Kind::Date ? kDateStyle : kTimeStyle;
    }
    // Style 0 is what a cell without the attribute gets, so it is left out to keep the sheet
    // small.
    if (style != 0) {
        xml += " s=\"" + std::to_string(style) + "\"";
    }
    if (cell.kind == TableCell::Kind::Text) {
        // Without xml:space="preserve" a reader may drop spaces at the ends of the text.
        return xml + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlText(cell.text) +
               "</t></is></c>";
    }
    return xml + "><v>" + Number(cell.value) + "</v></c>";
}

// Keeps one zip member open for the whole run of rows, with only the current piece of XML in
// memory. Bytes already go to `put` during construction, so it must be ready to take them by then.
class XlsxWriter : public TableWriter {
  public:
    XlsxWriter(std::span<const TableColumn> columns, FilePut put) : zip_(std::move(put)) {
        const std::pair<std::string_view, std::string_view> parts[] = {
            {"[Content_Types].xml", kContentTypes},
            {"_rels/.rels", kRootRels},
            {"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", kWorkbookRels},
            {"xl/styles.xml", kStyles}};
        for (const auto& [name, xml] : parts) {
            zip_.Begin(name);
            zip_.Write(kXmlStart);
            zip_.Write(xml);
        }
        // The sheet comes last because the zip writes to the member begun last: a Begin after this
        // would end the sheet.
        zip_.Begin("xl/worksheets/sheet1.xml");
        // The order of elements is fixed by the format: sheetViews, cols, sheetData. The pane
        // splits off one row, and the part that scrolls starts at A2.
        piece_ = std::string(kXmlStart) +
                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" "
                 "topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                 "</sheetView></sheetViews><cols>";
        TableRow header;
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string at = std::to_string(i + 1);
            // Columns count from 1 here, and min equals max so that each element sets the width of
            // one column.
            piece_ += "<col min=\"" + at + "\" max=\"" + at + "\" width=\"" +
                      std::to_string(columns[i].width) + "\" customWidth=\"1\"/>";
            header.push_back(TextCell(columns[i].name));
        }
        piece_ += "</cols><sheetData>";
        piece_ += XlsxRow(1, header, kHeaderStyle);
        // The number of the last row made; Add raises it first, so the first data row is 2.
        rows_ = 1;
    }
    void Add(const TableRow& row) override {
        piece_ += XlsxRow(++rows_, row);
        if (piece_.size() >= kPieceBytes) {
            zip_.Write(piece_);
            piece_.clear();
        }
    }
    void Finish() override {
        // The closing tags must reach the sheet's member before the zip is finished, which ends
        // that member and writes the directory.
        piece_ += "</sheetData></worksheet>";
        zip_.Write(piece_);
        zip_.Finish();
    }

  private:
    StoredZip zip_;
    std::string piece_;
    int rows_ = 0;
};

}  // namespace

std::string XmlText(std::string_view text) {
    std::string xml;
    xml.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t length = Utf8At(text, at, code);
        if (length == 0 || !XmlAllows(code)) {
            // A byte that starts no valid sequence is skipped alone, so decoding resumes at the
            // very next byte; a forbidden character is skipped whole. The bytes 41 FF 3C thus give
            // "A&lt;".
            at += length == 0 ? 1 : length;
            continue;
        }
        switch (code) {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            case '"':
                xml += "&quot;";
                break;
            // A bare carriage return would be read back as a line feed, since XML parsers
            // normalise line ends; the reference keeps it.
            case '\r':
                xml += "&#13;";
                break;
            default:
                xml.append(text.substr(at, length));
        }
        at += length;
    }
    return xml;
}

std::string XlsxRow(int number, const TableRow& row, int style) {
    const std::string at = std::to_string(number);
    std::string xml = "<row r=\"" + at + "\">";
    for (size_t i = 0; i < row.size(); ++i) {
        // An empty text needs no element, because each cell names its own column: "x", "", 5 in
        // row 3 give A3 and C3.
        if (row[i].kind != TableCell::Kind::Text || !row[i].text.empty()) {
            xml += Cell(ColumnName(i) + at, row[i], style);
        }
    }
    return xml + "</row>";
}

std::unique_ptr<TableWriter> MakeXlsxWriter(std::span<const TableColumn> columns, FilePut put) {
    return std::make_unique<XlsxWriter>(columns, std::move(put));
}
