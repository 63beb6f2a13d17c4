#pragma once

#include <QString>
#include <QStringList>

namespace kolbrix::store
{

// The one-line (and few-line) text settings files of the program and of each set.
// A missing or unreadable file gives the caller's default.
namespace settings
{

QString readLine(const QString& file, const QString& fallback = {});
QStringList readLines(const QString& file);
bool exists(const QString& file);
// "1" is on, anything else off; a missing file is the fallback.
bool readSwitch(const QString& file, bool fallback);

// Written whole through a temporary file, so a full disk leaves the old file as it was.
// Returns false when the file could not be written.
bool writeLine(const QString& file, const QString& line);
bool writeLines(const QString& file, const QStringList& lines);
bool writeSwitch(const QString& file, bool on);

// For files that change together with the database: the new text is written whole beside
// the file first (returns that file; empty when it could not be written, and nothing is left
// then), and put in place by commitStaged() once the database has committed. A rename needs
// no room on the disk.
QString stageLines(const QString& file, const QStringList& lines);
bool commitStaged(const QString& staged, const QString& file);

} // namespace settings

} // namespace kolbrix::store
