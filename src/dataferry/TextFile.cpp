/*
 * Turns raw file bytes into import records. The bytes are decoded as UTF-8, or as Windows-1252
 * when they are not valid UTF-8, and the text is split into lines. Those lines, or pasted columns,
 * then become numbered records of fields. loadTextFile chains the decoding and splitting, and its
 * lines are then passed to recordsFromLines with the first data line.
 */
#include "dataferry/TextFile.h"

#include <QFile>
#include <QStringDecoder>

namespace kolbrix::dataferry
{

namespace
{

// What Windows-1252 puts at 0x80-0x9F; the rest of the code page is Latin-1. The five
// unassigned bytes keep their C1 code points, so no byte is lost.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x80-0x9F go through the table; every other byte becomes the code point of the
        // same value, which is what Latin-1 is.
        s.append(b >= 0x80 && b < 0xA0 ? QChar(kHighControls[b - 0x80]) : QChar(b));
    }
    return s;
}

} // namespace

QString encodingName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

DecodedText decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The stateless decoder reports invalid sequences through hasError, so one bad byte anywhere
    // sends the whole file to the Windows-1252 branch, which cannot fail.
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return {text, Encoding::Utf8};
    }
    return {fromWindows1252(bytes), Encoding::Windows1252};
}

QStringList splitLines(const QString& text)
{
    QString t = text;
    // CR LF must become LF before lone CRs do, or each CR LF would give an extra empty line;
    // "a\r\nb\n" becomes ["a", "b", ""] and then ["a", "b"].
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<LoadedFile> loadTextFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    const DecodedText decoded = decodeText(bytes);
    return LoadedFile{path, splitLines(decoded.text), decoded.encoding};
}

std::vector<Record> recordsFromLines(const QStringList& lines, int startLine)
{
    std::vector<Record> records;
    // A start below 1 counts as 1, and each record keeps the line's position in the list, so
    // skipped blank lines do not shift the numbers reported in refusals.
    for (int i = std::max(1, startLine); i <= lines.size(); ++i) {
        const QString& line = lines.at(i - 1);
        if (line.trimmed().isEmpty())
            continue;
        records.push_back({i, line.split(u'\t')});
    }
    return records;
}

std::vector<Record> recordsFromColumns(const std::vector<QStringList>& columns)
{
    qsizetype count = 0;
    for (const QStringList& c : columns)
        count = std::max(count, c.size());
    std::vector<Record> records;
    for (qsizetype i = 0; i < count; ++i) {
        Record r;
        r.line = int(i) + 1;
        bool any = false;
        for (const QStringList& c : columns) {
            // Columns {["a","b"],["x"]} give records 1 = [a, x] and 2 = [b, ""]; a row whose
            // fields are all blank is dropped, but its number is not given to the next row.
            r.fields << (i < c.size() ? c.at(i) : QString());
            any = any || !r.fields.last().trimmed().isEmpty();
        }
        if (any)
            records.push_back(std::move(r));
    }
    return records;
}

} // namespace kolbrix::dataferry
