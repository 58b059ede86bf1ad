#include "XlsxWriter.h"

#include "ExportMembers.h"
#include "core/Archive.h"
#include "core/RecordLayout.h"
#include "core/Win1252.h"

#include <QDate>
#include <QIODevice>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The largest sheet a spreadsheet opens.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// Longer stored values take the careful path, which also keeps a cell within 32,767 characters.
constexpr qsizetype kShortValue = 8192;
constexpr qsizetype kMaxEscapedUtf8 = 5; // "&amp;"; a Windows-1252 byte is at most 3 UTF-8 bytes
constexpr qsizetype kCellMarkup = 96;    // the most a cell's tags and reference take

constexpr char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

constexpr char kContentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

constexpr char kRootRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/>"
    "</Relationships>";

constexpr char kWorkbookRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "</Relationships>";

// Cell styles by index: 0 plain, 1 the bold header, 2 an amount (built-in format 4, "#,##0.00",
// which Excel and LibreOffice show in the user's own separators: 1.234,50 in Italy), 3 a date,
// 4 a time.
constexpr char kStyles[] =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"hh:mm\"/></numFmts>"
    "<fonts count=\"2\">"
    "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "</fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"5\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"4\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "<dxfs count=\"0\"/><tableStyles count=\"0\"/>"
    "</styleSheet>";

constexpr char kSheetHead[] =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
    "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
    "<selection pane=\"bottomLeft\"/></sheetView></sheetViews>"
    "<sheetFormatPr defaultRowHeight=\"15\"/>";

constexpr char kSheetTail[] =
    "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
    "</worksheet>";

constexpr char kAmountStyle[] = " s=\"2\"";
constexpr char kDateStyle[] = " s=\"3\"";
constexpr char kTimeStyle[] = " s=\"4\"";

// A constant piece, its length known when compiling.
template <std::size_t N> char *copy(char *out, const char (&piece)[N])
{
    std::memcpy(out, piece, N - 1);
    return out + N - 1;
}

char *copy(char *out, QByteArrayView bytes)
{
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

// What a Windows-1252 byte becomes in a text cell: its UTF-8 form with & < > escaped, and nothing
// for a control character (XML 1.0 allows none of C0 but tab and line breaks, and a cell keeps
// none of them, as the grid shows none).
struct Entity
{
    char text[8]{};
    unsigned char size = 0; // 0: dropped
};

struct EntityTable
{
    Entity of[256];
    EntityTable()
    {
        for (int b = 0; b < 256; ++b) {
            const char stored = char(b);
            QByteArray utf8 = XlsxCells::cleanUtf8(Win1252::decode(&stored, 1));
            if (b == '&')
                utf8 = "&amp;";
            else if (b == '<')
                utf8 = "&lt;";
            else if (b == '>')
                utf8 = "&gt;";
            std::memcpy(of[b].text, utf8.constData(), size_t(utf8.size()));
            of[b].size = static_cast<unsigned char>(utf8.size());
        }
    }
};

const EntityTable &entities()
{
    static const EntityTable table;
    return table;
}

// Whether any of eight bytes is not plain printable ASCII or is "&", "<" or ">": the usual
// word-at-a-time tests for a zero byte and for a byte below a bound.
inline bool anySpecial(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    const auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t control = (word - 0x20 * ones) & ~word & highs;
    return (word & highs) | control | hasZero(word ^ (0x7F * ones)) | hasZero(word ^ ('&' * ones)) |
           hasZero((word | 0x02 * ones) ^ ('>' * ones)); // "<" and ">" differ in one bit only
}

// Stored bytes as escaped UTF-8 at `out` (room for kMaxEscapedUtf8 bytes each, plus 8).
char *escapeStored(char *out, QByteArrayView stored)
{
    const Entity *table = entities().of;
    const char *from = stored.data();
    const char *const end = from + stored.size();
    while (from != end) {
        while (end - from >= 8) {
            std::uint64_t word;
            std::memcpy(&word, from, 8);
            if (anySpecial(word))
                break;
            std::memcpy(out, &word, 8);
            out += 8;
            from += 8;
        }
        // A few bytes one by one, until the next plain stretch.
        const char *const stop = std::min(end, from + 8);
        for (; from != stop; ++from) {
            const Entity &e = table[static_cast<unsigned char>(*from)];
            std::memcpy(out, e.text, sizeof e.text);
            out += e.size;
        }
    }
    return out;
}

// UTF-8 already free of control characters, with & < > escaped.
char *escapeUtf8(char *out, QByteArrayView utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out = copy(out, "&amp;");
            break;
        case '<':
            out = copy(out, "&lt;");
            break;
        case '>':
            out = copy(out, "&gt;");
            break;
        default:
            *out++ = c;
        }
    }
    return out;
}

