/*
 * Imports a chart of accounts from a sheet. readChartSheet reads a CSV or text file, or an office
 * spreadsheet, into at most kLastImportRow+1 rows of kChartColumns trimmed cells, and
 * hasChartTitle checks the title cell. importChart feeds every row after the title into
 * ledger::ChartEditor inside one transaction, with a row savepoint each, and uses NotingPrompter
 * to turn the editor's messages into refusal reasons. The outer transaction is committed only when
 * this is not a dry run, some row was made and any refusals were accepted. noteImportedFile
 * records the imported file's name.
 */
#include "merge/ChartImport.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/Chart.h"
#include "merge/Archive.h"
#include "merge/MergeError.h"
#include "merge/OfficeMerge.h"
#include "merge/Sheet.h"
#include "store/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace kolbrix::merge
{

using store::Sql;
using store::Transaction;

namespace
{

// Splits one line of a delimited file; quoted fields may hold the separator and "" for ".
QStringList splitCsvLine(const QString& line, QChar sep)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    // Example with ';': the line a;"b;c";"d""e" gives "a", "b;c" and "d"e". Every cell is trimmed.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            // A quote opens quoting anywhere in a cell, not only at its start.
            quoted = true;
        } else if (c == sep) {
            cells << cell.trimmed();
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell.trimmed();
    return cells;
}

std::vector<QStringList> readCsv(const QString& path)
{
    const QString shown = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw MergeError(msg::MergeFileUnreadable, {shown, f.errorString()});
    // The packed-archive limit also bounds a delimited file; kMaxArchiveBytes >> 20 gives it in
    // MiB.
    if (f.size() > kMaxArchiveBytes)
        throw MergeError(msg::MergeTooLarge, {shown, QString::number(kMaxArchiveBytes >> 20)});
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes); // spreadsheet programs on Windows write Latin-1
    // A byte order mark left by the decoder is dropped, so it does not end up in cell A1.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    const QString title = lines.value(0);
    // The separator is chosen from the title line only: a tab if it has one, else ';' if it has
    // one, else ','.
    const QChar sep = title.contains(u'\t')  ? QChar(u'\t')
                      : title.contains(u';') ? QChar(u';')
                                             : QChar(u',');
    std::vector<QStringList> rows;
    for (const QString& raw : lines) {
        // The loop stops once kLastImportRow+1 rows are kept, the same number readChartSheet asks
        // of a spreadsheet, so importChart can see whether a row lies beyond the last one
        // imported.
        if (int(rows.size()) > kLastImportRow)
            break;
        QString line = raw;
        if (line.endsWith(u'\r'))
            line.chop(1);
        QStringList cells = splitCsvLine(line, sep);
        // Short rows are padded and long rows cut, so every row has exactly kChartColumns cells.
        while (cells.size() < kChartColumns)
            cells << QString();
        rows.push_back(cells.mid(0, kChartColumns));
    }
    // Empty rows at the end are dropped, for example those left by trailing blank lines or lines
    // of bare separators.
    while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(),
                                        [](const QString& s) { return s.isEmpty(); }))
        rows.pop_back();
    return rows;
}

// Notes what the chart editor says, so that a refusal becomes the row's reason.
class NotingPrompter : public Prompter
{
public:
    // Records the editor's message and declines it: No to a yes/no question, Cancel to anything
    // else. Any message the editor gives therefore leaves `said` non-empty.
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons buttons) override
    {
        said = text.trimmed();
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    // Every input request is answered as cancelled.
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString said;
};

// A number the sheet may store as "1010", "1010.0" or "1010,0".
QString wholeText(const QString& cell)
{
    QString s = cell.trimmed();
    static const QRegularExpression zeroDecimals(QStringLiteral("^(-?\\d+)[.,]0+$"));
    // "1010.0" and "1010,00" become "1010", and "-5.0" becomes "-5". "1010.5" has a non-zero
    // decimal and is left as it is.
    const QRegularExpressionMatch m = zeroDecimals.match(s);
    return m.hasMatch() ? m.captured(1) : s;
}

} // namespace

std::vector<QStringList> readChartSheet(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"csv" || ext == u"txt")
        return readCsv(path);
    const std::optional<OfficeFormat> format = formatOfFile(path);
    // Anything other than csv or txt must be a recognised office spreadsheet format.
    if (!format || !isSpreadsheet(*format))
        throw MergeError(msg::ChartImportFileFormat);
    Package pkg = Package::readFile(path);
    Sheet sheet(pkg, *format, QFileInfo(path).fileName());
    // Asks for kLastImportRow+1 rows, the same bound that readCsv keeps.
    std::vector<QStringList> rows = sheet.read(kLastImportRow + 1, kChartColumns);
    for (QStringList& r : rows)
        for (QString& c : r)
            c = c.trimmed();
    return rows;
}

