/*
 * Reads and writes the small text settings files, one value per line. Reading decodes UTF-8, falls
 * back to Latin-1 and turns CRLF into LF. Writing either goes through QSaveFile or, for files tied
 * to a database commit, through a staged .ny file that commitStaged() renames into place.
 */
#include "store/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>

namespace kolbrix::store::settings
{

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // Files from older installations may be in Latin-1; anything that is not valid UTF-8 is.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // A file with any invalid UTF-8 is decoded wholly as Latin-1, never mixed.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A final newline leaves an empty last element, which is dropped; so "1\n" reads as the single
    // line "1", and an empty file reads as no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString readLine(const QString& file, const QString& fallback)
{
    if (!QFileInfo::exists(file))
        return fallback;
    const QStringList lines = readLines(file);
    // An existing but empty file gives an empty string, not the fallback.
    return lines.isEmpty() ? QString() : lines.first();
}

bool exists(const QString& file)
{
    return QFileInfo::exists(file);
}

bool readSwitch(const QString& file, bool fallback)
{
    if (!QFileInfo::exists(file))
        return fallback;
    // Only a first line of exactly 1 after trimming is on: " 1 " counts, "2" and "yes" do not.
    return readLine(file).trimmed() == QStringLiteral("1");
}

bool writeLines(const QString& file, const QStringList& lines)
{
    const bool fresh = !QFileInfo::exists(file);
    QSaveFile f(file);
    // Unbuffered, so that a full disk shows at the write, before anything is renamed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // A new file is the owner's alone; an existing one keeps its rights.
    if (fresh)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + '\n';
    if (f.write(out) != out.size())
        return false;
    // commit() puts the temporary file over the target only now, so a failed write leaves the old
    // file as it was.
    return f.commit();
}

QString stageLines(const QString& file, const QStringList& lines)
{
    const QString staged = file + QStringLiteral(".ny");
    QFile f(staged);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return {};
    // The staged file takes the target's present rights, so the rename keeps them.
    f.setPermissions(QFileInfo::exists(file) ? QFile::permissions(file)
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + '\n';
    // Checking flush makes a full disk fail here, and the partial staged file is removed.
    if (f.write(out) != out.size() || !f.flush()) {
        f.close();
        f.remove();
        return {};
    }
    f.close();
    return staged;
}

bool commitStaged(const QString& staged, const QString& file)
{
    // On POSIX systems std::rename replaces an existing target in one step.
    return std::rename(QFile::encodeName(staged).constData(),
                       QFile::encodeName(file).constData()) == 0;
}

bool writeLine(const QString& file, const QString& line)
{
    return writeLines(file, {line});
}

bool writeSwitch(const QString& file, bool on)
{
    return writeLine(file, on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace kolbrix::store::settings
