/*
 * Implements "overview", which prints an account or case card, and "vat report" and "vat
 * eu-sales". All three fill one Options value through parse. Before parsing, the number format is
 * set to the installation's start format, which --format can then override. parse checks the
 * period, and the cards flag decides whether --account and --case are accepted. Each command opens
 * the active set read-only and writes either CSV or fixed-width columns through cli::out. The EU
 * sales list goes either to a .csv, .xlsx or .ods export, or to the upload file format.
 */
#include "cli/OverviewCommands.h"
#include "cli/CliOutput.h"

#include "core/NumberFormat.h"
#include "ledger/AccountOverview.h"
#include "ledger/Chart.h"
#include "merge/ListExports.h"
#include "merge/MergeError.h"
#include "register/CompanyProfile.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"
#include "vat/EuSalesUpload.h"
#include "vat/VatReturn.h"

#include <QDir>

#include <QFileInfo>
#include <QLocale>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

using cli::csvField;
using cli::fail;
using cli::out;

// Exit code 2 marks an unreadable command line for all three commands.
int usage()
{
    std::fprintf(stderr,
                 "usage: ledgerctl [--home DIR] overview --from YYYY-MM-DD --to YYYY-MM-DD "
                 "(--account N | --case NAME) [--csv] [--format DK|US|NO]\n"
                 "       ledgerctl [--home DIR] vat report --from YYYY-MM-DD --to YYYY-MM-DD "
                 "[--csv] [--format DK|US|NO]\n"
                 "       ledgerctl [--home DIR] vat eu-sales --from YYYY-MM-DD --to YYYY-MM-DD "
                 "--out FILE [--upload [--reference REF]]\n");
    return 2;
}

// Each cell goes through csvField before the comma join, so quoting is handled in one place.
QString csvLine(const QStringList& cells)
{
    QStringList c;
    for (const QString& s : cells)
        c << csvField(s);
    return c.join(u',');
}

// from and to must both be set after parsing. For overview exactly one of account and caseName is
// set, for the vat commands neither. format is overwritten by each caller before parse runs.
struct Options {
    QDate from, to;
    bool csv = false;
    NumberFormat format = NumberFormat::DK;
    std::optional<qint64> account;
    std::optional<QString> caseName;
};

// Returns an exit code when the options cannot be read.
std::optional<int> parse(const QStringList& args, bool cards, Options& o)
{
    // cards is true only for overview, so --account and --case given to a vat command fall through
    // to usage.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasNext = i + 1 < args.size();
        const QString next = hasNext ? args.at(i + 1) : QString();
        if (a == u"--from" || a == u"--to") {
            // Only a ten-character yyyy-MM-dd value is accepted, so "2024-1-5" is refused. A flag
            // given last has an empty value, and the message then quotes "".
            const QDate d =
                next.size() == 10 ? QDate::fromString(next, QStringLiteral("yyyy-MM-dd")) : QDate();
            if (!d.isValid())
                return fail(
                    QStringLiteral("%1 needs a date written YYYY-MM-DD, not \"%2\"").arg(a, next));
            (a == u"--from" ? o.from : o.to) = d;
            ++i;
        } else if (a == u"--csv") {
            o.csv = true;
        } else if (a == u"--format" && (next == u"DK" || next == u"US" || next == u"NO")) {
            o.format = next == u"DK"   ? NumberFormat::DK
                       : next == u"US" ? NumberFormat::US
                                       : NumberFormat::NO;
            ++i;
        } else if (cards && a == u"--account" && hasNext) {
            bool ok = false;
            const qint64 n = next.toLongLong(&ok);
            // Negative or non-numeric account numbers are refused here rather than reported later
            // as an unknown account.
            if (!ok || n < 0)
                return fail(
                    QStringLiteral("--account needs an account number, not \"%1\"").arg(next));
            o.account = n;
            ++i;
        } else if (cards && a == u"--case" && hasNext) {
            // A name of only spaces is refused. The name is stored untrimmed, and the lookup trims
            // it later.
            if (next.trimmed().isEmpty())
                return fail(QStringLiteral("--case needs the name of a case"));
            o.caseName = next;
            ++i;
        } else {
            return usage();
        }
    }
    // Checked after the loop, so flags may come in any order.
    if (!o.from.isValid() || !o.to.isValid())
        return fail(QStringLiteral("the period needs --from and --to"));
    if (o.to < o.from)
        return fail(QStringLiteral("the period ends before it starts"));
    // Comparing the two has_value results catches both given and neither given with one test.
    if (cards && o.account.has_value() == o.caseName.has_value())
        return fail(QStringLiteral("overview needs either --account or --case"));
    // nullopt tells the caller to go on; any other value is the exit code to return.
    return std::nullopt;
}

} // namespace

