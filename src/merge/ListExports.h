#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"
#include "ledger/AccountOverview.h"
#include "ledger/JournalPager.h"
#include "merge/Sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
class Paths;
} // namespace kolbrix::store

namespace kolbrix::merge
{

// A list as an export writes it: a title line, the column headings, then one row per line.
struct ExportList {
    QString title;
    QString subtitle; // the period, where the list has one
    QStringList headings;
    std::vector<std::vector<Cell>> rows;
    QString templateName; // the spreadsheet template it is written into
};

enum class ExportFile { Csv, Xlsx, Ods };
// By the file's extension, without regard to case; nothing for any other file.
std::optional<ExportFile> exportFileOf(const QString& path);

// The rows an overview window shows, as the export writes them: lists of header rows
// (the chart, the main accounts) give number, name, debit, credit and balance; lists with
// posting rows give number, date, voucher, text, debit, credit and the running balance.
ExportList overviewList(store::Connection& conn, Language lang, const ledger::JournalFilter& filter,
                        const QString& title, const ledger::Period& period);

// The standard lists of "ledgerctl export" and the window.
ExportList accountsList(store::Connection& conn, Language lang);
ExportList postingsList(store::Connection& conn, Language lang, const ledger::Period& period);
ExportList vatList(store::Connection& conn, Language lang, const ledger::Period& period);
// The register's customers or suppliers: number, names, address, phone, email, CVR.
ExportList registerList(store::Connection& conn, Language lang, bool suppliers);

// The list as CSV in UTF-8 with a byte-order mark, so that a spreadsheet reads the Danish
// letters: ";" between fields and a decimal comma for the Danish and Norwegian formats, ","
// and a point for the US one. A text that a spreadsheet would take for a formula (a leading
// "=", "+", "-", "@", tab or carriage return) gets an apostrophe before it.
QByteArray csvOf(const ExportList& list, NumberFormat format);

// Writes the list into a new file; a file that is there already is never replaced
// (MergeError). Spreadsheets go into the list's template, rows from row 3; text cells stay
// text, so nothing in them is taken for a formula. Throws MergeError.
void writeExport(const store::Paths& paths, Language lang, const ExportList& list,
                 NumberFormat format, const QString& path);

} // namespace kolbrix::merge