bool hasChartTitle(const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return false;
    // Cell A1 is compared after trimming and upper-casing, so "Kontonr" and "Account no." both
    // count as the title.
    const QString a1 = rows.front().value(0).trimmed().toUpper();
    return a1 == u"KONTONR" || a1 == u"ACCOUNT NO.";
}

bool chartExists(store::Connection& conn)
{
    // A chart counts as present when any Finans row has an account number.
    return Sql(conn, QStringLiteral("SELECT count(*) FROM Finans WHERE Kontonummer IS NOT NULL"))
               .scalar()
               .toLongLong() > 0;
}

ChartImportReport importChart(store::Connection& conn, const std::vector<QStringList>& rows,
                              OnRefusal onRefusal, bool dryRun, Prompter& prompter, Language lang)
{
    ChartImportReport report;
    Transaction tx(conn);
    // Re-read inside the write transaction: another workstation may have made a chart.
    if (chartExists(conn))
        return report;
    NotingPrompter noting;
    ledger::ChartEditor editor(conn, noting, lang);
    // Row 0 is the title. Import stops at the first row whose number cell is empty, and after
    // index kLastImportRow-1 at the latest.
    for (size_t i = 1; i < rows.size() && int(i) < kLastImportRow; ++i) {
        const QStringList& r = rows[i];
        const QString number = wholeText(r.value(0));
        if (number.isEmpty())
            break;
        ++report.rows;
        // A sheet row number counts from 1, title included: index 1 is sheet row 2.
        const int sheetRow = int(i) + 1;
        noting.said.clear();
        Transaction row(conn);
        // Every field through the editor, as if typed into the grid cell by cell.
        const std::optional<qint64> id =
            editor.createAccount(ledger::ChartColumn::Kontonummer, number);
        if (id) {
            const QString name = r.value(1).trimmed();
            // A step that returns false still counts as fine when the editor said nothing. A step
            // the editor speaks on stops the remaining steps, and the row is refused below.
            bool fine = name.isEmpty() || editor.rename(*id, name) || noting.said.isEmpty();
            fine = fine && (editor.setKind(*id, wholeText(r.value(3))) || noting.said.isEmpty());
            fine = fine && (editor.setVatCode(*id, wholeText(r.value(2))) || noting.said.isEmpty());
            if (fine) {
                editor.setFormula(*id, r.value(4));
                editor.setBalanceKey(*id, r.value(5));
                editor.setVatRate(*id, r.value(6));
            }
        }
        // Both a failed create and any message from the editor refuse the row with the message as
        // its reason, which may be empty.
        if (!id || !noting.said.isEmpty()) {
            report.refused.push_back({sheetRow, noting.said});
            continue; // the row's savepoint rolls back
        }
        row.commit();
        // The number is stored as a whole number, from the cleaned text that wholeText gave.
        report.made.push_back({sheetRow, number.toLongLong(), r.value(1).trimmed()});
    }
    // True only when every row up to index kLastImportRow-1 was read and the row at kLastImportRow
    // still holds a number; with kLastImportRow 10, that means nine imported rows and a tenth data
    // row that was not read.
    report.rowsLeftOut = int(rows.size()) > kLastImportRow &&
                         !wholeText(rows[size_t(kLastImportRow)].value(0)).isEmpty() &&
                         report.rows == kLastImportRow - 1;
    // A dry run, or a run that made no account, returns before tx.commit(), so nothing is stored
    // and report.stored stays false.
    if (dryRun || report.made.empty())
        return report;
    if (!report.refused.empty()) {
        // GoOn stores the accepted rows without asking, Ask puts the question to the user, and any
        // other choice keeps nothing once a row is refused.
        bool goOn = onRefusal == OnRefusal::GoOn;
        if (onRefusal == OnRefusal::Ask) {
            QStringList lines;
            for (const RefusedRow& rr : report.refused)
                lines << tr(msg::ChartImportRowRefused, lang).arg(rr.row).arg(rr.reason);
            // The question gets, in order, the number of refused rows, the number of rows read,
            // one line per refusal and the number of accounts made.
            goOn = prompter.yesNo(QString(), tr(msg::ChartImportGoOnQuestion, lang)
                                                 .arg(report.refused.size())
                                                 .arg(report.rows)
                                                 .arg(lines.join(u'\n'))
                                                 .arg(report.made.size()));
        }
        if (!goOn)
            return report;
    }
    // Only the rows whose savepoints were committed are part of what is stored here.
    tx.commit();
    report.stored = true;
    return report;
}

void noteImportedFile(const QString& dataFolder, const QString& path)
{
    const QString file = QDir(dataFolder).filePath(QStringLiteral("ekaccount.inf"));
    // The file is only rewritten when it already exists; no new file is made.
    if (!QFileInfo::exists(file))
        return;
    QSaveFile f(file);
    // The file is replaced by a single line, the imported file's name followed by CRLF. A file
    // that cannot be opened is left unchanged, and no error is reported.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QFileInfo(path).fileName().toUtf8() + "\r\n");
        f.commit();
    }
}

} // namespace kolbrix::merge