int runOverviewCommand(const Paths& paths, Language lang, const QStringList& args)
{
    Options o;
    // Set before parse so that --format, when given, overrides the installation's start format.
    o.format = startNumberFormat(paths, QLocale::system());
    if (const auto code = parse(args, true, o))
        return *code;
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    Connection& conn = set.connection();
    const ledger::Period period{o.from, o.to};

    // One pager serves both cards; only the filter differs.
    const ledger::JournalFilter filter = o.account ? ledger::accountCardFilter(*o.account, period)
                                                   : ledger::caseCardFilter(*o.caseName, period);
    ledger::JournalPager pager(conn, filter);
    // Rows are fetched 1000 at a time, so a long card is never read into memory all at once.
    std::vector<ledger::JournalRow> page = pager.next(1000);
    QString title;
    if (o.account) {
        // An existing account's card starts with its header row. An empty first page, or one that
        // does not start with a header, is taken as an unknown account, and the header's name
        // becomes the title.
        const bool known = !page.empty() && page.front().isHeader();
        if (!known)
            return fail(QStringLiteral("the journal has no account %1").arg(*o.account));
        title = QStringLiteral("%1 %2").arg(*o.account).arg(page.front().accountName.trimmed());
    } else {
        // A mistyped case would give an empty card that looks like a case without postings.
        const QString name = o.caseName->trimmed();
        // A case counts as known when caseNames lists it or any Bogtab row has it in Sag. The
        // trimmed name is used for both checks, while the title keeps the name as typed.
        if (!ledger::caseNames(conn, true).contains(name) &&
            !Sql(conn, QStringLiteral("SELECT 1 FROM Bogtab WHERE Sag = :s LIMIT 1"))
                 .bind(QStringLiteral(":s"), name)
                 .scalar()
                 .isValid())
            return fail(QStringLiteral("the set has no case %1").arg(name));
        title = *o.caseName;
    }
    auto amount = [&](Amount a) { return formatAmount(a, o.format, true); };
    if (o.csv)
        out(QStringLiteral("date,voucher,text,debit,credit,balance,account"));
    else
        out(QStringLiteral("%1 (%2 - %3)")
                .arg(title, o.from.toString(Qt::ISODate), o.to.toString(Qt::ISODate)));
    // Debits add up as "out" and credits as "in". Header rows are skipped, so they count in
    // neither sums nor rows.
    ledger::PostingSums sums;
    Amount balance;
    while (!page.empty()) {
        for (const ledger::JournalRow& r : page) {
            if (r.isHeader())
                continue;
            sums.out += r.debit;
            sums.in += r.credit;
            ++sums.rows;
            // A row without a running balance shows zero. After the last page, balance holds the
            // last row's value.
            balance = r.running.value_or(Amount());
            // Zero debits and credits are left blank rather than printed as 0.
            const QStringList cells = {r.date.toString(Qt::ISODate),
                                       r.voucher,
                                       r.text,
                                       r.debit.isZero() ? QString() : amount(r.debit),
                                       r.credit.isZero() ? QString() : amount(r.credit),
                                       amount(balance),
                                       QString::number(r.account)};
            // In the text layout, date and voucher are left-aligned in 10 characters and the text
            // is cut to 30. The three amounts are right-aligned in 14, and the account column
            // appears only in CSV.
            if (o.csv)
                out(csvLine(cells));
            else
                out(QStringLiteral("%1  %2 %3 %4 %5 %6")
                        .arg(cells[0], -10)
                        .arg(cells[1], -10)
                        .arg(cells[2].left(30), -30)
                        .arg(cells[3], 14)
                        .arg(cells[4], 14)
                        .arg(cells[5], 14));
        }
        // The loop stops at the first empty page.
        page = pager.next(1000);
    }
    const ledger::Figures f = ledger::figuresOf(sums);
    // An account card's closing balance comes from accountBalance given the sums. A case card uses
    // the saldo computed from its own rows.
    const Amount total = o.account ? ledger::accountBalance(conn, *o.account, sums) : f.saldo;
    if (o.csv) {
        out(csvLine({QStringLiteral("total"), QString(), QString(), amount(f.out), amount(f.in),
                     amount(total), QString()}));
        // Coverage and margin percentages are printed only for case cards, in both layouts.
        if (o.caseName) {
            out(csvLine({QStringLiteral("Dækning %"), ledger::percentText(f.coverage, o.format)}));
            out(csvLine({QStringLiteral("Avance %"), ledger::percentText(f.margin, o.format)}));
        }
    } else {
        out(QStringLiteral("Ud ialt: %1   Ind ialt: %2   Saldo: %3")
                .arg(amount(f.out), amount(f.in), amount(total)));
        if (o.caseName)
            out(QStringLiteral("Dækning %: %1   Avance %: %2")
                    .arg(ledger::percentText(f.coverage, o.format),
                         ledger::percentText(f.margin, o.format)));
    }
    return 0;
}

