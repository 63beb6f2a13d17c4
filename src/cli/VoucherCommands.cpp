/*
 * Runs the "voucher" subcommands. runVoucherCommand checks the options and positional arguments
 * and confirms that an installation exists. It then opens the active set, for writing only for
 * attach and remove, and hands the connection to attach, list, get or remove. Each of these first
 * normalises the typed voucher with parseVoucher, so different spellings of one voucher compare
 * equal. attach asks targetOf where the file belongs, while get and remove collect a voucher's
 * files through filesOf, which also covers cash lines that carry a "Bil." number. list names each
 * attachment by the voucher the journal shows now and sorts them by prefix and number.
 */
#include "cli/VoucherCommands.h"
#include "cli/CliOutput.h"

#include "cash/CashLine.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/Numbering.h"
#include "ledger/VoucherCaptions.h"
#include "ledger/Vouchers.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;
namespace vouchers = kolbrix::ledger::vouchers;

namespace
{

using cli::cell;
using cli::fail;
using cli::out;

// Every malformed command line in this file ends here, with exit code 2.
int usage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] voucher attach VOUCHER FILE\n"
                         "       ledgerctl [--home DIR] voucher list [--missing]\n"
                         "       ledgerctl [--home DIR] voucher get VOUCHER --out DIR\n"
                         "       ledgerctl [--home DIR] voucher remove VOUCHER FILENAME\n"
                         "VOUCHER as the journal shows it: Bil.12, Fak.3, Krd.1, KFak.2, "
                         "KKrd.1\n");
    return 2;
}

// text is the form used for lookups and messages. prefix is empty when the typed prefix is not one
// of the known ones.
struct VoucherText {
    QString prefix; // "Bil.", "Fak.", ...; empty for a text of another form
    QString number;
    QString text; // as the journal writes it
};

// Maps each document prefix to the invoicing kind it numbers. "Bil." is absent because it names
// cash-posted vouchers, not documents; parseVoucher adds it only for matching.
const std::pair<const char*, invoicing::DocumentKind> kDocumentPrefixes[] = {
    {"Fak.", invoicing::DocumentKind::SalesInvoice},
    {"Krd.", invoicing::DocumentKind::CreditNote},
    {"KFak.", invoicing::DocumentKind::PurchaseInvoice},
    {"KKrd.", invoicing::DocumentKind::PurchaseCreditNote},
};

// "bil.007" is "Bil.7", as cash posting writes it.
VoucherText parseVoucher(const QString& typed)
{
    const QString t = typed.trimmed();
    VoucherText v;
    v.text = t;
    // Splits at the last dot, so "KFak.2" gives the prefix "KFak." and the number "2". Text
    // without a dot stays as typed, with an empty prefix and number.
    const qsizetype dot = t.lastIndexOf(u'.');
    if (dot < 0)
        return v;
    const QString prefix = t.left(dot + 1);
    QStringList known = {QStringLiteral("Bil.")};
    for (const auto& [p, kind] : kDocumentPrefixes)
        known << QString::fromLatin1(p);
    // Matching ignores case, but the canonical spelling from the list is kept, so later exact
    // comparisons such as documentKindOf and linesOf work.
    for (const QString& k : known)
        if (prefix.compare(k, Qt::CaseInsensitive) == 0) {
            v.prefix = k;
            v.number = cash::normalVoucher(t.mid(dot + 1));
            v.text = k + v.number;
        }
    return v;
}

// Exact match only, which is enough because callers pass a canonical prefix from parseVoucher.
// "Bil." and unknown prefixes give nullopt.
std::optional<invoicing::DocumentKind> documentKindOf(const QString& prefix)
{
    for (const auto& [p, kind] : kDocumentPrefixes)
        if (prefix == QLatin1String(p))
            return kind;
    return std::nullopt;
}

