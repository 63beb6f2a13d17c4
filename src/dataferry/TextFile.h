#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix::dataferry
{

// The two encodings a file may come in: files from older programs are Windows-1252.
enum class Encoding { Utf8, Windows1252 };
QString encodingName(Encoding encoding); // "UTF-8", "Windows-1252"

struct DecodedText {
    QString text;
    Encoding encoding = Encoding::Utf8;
};
// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped), else
// Windows-1252, which every byte sequence is.
DecodedText decodeText(const QByteArray& bytes);

struct LoadedFile {
    QString path;
    QStringList lines; // without line ends; a last empty line is not kept
    Encoding encoding = Encoding::Utf8;
};
// Reads a whole text file; nothing (and `error` says why) when it cannot be read.
std::optional<LoadedFile> loadTextFile(const QString& path, QString* error);
// The lines of a text, split at CR LF, LF or CR; a last empty line is not kept.
QStringList splitLines(const QString& text);

// One record of an import: its 1-based line number and its fields in order.
struct Record {
    int line = 0;
    QStringList fields;
};
// The lines from `startLine` (1-based) on, each split at TAB. Empty lines are passed over.
std::vector<Record> recordsFromLines(const QStringList& lines, int startLine);
// Record i holds line i of every column (the pasted lists); the longest column decides the
// count, and a column without line i gives an empty field.
std::vector<Record> recordsFromColumns(const std::vector<QStringList>& columns);

} // namespace kolbrix::dataferry