namespace
{

// "vat eu-sales --upload": the list in the records the tax authority's file upload takes.
int euSalesUploadFile(const Paths& paths, Language lang, const Options& o, const QString& reference,
                      const QString& outPath)
{
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    // Without a stored company profile, an empty profile is used, and the CVR number becomes an
    // empty string when none can be read from it.
    const reg::ProfileRow profile = reg::loadProfile(set.connection()).value_or(reg::ProfileRow{});
    const vat::EuSalesUpload up =
        vat::euSalesUpload(vat::euSalesList(set.connection(), o.from, o.to),
                           reg::cvrNumber(profile.cvr).value_or(QString()), o.to, lang, reference);
    // writeEuSalesUpload returns a message only when writing failed; that message becomes the
    // error.
    if (const std::optional<QString> failed = vat::writeEuSalesUpload(up, outPath, lang))
        return fail(*failed);
    out(QStringLiteral("%1 buyers, goods %2, triangular %3, services %4 -> %5")
            .arg(up.buyers)
            .arg(up.goods)
            .arg(up.triangular)
            .arg(up.services)
            .arg(QDir::toNativeSeparators(outPath)));
    return 0;
}

// "vat eu-sales": the list of sales without VAT to businesses in other EU countries, per
// buyer, into a new file.
int euSales(const Paths& paths, Language lang, QStringList args)
{
    QString outPath, reference;
    // --out and --reference are taken out with their values before parse, which would otherwise
    // refuse them. A flag given last keeps no value: "--out" at the end leaves outPath empty,
    // which ends in usage.
    if (const qsizetype at = args.indexOf(QStringLiteral("--out"));
        at >= 0 && at + 1 < args.size()) {
        outPath = args.at(at + 1);
        args.remove(at, 2);
    }
    if (const qsizetype at = args.indexOf(QStringLiteral("--reference"));
        at >= 0 && at + 1 < args.size()) {
        reference = args.at(at + 1);
        args.remove(at, 2);
    }
    // Every "--upload" word is removed; one or more switches the upload format on.
    const bool upload = args.removeAll(QStringLiteral("--upload")) > 0;
    // --reference is accepted only together with --upload.
    if (outPath.isEmpty() || (!reference.isEmpty() && !upload))
        return usage();
    Options o;
    o.format = startNumberFormat(paths, QLocale::system());
    // Runs with cards=false, so only the period, --csv and --format may remain.
    if (const auto code = parse(args, false, o))
        return *code;
    // The upload branch returns before the export extension check below.
    if (upload)
        return euSalesUploadFile(paths, lang, o, reference, outPath);
    // The list can only be written as .csv, .xlsx or .ods, judged by the name of the out file.
    if (!merge::exportFileOf(outPath))
        return fail(QStringLiteral("%1: write a .csv, .xlsx or .ods file").arg(outPath));
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    merge::ExportList list;
    list.title = QStringLiteral("EU-salg uden moms");
    list.subtitle =
        QStringLiteral("%1 - %2").arg(o.from.toString(Qt::ISODate), o.to.toString(Qt::ISODate));
    list.templateName = QStringLiteral("Moradel-Basic-List00");
    list.headings = {QStringLiteral("Momsnummer"), QStringLiteral("Køber"),
                     QStringLiteral("Kontonr"), QStringLiteral("Varer"), QStringLiteral("Ydelser")};
    Amount goods, services;
    // One row per sale from euSalesList. An account of 0 gives an empty cell rather than the
    // number 0.
    for (const vat::EuSale& s : vat::euSalesList(set.connection(), o.from, o.to)) {
        list.rows.push_back(
            {merge::Cell::text(s.vatNumber), merge::Cell::text(s.buyer),
             s.account ? merge::Cell::number(double(s.account)) : merge::Cell::empty(),
             merge::Cell::number(s.goods.toDouble()), merge::Cell::number(s.services.toDouble())});
        goods += s.goods;
        services += s.services;
        // A buyer without a VAT number cannot be reported; say so rather than leave it out.
        if (s.vatNumber.isEmpty())
            std::fprintf(stderr, "ledgerctl: %s\n",
                         QStringLiteral("no VAT number for %1 (%2): goods %3, services %4")
                             .arg(s.account ? QString::number(s.account) : QStringLiteral("-"),
                                  s.buyer.isEmpty() ? QStringLiteral("no customer") : s.buyer,
                                  formatAmount(s.goods, o.format, true),
                                  formatAmount(s.services, o.format, true))
                             .toLocal8Bit()
                             .constData());
    }
    try {
        // writeExport can throw MergeError, which is shown in the chosen language.
        merge::writeExport(paths, lang, list, o.format, outPath);
    } catch (const merge::MergeError& e) {
        return fail(e.text(lang));
    }
    // The buyer count is the number of list rows, and the totals are summed over those same rows.
    out(QStringLiteral("%1 buyers, goods %2, services %3 -> %4")
            .arg(list.rows.size())
            .arg(formatAmount(goods, o.format, true), formatAmount(services, o.format, true),
                 QDir::toNativeSeparators(outPath)));
    return 0;
}

} // namespace