// An attribute value: the markup characters and the quote escaped.
QByteArray attribute(const QByteArray &utf8)
{
    QByteArray out;
    for (const char c : utf8) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

QByteArray columnLetters(int column)
{
    QByteArray letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(char('A' + (n - 1) % 26));
    return letters;
}

// A width in pixels as the spreadsheet stores it: characters of its default font (seven pixels a
// digit, five of padding), in 256ths, as Excel itself rounds them.
QByteArray widthOf(int pixels)
{
    constexpr double digit = 7;
    constexpr double padding = 5;
    double width = 0;
    if (pixels > 0) {
        const double characters = pixels <= 12 ? pixels / (digit + padding) : (pixels - padding) / digit;
        const double cells = characters < 1 ? double(quint16(characters * (digit + padding) + 0.5))
                                            : double(quint16(characters * digit + 0.5) + padding);
        width = double(quint16(cells / digit * 256.0)) / 256.0;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, width);
    return QByteArray(text, int(written.ptr - text));
}

// A sheet name Excel accepts: 1 to 31 characters, none of []:*?/\, no apostrophe at either end.
bool validSheetName(const QString &name)
{
    if (name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (const QChar c : name) {
        if (QStringView(u"[]:*?/\\").contains(c))
            return false;
    }
    return true;
}

} // namespace

XlsxWriter::XlsxWriter(QIODevice &device) : m_zip(device), m_buffer(new char[kBlock]) {}

XlsxWriter::~XlsxWriter() = default;

void XlsxWriter::begin(const QString &sheetName, const QList<ExportTable::Column> &columns)
{
    if (m_begun || failed())
        return;
    m_begun = true;
    m_sheetName = sheetName;
    const QByteArray sheet = XlsxCells::cleanUtf8(sheetName);
    if (!validSheetName(QString::fromUtf8(sheet)) || columns.size() > kMaxColumns) {
        m_failed = true;
        return;
    }
    m_zip.addEntry("[Content_Types].xml", QByteArray(kXmlHead) + kContentTypes);
    m_zip.addEntry("_rels/.rels", QByteArray(kXmlHead) + kRootRels);
    m_zip.addEntry("xl/_rels/workbook.xml.rels", QByteArray(kXmlHead) + kWorkbookRels);
    m_zip.addEntry("xl/styles.xml", QByteArray(kXmlHead) + kStyles);
    m_zip.beginEntry("xl/worksheets/sheet1.xml");

    m_types.clear();
    m_letters.clear();
    for (const ExportTable::Column &column : columns) {
        m_types.append(column.type);
        m_letters.append(columnLetters(int(m_letters.size())));
    }
    put(kXmlHead);
    put(kSheetHead);
    if (!columns.isEmpty()) {
        put("<cols>");
        for (int c = 0; c < columns.size(); ++c) {
            const QByteArray n = QByteArray::number(c + 1);
            put("<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + widthOf(columns[c].width) +
                "\" customWidth=\"1\"/>");
        }
        put("</cols>");
    }
    put("<sheetData>");
    m_row = 0;
    m_rowNumberSize = 1;
    m_rowNumber[0] = '1';
    put("<row r=\"1\">");
    m_inRow = true;
    for (int c = 0; c < columns.size(); ++c) {
        const QByteArray header = XlsxCells::cleanUtf8(columns[c].header);
        if (header.isEmpty())
            openCell(c, " s=\"1\"/>"); // still bold, should the user type there
        else
            textValue(c, header, true);
    }
}

void XlsxWriter::endRow()
{
    if (m_inRow)
        m_used = copy(room(6), "</row>") - m_buffer.get();
    m_inRow = false;
}

void XlsxWriter::beginRow()
{
    endRow();
    ++m_row;
    m_column = 0;
    if (m_row >= kMaxRows) {
        m_failed = true;
        return;
    }
    const auto written = std::to_chars(m_rowNumber, m_rowNumber + sizeof m_rowNumber, m_row + 1);
    m_rowNumberSize = int(written.ptr - m_rowNumber);
    char *out = copy(room(32), "<row r=\"");
    out = copy(out, QByteArrayView(m_rowNumber, m_rowNumberSize));
    out = copy(out, "\">");
    m_used = out - m_buffer.get();
    m_inRow = true;
}

// "<c", the cell's reference and its attributes. The reference may be left out where no cell was
// skipped, and Excel and LibreOffice read that, but some programs that import spreadsheets need
// it on every cell, as the usual writers give it.
void XlsxWriter::openCell(int column, const char *attributes)
{
    char *out = copy(room(kCellMarkup), "<c r=\"");
    out = copy(out, m_letters[column]);
    out = copy(out, QByteArrayView(m_rowNumber, m_rowNumberSize));
    *out++ = '"';
    const size_t size = std::strlen(attributes);
    std::memcpy(out, attributes, size);
    m_used = out + size - m_buffer.get();
}

void XlsxWriter::textValue(int column, QByteArrayView utf8, bool header)
{
    // A spreadsheet drops blanks at either end unless told to keep them.
    const bool keepBlanks = !utf8.isEmpty() && (utf8.front() == ' ' || utf8.back() == ' ');
    const char *attributes = header ? (keepBlanks ? " s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                                  : " s=\"1\" t=\"inlineStr\"><is><t>")
                                    : (keepBlanks ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                                  : " t=\"inlineStr\"><is><t>");
    openCell(column, attributes);
    putEscaped(utf8);
    m_used = copy(room(16), "</t></is></c>") - m_buffer.get();
}

void XlsxWriter::numberValue(int column, double value, const char *style)
{
    openCell(column, style);
    char *out = copy(room(48), "><v>");
    out = std::to_chars(out, out + 32, value).ptr;
    out = copy(out, "</v></c>");
    m_used = out - m_buffer.get();
}

void XlsxWriter::cell(const XlsxCells::Value &value)
{
    const int column = m_column++;
    // A cell beyond the columns would land where no header says what it is.
    if (column >= m_types.size())
        m_failed = true;
    if (failed())
        return;
    using Kind = XlsxCells::Value::Kind;
    switch (value.kind) {
    case Kind::Number:
        numberValue(column, value.number,
                    m_types.value(column) == ExportTable::CellType::Amount ? kAmountStyle : "");
        return;
    case Kind::Date: {
        // Days since 30/12/1899; before March 1900 one less, for the 29/02/1900 Excel counts.
        qint64 serial =
            QDate(value.year, value.month, value.day).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
        if (serial < 61)
            --serial;
        numberValue(column, double(serial), kDateStyle);
        return;
    }
    case Kind::Time:
        numberValue(column, (value.hour * 3600 + value.minute * 60 + value.second) / 86400.0, kTimeStyle);
        return;
    case Kind::Text:
        // An empty cell is left out, as a spreadsheet holds it.
        if (!value.text.isEmpty())
            textValue(column, value.text);
        return;
    }
}

void XlsxWriter::storedCell(QByteArrayView stored)
{
    if (m_types.value(m_column) != ExportTable::CellType::Text || m_column >= m_types.size()) {
        cell(XlsxCells::classify(stored, m_types.value(m_column)));
        return;
    }
    if (failed() || stored.isEmpty()) {
        ++m_column;
        return;
    }
    const Entity *table = entities().of;
    // Whether a byte at an end stays as it is: not a blank (fields joined with one may end with
    // it) and not dropped.
    const auto keptEnd = [table](char c) {
        return static_cast<unsigned char>(c) > ' ' && table[static_cast<unsigned char>(c)].size != 0;
    };
    // The common case: a short value whose ends are kept goes straight into the block.
    if (stored.size() <= kShortValue && keptEnd(stored.front()) && keptEnd(stored.back())) {
        const int column = m_column++;
        openCell(column, " t=\"inlineStr\"><is><t>");
        char *out = escapeStored(room(stored.size() * kMaxEscapedUtf8 + kCellMarkup), stored);
        m_used = copy(out, "</t></is></c>") - m_buffer.get();
        return;
    }
    m_utf8.clear();
    for (const char c : stored) {
        const char one = c;
        const QByteArray utf8 = XlsxCells::cleanUtf8(Win1252::decode(&one, 1));
        m_utf8.append(utf8.constData(), size_t(utf8.size()));
    }
    // What the stored bytes trim to may begin or end with a character dropped just now.
    if (m_utf8.empty()) {
        ++m_column;
        return;
    }
    if (m_utf8.size() > 32767 || m_utf8.front() == ' ' || m_utf8.back() == ' ') {
        cell(XlsxCells::classify(stored, ExportTable::CellType::Text));
        return;
    }
    textValue(m_column++, QByteArrayView(m_utf8.data(), qsizetype(m_utf8.size())));
}

void XlsxWriter::textCell(QStringView text)
{
    cell(XlsxCells::classify(text, m_types.value(m_column)));
}

bool XlsxWriter::finish()
{
    if (!m_begun || failed())
        return false;
    endRow();
    put("</sheetData>");
    const QByteArray range =
        m_types.isEmpty() ? QByteArray() : "$A$1:$" + m_letters.last() + '$' + QByteArray::number(m_row + 1);
    if (!m_types.isEmpty())
        put("<autoFilter ref=\"" + QByteArray(range).replace('$', "") + "\"/>");
    put(kSheetTail);
    flush();
    m_zip.endEntry();

    // The filter's range, as Excel names it; a quote in the sheet's name is doubled there.
    const QByteArray sheet = XlsxCells::cleanUtf8(m_sheetName);
    QByteArray workbook = QByteArray(kXmlHead) +
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<bookViews><workbookView/></bookViews>"
                          "<sheets><sheet name=\"" +
                          attribute(sheet) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>";
    if (!range.isEmpty()) {
        const QByteArray quoted = '\'' + QByteArray(sheet).replace('\'', "''") + '\'';
        workbook += "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" "
                    "hidden=\"1\">" +
                    attribute(quoted + '!' + range) + "</definedName></definedNames>";
    }
    workbook += "</workbook>";
    m_zip.addEntry("xl/workbook.xml", workbook);
    return m_zip.finish() && !m_failed;
}

void XlsxWriter::put(QByteArrayView bytes)
{
    qsizetype from = 0;
    while (from < bytes.size()) {
        if (m_used == kBlock)
            flush();
        const qsizetype size = std::min(kBlock - m_used, bytes.size() - from);
        std::memcpy(m_buffer.get() + m_used, bytes.data() + from, size_t(size));
        m_used += size;
        from += size;
    }
}

void XlsxWriter::putEscaped(QByteArrayView utf8)
{
    // In pieces, so a value of any length fits the block.
    constexpr qsizetype kPiece = 4096;
    for (qsizetype from = 0; from < utf8.size(); from += kPiece) {
        const QByteArrayView piece = utf8.sliced(from, std::min(kPiece, utf8.size() - from));
        m_used = escapeUtf8(room(piece.size() * kMaxEscapedUtf8), piece) - m_buffer.get();
    }
}

void XlsxWriter::flush()
{
    if (m_used > 0)
        m_zip.write(QByteArrayView(m_buffer.get(), m_used));
    m_used = 0;
}

namespace XlsxExport {

bool write(const ExportTable &table, const QString &sheetName, QIODevice &device,
           const std::function<void(qint64)> &progress)
{
    XlsxWriter writer(device);
    writer.begin(sheetName, table.columns());
    const QList<ExportTable::Column> &columns = table.columns();
    for (qint64 row = 0; row < table.rowCount() && !writer.failed(); ++row) {
        writer.beginRow();
        for (int c = 0; c < columns.size(); ++c) {
            if (table.isEdited(row, c))
                writer.textCell(table.text(row, c));
            else
                writer.storedCell(table.storedCell(row, c));
        }
        if (progress && (row + 1) % 4096 == 0)
            progress(row + 1);
    }
    return writer.finish();
}

bool writeArchive(const ExportMember &member, const Archive &archive, QIODevice &device)
{
    const ExportTable shape(*member.layout, member.columns);
    XlsxWriter writer(device);
    writer.begin(member.sheetName, member.columns);
    std::string scratch;
    archive.scan([&](qint64, const char *record) {
        writer.beginRow();
        for (int c = 0; c < shape.columnCount(); ++c)
            writer.storedCell(shape.recordCell(record, c, scratch));
        return !writer.failed();
    });
    return writer.finish();
}

} // namespace XlsxExport