// The cash lines that carry the voucher number now, in Id order.
std::vector<qint64> linesOf(Connection& conn, const VoucherText& v)
{
    std::vector<qint64> ids;
    // Only "Bil." vouchers live on cash lines, so any other prefix returns no ids.
    if (v.prefix != u"Bil.")
        return ids;
    // Both sides are normalised, so a line stored as "007" matches the number "7". Every cash line
    // is loaded and scanned.
    for (const cash::CashLine& l : cash::loadLines(conn))
        if (cash::normalVoucher(l.voucher) == v.number)
            ids.push_back(l.id);
    // Sorted so that front() is the lowest Id, which targetOf chooses.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// What a file given for the voucher goes onto: the posted voucher, else its document, else
// the first cash line that will post it.
vouchers::Target targetOf(Connection& conn, const VoucherText& v)
{
    // The canonical voucher text is always set; documentId or cashLineId is added only by the
    // branch that finds one.
    vouchers::Target target;
    target.voucher = v.text;
    bool ok = false;
    const qint64 number = v.number.toLongLong(&ok);
    // For "Fak.3" the kind is SalesInvoice and the number 3. If such an invoice exists the file
    // goes to it. A non-numeric number leaves ok false and skips this lookup.
    if (const auto kind = documentKindOf(v.prefix); kind && ok)
        if (const std::optional<qint64> doc = invoicing::documentWithNumber(conn, *kind, number)) {
            target.documentId = *doc;
            return target;
        }
    // A posting date means the voucher is already posted, so the target carries only its text.
    if (vouchers::postingDateOf(conn, v.text))
        return target;
    if (const std::vector<qint64> lines = linesOf(conn, v); !lines.empty()) {
        target.cashLineId = lines.front();
        return target;
    }
    // Nothing matched in any of the three places, so a Missing error is raised with the voucher
    // text.
    throw StoreError(ErrorKind::Missing, caption::bilag::IntetBilag, {v.text});
}

// The voucher a file stands behind as the journal names it; a cash line's by its number now.
QString shownVoucher(Connection& conn, const vouchers::Attachment& a)
{
    // A cash line's file is named after the line's current number, so a renumbered line shows the
    // new one. When neither a voucher text nor a cash line that still loads is available, the
    // document id is shown instead.
    if (!a.voucher.isEmpty())
        return a.voucher;
    if (a.cashLineId > 0)
        if (const std::optional<cash::CashLine> l = cash::loadLine(conn, a.cashLineId))
            return QStringLiteral("Bil.") + cash::normalVoucher(l->voucher);
    return QStringLiteral("Dok.%1").arg(a.documentId);
}

QString stateOf(const vouchers::Attachment& a)
{
    // Being posted outranks being on a cash line, and a cash line outranks a document.
    if (a.postingDate.isValid())
        return QStringLiteral("Bogført");
    return a.cashLineId > 0 ? QStringLiteral("Kladde") : QStringLiteral("Dokument");
}

// Vouchers in the order people count them: by prefix, then by number.
bool voucherBefore(const QString& a, const QString& b)
{
    // Unknown prefixes parse as empty and sort first. Known prefixes compare as plain strings:
    // "Bil." < "Fak." < "KFak." < "KKrd." < "Krd.".
    const VoucherText va = parseVoucher(a), vb = parseVoucher(b);
    if (va.prefix != vb.prefix)
        return va.prefix < vb.prefix;
    bool okA = false, okB = false;
    const qint64 na = va.number.toLongLong(&okA), nb = vb.number.toLongLong(&okB);
    // Compared as numbers, so "Bil.9" precedes "Bil.10". Equal or non-numeric numbers fall back to
    // the raw strings, which keeps the order strict.
    if (okA && okB && na != nb)
        return na < nb;
    return a < b;
}

int attach(Connection& conn, const QString& voucher, const QString& file)
{
    const vouchers::VoucherFile f = vouchers::readVoucherFile(file);
    const VoucherText v = parseVoucher(voucher);
    // targetOf throws for an unknown voucher, so nothing is attached in that case.
    const vouchers::Attachment a = vouchers::attach(conn, targetOf(conn, v), f);
    // The place reported comes from the stored attachment, not from the target that was asked for.
    const QString where = a.cashLineId > 0   ? QStringLiteral("kassekladden")
                          : a.documentId > 0 ? QStringLiteral("dokumentet")
                                             : QStringLiteral("det bogførte bilag");
    out(QStringLiteral("%1: %2 (%3, %4 bytes) tilknyttet %5")
            .arg(v.text, a.fileName, vouchers::kindText(a.kind))
            .arg(a.size)
            .arg(where));
    out(QStringLiteral("SHA-256 %1").arg(a.sha256));
    return 0;
}

int list(Connection& conn, bool missing)
{
    std::vector<std::pair<QString, vouchers::Attachment>> rows;
    for (const vouchers::Attachment& a : vouchers::attachments(conn))
        rows.emplace_back(shownVoucher(conn, a), a);
    // The table is not printed. The shown names of vouchers whose files still sit on cash lines go
    // to missingVouchers, and its result is printed one voucher per line.
    if (missing) {
        // A line whose VAT alone is posted brings its files when it is posted.
        QStringList withFile;
        for (const auto& [voucher, a] : rows)
            if (a.cashLineId > 0)
                withFile << voucher;
        for (const QString& v : vouchers::missingVouchers(conn, withFile))
            out(v);
        return 0;
    }
    out(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(cell(QStringLiteral("Bilag"), 12), cell(QStringLiteral("Status"), 9),
                 cell(QStringLiteral("Dato"), 10), cell(QStringLiteral("Art"), 4))
            .arg(QStringLiteral("Bytes"), 10)
            .arg(cell(QStringLiteral("Tilknyttet"), 20), cell(QStringLiteral("Bruger"), 12),
                 QStringLiteral("Filnavn")));
    // Sorted by voucher order, then by file name. A stable sort keeps rows that tie on both in the
    // order they were loaded.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first)
            return voucherBefore(x.first, y.first);
        return x.second.fileName < y.second.fileName;
    });
    // Column widths match the header. The date is blank for unposted files, and the size is
    // right-aligned in 10 characters.
    for (const auto& [voucher, a] : rows)
        out(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(cell(voucher, 12), cell(stateOf(a), 9),
                     cell(a.postingDate.isValid() ? a.postingDate.toString(Qt::ISODate) : QString(),
                          10),
                     cell(vouchers::kindText(a.kind), 4))
                .arg(a.size, 10)
                .arg(cell(a.attached, 20), cell(a.user, 12), a.fileName));
    return 0;
}

