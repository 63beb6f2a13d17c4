/*
 * Turns ledger overviews and the customer or supplier register into an ExportList of title,
 * optional subtitle, headings, typed cells and template name, and writes such a list as a new CSV,
 * XLSX or ODS file. overviewList reads a JournalPager in pages and shapes each row by whether the
 * filter lists account headers only. registerList queries Kartotek directly. writeExport picks the
 * format from the suffix and refuses an existing path. It then either serializes CSV itself or
 * fills a sheet in a template package, and both branches end in writeNewFile, which never replaces
 * an existing file.
 */
#include "merge/ListExports.h"

#include "core/MessageCatalog.h"
#include "merge/ExportCaptions.h"
#include "merge/MergeError.h"
#include "merge/OfficeMerge.h"
#include "merge/SheetExports.h"
#include "merge/Templates.h"
#include "register/Accounts.h"
#include "store/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kolbrix::merge
{

using store::Sql;
namespace cx = caption::exports;

namespace
{

Cell textCell(const QString& s)
{
    // A blank or whitespace-only text becomes an empty cell rather than a text cell, in every
    // output format.
    const QString t = s.trimmed();
    return t.isEmpty() ? Cell::empty() : Cell::text(t);
}

Cell amountCell(const Amount& a)
{
    return Cell::number(a.toDouble());
}

QStringList headings(Language lang, std::initializer_list<const MessageText*> texts)
{
    QStringList h;
    for (const MessageText* t : texts)
        h << tr(*t, lang);
    return h;
}

QString periodLine(Language lang, const ledger::Period& period)
{
    // Empty when either end is invalid, and callers then show no subtitle. GB writes "yyyy-MM-dd"
    // and other languages write "dd-MM-yyyy"; both ends are joined with " - " into the caption's
    // %1.
    if (!period.from.isValid() || !period.to.isValid())
        return {};
    const QString form =
        lang == Language::GB ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd-MM-yyyy");
    return tr(cx::Periode, lang)
        .arg(period.from.toString(form) + QStringLiteral(" - ") + period.to.toString(form));
}

// A whole new file: written beside the target, then linked in under its name, which fails
// when a file of that name is there (also one that appeared meanwhile).
void writeNewFile(const QString& path, const QByteArray& bytes)
{
    const QString shown = QFileInfo(path).fileName();
    // isSymLink also catches a dangling link, which exists() reports as absent because it follows
    // the link.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        throw MergeError(cx::FindesAllerede, {shown});
    const QString folder = QFileInfo(path).absolutePath();
    // The temporary file sits in the target's folder because link() makes a hard link, which
    // cannot cross file systems. The leading dot and the XXXXXX random part keep it apart from the
    // target name.
    QTemporaryFile tmp(folder + QStringLiteral("/.") + shown + QStringLiteral(".XXXXXX"));
    // Data is written, flushed and fsync'd before the name is linked, so the target name only ever
    // shows complete content.
    if (!tmp.open() || tmp.write(bytes) != bytes.size() || !tmp.flush() ||
        ::fsync(tmp.handle()) != 0)
        throw MergeError(msg::MergeFileNotWritten, {shown, tmp.errorString()});
    const QByteArray from = QFile::encodeName(tmp.fileName());
    const QByteArray to = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // Unlike rename(), link() fails with EEXIST instead of replacing a file that appeared after
    // the check above. Any other error is reported with strerror's text.
    if (::link(from.constData(), to.constData()) != 0) {
        const int err = errno;
        if (err == EEXIST)
            throw MergeError(cx::FindesAllerede, {shown});
        throw MergeError(msg::MergeFileNotWritten,
                         {shown, QString::fromLocal8Bit(std::strerror(err))});
    }
    // The temporary name goes when `tmp` does; the linked name keeps the content.
}

QString csvText(const QString& text, QChar separator)
{
    QString q = text;
    // A text that starts with one of these characters gets a leading apostrophe, so spreadsheet
    // programs take it as text. Numbers never pass through here, so negative amounts are
    // unaffected.
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (!q.isEmpty() && formulaStart.contains(q.front()))
        q.prepend(u'\'');
    // Quoting is applied only when needed. For example, Say "hi"; now with ';' becomes "Say
    // ""hi""; now".
    if (!q.contains(separator) && !q.contains(u'"') && !q.contains(u'\n') && !q.contains(u'\r'))
        return q;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

std::optional<ExportFile> exportFileOf(const QString& path)
{
    // The suffix is compared in lower case, so "Liste.XLSX" gives Xlsx. No suffix, or any other
    // suffix, gives nothing.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv")
        return ExportFile::Csv;
    if (suffix == u"xlsx")
        return ExportFile::Xlsx;
    if (suffix == u"ods")
        return ExportFile::Ods;
    return std::nullopt;
}

ExportList overviewList(store::Connection& conn, Language lang, const ledger::JournalFilter& filter,
                        const QString& title, const ledger::Period& period)
{
    // Headers order gives one row per account in five columns, template List00 and no subtitle.
    // Any other order gives seven columns with date, voucher and text, template List01, and the
    // period line.
    const bool headers = filter.order == ledger::JournalOrder::Headers;
    ExportList list;
    list.title = title;
    list.subtitle = headers ? QString() : periodLine(lang, period);
    list.templateName =
        headers ? QStringLiteral("Moradel-Basic-List00") : QStringLiteral("Moradel-Basic-List01");
    list.headings =
        headers
            ? headings(lang, {&cx::Kontonr, &cx::Kontonavn, &cx::Debet, &cx::Kredit, &cx::Saldo})
            : headings(lang, {&cx::Kontonr, &cx::Dato, &cx::Bilag, &cx::Tekst, &cx::Debet,
                              &cx::Kredit, &cx::Saldo});
    ledger::JournalPager pager(conn, filter);
    for (;;) {
        // The journal is read in pages of 500. A short page ends the loop, so a total that is an
        // exact multiple of 500 costs one extra, empty fetch.
        const std::vector<ledger::JournalRow> page = pager.next(500);
        for (const ledger::JournalRow& j : page) {
            // The balance as the overview window shows it: debit less credit on every account
            // row; a posting row has one only where the list keeps a running balance.
            const Cell balance = j.running      ? amountCell(*j.running)
                                 : j.isHeader() ? amountCell(ledger::debitLessCredit(j))
                                                : Cell::empty();
            if (headers)
                list.rows.push_back({Cell::number(double(j.account)), textCell(j.accountName),
                                     amountCell(j.debit), amountCell(j.credit), balance});
            else if (j.isHeader())
                // An account's header row opens its postings with its name.
                list.rows.push_back({Cell::number(double(j.account)), Cell::empty(), Cell::empty(),
                                     textCell(j.accountName), amountCell(j.debit),
                                     amountCell(j.credit), balance});
            else
                list.rows.push_back(
                    {Cell::number(double(j.account)),
                     j.date.isValid() ? Cell::text(j.date.toString(Qt::ISODate)) : Cell::empty(),
                     textCell(j.voucher), textCell(j.text), amountCell(j.debit),
                     amountCell(j.credit), balance});
        }
        if (page.size() < 500)
            break;
    }
    return list;
}

ExportList accountsList(store::Connection& conn, Language lang)
{
    // The AlleSumKonti overview with a default period; the title is the Kontoplan caption.
    return overviewList(conn, lang,
                        ledger::overviewFilter(conn, ledger::Overview::AlleSumKonti, {}),
                        tr(cx::Kontoplan, lang), {});
}

ExportList postingsList(store::Connection& conn, Language lang, const ledger::Period& period)
{
    return overviewList(conn, lang,
                        ledger::overviewFilter(conn, ledger::Overview::PosteringslisteA, period),
                        tr(cx::Posteringer, lang), period);
}

ExportList vatList(store::Connection& conn, Language lang, const ledger::Period& period)
{
    return overviewList(conn, lang,
                        ledger::overviewFilter(conn, ledger::Overview::Momsoversigt, period),
                        tr(cx::Momsoversigt, lang), period);
}

ExportList registerList(store::Connection& conn, Language lang, bool suppliers)
{
    ExportList list;
    list.title = tr(suppliers ? cx::Leverandoerer : cx::Kunder, lang);
    list.templateName = QStringLiteral("Moradel-Basic-List00");
    list.headings =
        headings(lang, {&cx::Kontonr, &cx::Kontonavn, &cx::Firmanavn, &cx::Adresse, &cx::Postnr,
                        &cx::By, &cx::Land, &cx::Telefon, &cx::Email, &cx::CvrSe});
    // Every account row but the reserved one; rows of an older register without a status go
    // by their Dkstatus, as the register list does.
    Sql q(conn, QStringLiteral("SELECT KontonummerN, Kontonavn, Firmanavn, Adressehoved, "
                               "Postnummerhovedadresse, Byhovedadresse, Landhovedadresse, "
                               "\"Tlf. firma\", Email, \"Se-nummer\" FROM Kartotek "
                               "WHERE Original = 1 AND ID <> :Reserved AND (KundeLevStatus = "
                               ":Status OR (COALESCE(KundeLevStatus, '') = '' AND Dkstatus = "
                               ":DkStatus)) ORDER BY %1, ID")
                    .arg(conn.nullsFirst(QStringLiteral("KontonummerN, ") +
                                         conn.danishOrder(QStringLiteral("Kontonavn")))));
    q.bind(QStringLiteral(":Reserved"), reg::kReservedId);
    q.bind(QStringLiteral(":Status"), suppliers ? reg::kSupplier : reg::kCustomer);
    q.bind(QStringLiteral(":DkStatus"), suppliers ? reg::kCreditor : reg::kDebtor);
    q.exec();
    while (q.next()) {
        std::vector<Cell> r;
        // A missing account number becomes an empty cell rather than 0.
        r.push_back(q.value(0).isNull() ? Cell::empty()
                                        : Cell::number(double(q.value(0).toLongLong())));
        // Columns 1 to 9 cover the remaining nine selected fields, matching the ten headings.
        for (int c = 1; c < 10; ++c)
            r.push_back(textCell(q.value(c).toString()));
        list.rows.push_back(std::move(r));
    }
    return list;
}

QByteArray csvOf(const ExportList& list, NumberFormat format)
{
    // US uses ',' between fields and keeps '.' decimals. Otherwise the separator is ';' and each
    // '.' in storedNumber's text becomes ',', so a number written as 1234.5 gives "1234,5".
    const bool us = format == NumberFormat::US;
    const QChar sep = us ? u',' : u';';
    QString out;
    const auto line = [&](const QStringList& fields) {
        out += fields.join(sep);
        out += QStringLiteral("\r\n");
    };
    // The title is a line of its own with one field. A subtitle line follows only when there is a
    // subtitle.
    line({csvText(list.title, sep)});
    if (!list.subtitle.isEmpty())
        line({csvText(list.subtitle, sep)});
    QStringList h;
    for (const QString& s : list.headings)
        h << csvText(s, sep);
    line(h);
    for (const std::vector<Cell>& row : list.rows) {
        QStringList f;
        for (const Cell& c : row) {
            switch (c.kind) {
            case Cell::Kind::Empty:
                f << QString();
                break;
            case Cell::Kind::Number: {
                QString n = storedNumber(c.num);
                if (!us)
                    n.replace(u'.', u',');
                f << n;
                break;
            }
            case Cell::Kind::Text:
            case Cell::Kind::Formula:
                // Formula cells go out as their text through csvText, so a leading '=' gets the
                // apostrophe.
                f << csvText(c.str, sep);
                break;
            }
        }
        line(f);
    }
    // Lines end in CRLF, and the bytes start with the UTF-8 byte order mark.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

void writeExport(const store::Paths& paths, Language lang, const ExportList& list,
                 NumberFormat format, const QString& path)
{
    const std::optional<ExportFile> kind = exportFileOf(path);
    // An unknown suffix and an existing path are both refused before any template is fetched.
    // writeNewFile checks again, and its link() also covers a file created in the meantime.
    if (!kind)
        throw MergeError(cx::UkendtFiltype, {QFileInfo(path).fileName()});
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        throw MergeError(cx::FindesAllerede, {QFileInfo(path).fileName()});
    if (*kind == ExportFile::Csv) {
        writeNewFile(path, csvOf(list, format));
        return;
    }
    const OfficeFormat office = *kind == ExportFile::Xlsx ? OfficeFormat::Xlsx : OfficeFormat::Ods;
    // The template for this list and format comes from ensureTemplate, and the sheet is found by
    // the list's template name.
    Package pkg = Package::readFile(ensureTemplate(paths, lang, list.templateName, office));
    Sheet sheet(pkg, office, list.templateName);
    // The title and the headings replace the template's, which may have other columns.
    sheet.setCell(0, 0, Cell::text(list.title));
    sheet.setCell(0, 3, list.subtitle.isEmpty() ? Cell::empty() : Cell::text(list.subtitle));
    // At least ten heading cells are set, so template headings beyond the list's own are blanked;
    // for example, five headings clear columns 5 to 9.
    const int width = std::max<int>(int(list.headings.size()), 10);
    for (int c = 0; c < width; ++c)
        sheet.setCell(1, c,
                      c < list.headings.size() ? Cell::text(list.headings.at(c)) : Cell::empty());
    // The data rows start at kFirstListRow, below the title row 0 and the heading row 1.
    sheet.replaceRowsFrom(kFirstListRow, list.rows);
    sheet.save();
    // The finished package goes through the same never-overwrite write as CSV.
    writeNewFile(path, pkg.write());
}

} // namespace kolbrix::merge