int runVatCommand(const Paths& paths, Language lang, const QStringList& args)
{
    // eu-sales is checked before report; any other first word prints the usage.
    if (!args.isEmpty() && args.first() == u"eu-sales")
        return euSales(paths, lang, args.mid(1));
    if (args.isEmpty() || args.first() != u"report")
        return usage();
    Options o;
    o.format = startNumberFormat(paths, QLocale::system());
    if (const auto code = parse(args.mid(1), false, o))
        return *code;
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1").arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.open(ActiveSet::Access::Read);
    // vatReturn also gets the set's data folder, not only its connection.
    const vat::VatReturn r = vat::vatReturn(set.connection(), set.dataFolder(), o.from, o.to);
    // Joins a field's accounts as "number name" pairs separated by "; ".
    auto accounts = [](const vat::VatReturnLine& l) {
        QStringList a;
        for (const vat::VatAccount& v : l.accounts)
            a << QStringLiteral("%1 %2").arg(v.number).arg(v.name);
        return a.join(QStringLiteral("; "));
    };
    // CSV output has no heading line; each row is just name;amount.
    if (!o.csv)
        out(QStringLiteral("Momsangivelse %1 - %2")
                .arg(o.from.toString(Qt::ISODate), o.to.toString(Qt::ISODate)));
    for (const vat::VatReturnField& f : vat::vatReturnFields(r)) {
        const QString name = QString::fromUtf8(f.name);
        const QString text = formatAmount(f.amount, o.format, true);
        // One row per field, as the form names it; the amounts hold no semicolon in any
        // number format.
        if (o.csv) {
            out(name + u';' + text);
            continue;
        }
        // A field built from accounts names them. A field without accounts is labelled "til gode"
        // when negative and "at betale" otherwise.
        const QString from = f.line                  ? accounts(*f.line)
                             : f.amount.isNegative() ? QStringLiteral("til gode")
                                                     : QStringLiteral("at betale");
        // The name is fitted to 40 characters and the amount right-aligned in 16. trimmed drops
        // the trailing spaces when the third column is empty.
        out(QStringLiteral("%1 %2  %3").arg(cli::cell(name, 40)).arg(text, 16).arg(from).trimmed());
    }
    return 0;
}