std::vector<vouchers::Attachment> filesOf(Connection& conn, const VoucherText& v)
{
    // Files stored under the voucher text, plus those on the cash lines that carry its number now.
    return vouchers::ofVoucher(conn, v.text, linesOf(conn, v));
}

int get(Connection& conn, const QString& voucher, const QString& folder)
{
    const VoucherText v = parseVoucher(voucher);
    const std::vector<vouchers::Attachment> files = filesOf(conn, v);
    if (files.empty())
        return fail(QStringLiteral("voucher %1 has no files").arg(v.text));
    for (const QString& written : vouchers::writeOut(conn, files, folder))
        out(written);
    return 0;
}

int remove(Connection& conn, const QString& voucher, const QString& name, Language lang)
{
    const VoucherText v = parseVoucher(voucher);
    // Only the first file whose name matches exactly, with case counting, is removed, with today's
    // date.
    for (const vouchers::Attachment& a : filesOf(conn, v))
        if (a.fileName == name) {
            vouchers::remove(conn, a.id, QDate::currentDate());
            out(QStringLiteral("%1: %2 fjernet").arg(v.text, name));
            return 0;
        }
    // The refusal uses the localised caption, filled with the voucher and the file name.
    return fail(tr(caption::bilag::IngenFil, lang).arg(v.text, name));
}

} // namespace

int runVoucherCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    const QString sub = args.first();
    const QStringList rest = args.mid(1);
    QString outFolder;
    bool missing = false;
    QStringList plain;
    // Options are tied to a subcommand: --out only for get and only when a value follows it, and
    // --missing only for list. Any other "--" word is a usage error, and the rest are positional.
    for (int i = 0; i < rest.size(); ++i) {
        const QString& o = rest.at(i);
        if (sub == u"get" && o == u"--out" && i + 1 < rest.size()) {
            outFolder = rest.at(++i);
        } else if (sub == u"list" && o == u"--missing") {
            missing = true;
        } else if (o.startsWith(u"--")) {
            return usage();
        } else {
            plain << o;
        }
    }
    // Positional counts per subcommand; get also requires --out. An unknown subcommand fails here.
    const bool ok = (sub == u"attach" && plain.size() == 2) ||
                    (sub == u"list" && plain.isEmpty()) ||
                    (sub == u"get" && plain.size() == 1 && !outFolder.isEmpty()) ||
                    (sub == u"remove" && plain.size() == 2);
    if (!ok)
        return usage();
    // Checked before anything is opened, so a missing installation gets a pointer to init instead
    // of a store error.
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    cli::AnsweringPrompter prompter;
    ActiveSet set(paths, prompter, lang);
    // list and get only read, so they open the set read-only.
    const bool writes = sub == u"attach" || sub == u"remove";
    set.open(writes ? ActiveSet::Access::Write : ActiveSet::Access::Read);
    Connection& conn = set.connection();
    if (sub == u"attach")
        return attach(conn, plain.at(0), plain.at(1));
    if (sub == u"list")
        return list(conn, missing);
    if (sub == u"get")
        return get(conn, plain.at(0), outFolder);
    // Only "remove" can reach this point, because ok admits just four subcommands.
    return remove(conn, plain.at(0), plain.at(1), lang);
}
