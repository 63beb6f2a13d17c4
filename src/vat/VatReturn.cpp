/*
 * Computes the Danish VAT return for a period from the posting rows of Bogtab, summed as whole
 * ten-thousandths. The four VAT lines each come from one account: sales and purchase VAT from the
 * numbers in FakFin, and VAT on goods and services bought abroad from the one-line files of the
 * data folder. The boxes add up every chart account with the box's VAT code. euSalesList splits
 * the rows of the two EU-sale codes by customer, and vatReturnFields lists a finished return in
 * the order of the form.
 */
#include "vat/VatReturn.h"

#include "ledger/Chart.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/Schema.h"
#include "store/SettingsFile.h"

#include <algorithm>
#include <map>

namespace kolbrix::vat
{

using namespace store;

namespace
{

struct Sums {
    Amount debit, credit;
};

// Each amount is rounded to ten-thousandths and cast to an integer inside the query, so the sums
// are exact integers rather than accumulated floats. Art = '' keeps only rows whose type is empty.
Sums postingSums(Connection& conn, qint64 account, const QDate& from, const QDate& to)
{
    // Opening rows carry the balance of the year before: no sale or purchase of the period.
    // Rows carried before they were marked have the voucher "Primo".
    Sql q(conn, QStringLiteral("SELECT SUM(CAST(ROUND(Bdebet * 10000) AS BIGINT)), "
                               "SUM(CAST(ROUND(Bkredit * 10000) AS BIGINT)) FROM Bogtab WHERE "
                               "Kontonummer = :nr AND Art = '' AND Bdato >= :from AND Bdato <= "
                               ":to AND COALESCE(Div1, '') <> :mark AND "
                               "COALESCE(Infonr, '') <> :oldmark"));
    q.bind(QStringLiteral(":nr"), account)
        .bind(QStringLiteral(":mark"), QString::fromLatin1(kOpeningMark))
        .bind(QStringLiteral(":oldmark"), QString::fromLatin1(kOpeningMark))
        .bind(QStringLiteral(":from"), from.toString(Qt::ISODate))
        .bind(QStringLiteral(":to"), to.toString(Qt::ISODate))
        .exec();
    Sums s;
    // With no matching rows SUM gives NULL, which toLongLong reads as 0, so an unused account sums
    // to zero.
    if (q.next()) {
        s.debit = Amount::fromTenThousandths(q.value(0).toLongLong());
        s.credit = Amount::fromTenThousandths(q.value(1).toLongLong());
    }
    q.query().finish();
    return s;
}

QString chartName(Connection& conn, qint64 account)
{
    Sql q(conn, QStringLiteral("SELECT Kontonavn FROM Finans WHERE Kontonummer = :nr"));
    q.bind(QStringLiteral(":nr"), account).exec();
    const QString name = q.next() ? q.value(0).toString() : QString();
    q.query().finish();
    return name;
}

VatReturnLine line(Connection& conn, qint64 account, bool creditSide, const QDate& from,
                   const QDate& to)
{
    VatReturnLine l;
    // Account 0 means no account is set: the line is zero, lists no accounts, and nothing is
    // queried.
    if (account == 0)
        return l;
    const Sums s = postingSums(conn, account, from, to);
    // On the credit side, credit 1000 and debit 200 give 800; the debit side gives the opposite
    // sign.
    l.amount = creditSide ? s.credit - s.debit : s.debit - s.credit;
    l.accounts.push_back({account, chartName(conn, account)});
    return l;
}

// A box of the form: every account of the chart with the box's VAT code.
VatReturnLine box(Connection& conn, ledger::VatCode code, bool creditSide, const QDate& from,
                  const QDate& to)
{
    VatReturnLine l;
    std::vector<VatAccount> accounts;
    {
        Sql q(conn, QStringLiteral("SELECT Kontonummer, Kontonavn FROM Finans WHERE Momskode = "
                                   ":code AND Kontonummer IS NOT NULL ORDER BY Kontonummer"));
        q.bind(QStringLiteral(":code"), int(code)).exec();
        while (q.next())
            accounts.push_back({qint64(q.value(0).toDouble()), q.value(1).toString()});
    }
    for (const VatAccount& a : accounts) {
        const Sums s = postingSums(conn, a.number, from, to);
        l.amount += creditSide ? s.credit - s.debit : s.debit - s.credit;
        l.accounts.push_back(a);
    }
    return l;
}

VatAccount namedAccount(Connection& conn, const QString& file)
{
    bool ok = false;
    const qint64 n = settings::readLine(file).trimmed().toLongLong(&ok);
    // An unreadable or non-positive first line yields account 0 with no name, which line then
    // treats as unset.
    if (!ok || n <= 0)
        return {};
    return {n, chartName(conn, n)};
}

} // namespace

AbroadVatAccounts abroadVatAccounts(Connection& conn, const QString& dataFolder)
{
    return {
        namedAccount(conn, Paths::child(dataFolder, QString::fromLatin1(kForeignVatFile))),
        namedAccount(conn, Paths::child(dataFolder, QString::fromLatin1(kForeignServicesVatFile)))};
}

std::vector<VatReturnField> vatReturnFields(const VatReturn& r)
{
    const auto field = [](const char* name, const VatReturnLine& l) {
        // Each field points into r, so the returned list must not outlive the return it was made
        // from.
        return VatReturnField{name, &l, l.amount};
    };
    return {
        field("Salgsmoms", r.salesVat),
        field("Moms af varekøb i udlandet", r.foreignVat),
        field("Moms af ydelseskøb i udlandet", r.foreignServicesVat),
        field("Købsmoms", r.purchaseVat),
        {"Momstilsvar", nullptr, r.due()},
        field("Rubrik A varer", r.euGoodsPurchases),
        field("Rubrik A ydelser", r.euServicesPurchases),
        field("Rubrik B varer (EU-salg uden moms)", r.euGoodsSales),
        field("Rubrik B varer (ikke EU-salg uden moms)", r.euGoodsSalesUnlisted),
        field("Rubrik B ydelser", r.euServicesSales),
        field("Rubrik C", r.otherVatFreeSales),
    };
}

std::vector<EuSale> euSalesList(Connection& conn, const QDate& from, const QDate& to)
{
    using ledger::VatCode;
    // The sales rows of the period on the two codes, each with the customer of its voucher.
    Sql q(conn, QStringLiteral(
                    "SELECT f.Momskode, COALESCE(b.Bkredit, 0) - COALESCE(b.Bdebet, 0), "
                    "(SELECT MIN(c.Kontonummer) FROM Bogtab c WHERE c.Infonr = b.Infonr AND "
                    "c.Bdato = b.Bdato AND c.Art = '' AND c.Kontonummer >= :firstCustomer "
                    "AND c.Kontonummer < :customerTotal) FROM Bogtab b JOIN Finans f ON "
                    "f.Kontonummer = b.Kontonummer WHERE f.Momskode IN (:goods, :services) AND "
                    "b.Art = '' AND b.Bdato >= :from AND b.Bdato <= :to AND COALESCE(b.Div1, '') "
                    "<> :mark AND COALESCE(b.Infonr, '') <> :oldmark"));
    // The customer of a row is the lowest account from 100001 up to, but not including, 999999
    // among the rows with the same voucher number and date. If there is none, the customer is
    // NULL.
    q.bind(QStringLiteral(":firstCustomer"), 100001)
        .bind(QStringLiteral(":customerTotal"), 999999)
        .bind(QStringLiteral(":goods"), int(VatCode::EuGoodsSale))
        .bind(QStringLiteral(":services"), int(VatCode::EuServicesSale))
        .bind(QStringLiteral(":from"), from.toString(Qt::ISODate))
        .bind(QStringLiteral(":to"), to.toString(Qt::ISODate))
        .bind(QStringLiteral(":mark"), QString::fromLatin1(kOpeningMark))
        .bind(QStringLiteral(":oldmark"), QString::fromLatin1(kOpeningMark))
        .exec();
    std::map<qint64, EuSale> byAccount;
    while (q.next()) {
        // A row without a customer falls under account 0, which forms the single cash-sales line.
        const qint64 account = q.value(2).isNull() ? 0 : qint64(q.value(2).toDouble());
        EuSale& sale = byAccount[account];
        sale.account = account;
        // Each row is rounded to cents before it is added, so a buyer's total is a sum of cent
        // amounts. The VAT code decides whether it counts as goods or services.
        const Amount a = Amount::fromDouble(q.value(1).toDouble()).roundedToCents();
        (q.value(0).toInt() == int(VatCode::EuGoodsSale) ? sale.goods : sale.services) += a;
    }
    q.query().finish();
    std::vector<EuSale> list;
    // The map holds one entry per account in ascending order. Only real customers are looked up in
    // the register, and a customer with no matching row keeps empty fields.
    for (auto& [account, sale] : byAccount) {
        if (account != 0) {
            Sql k(conn, QStringLiteral("SELECT \"Se-nummer\", Firmanavn, Kontonavn, "
                                       "Landhovedadresse FROM Kartotek "
                                       "WHERE KontonummerN = :nr AND Original = 1 ORDER BY ID"));
            k.bind(QStringLiteral(":nr"), account).exec();
            if (k.next()) {
                sale.vatNumber = k.value(0).toString().trimmed();
                sale.buyer = k.value(1).toString().trimmed();
                // A blank company name falls back to the account name.
                if (sale.buyer.isEmpty())
                    sale.buyer = k.value(2).toString().trimmed();
                sale.country = k.value(3).toString().trimmed();
            }
            k.query().finish();
        }
        list.push_back(sale);
    }
    // An empty VAT number sorts first, so account 0 and customers without one lead the list.
    std::stable_sort(list.begin(), list.end(), [](const EuSale& a, const EuSale& b) {
        return std::pair(a.vatNumber, a.account) < std::pair(b.vatNumber, b.account);
    });
    return list;
}

VatReturn vatReturn(Connection& conn, const QString& dataFolder, const QDate& from, const QDate& to)
{
    qint64 sales = 0, purchase = 0;
    {
        Sql q(conn, QStringLiteral("SELECT Fakturamomsnr, KoebsmomsNr FROM FakFin"));
        // Only the first FakFin row is used. Without one, both accounts stay 0 and their lines are
        // zero.
        if (q.exec().next()) {
            sales = qint64(q.value(0).toDouble());
            purchase = qint64(q.value(1).toDouble());
        }
    }
    const AbroadVatAccounts abroad = abroadVatAccounts(conn, dataFolder);
    using ledger::VatCode;
    VatReturn r;
    // Sales-type lines take credit less debit and purchase-type lines take debit less credit, so
    // normal postings give positive amounts.
    r.salesVat = line(conn, sales, true, from, to);
    r.foreignVat = line(conn, abroad.goods.number, true, from, to);
    r.foreignServicesVat = line(conn, abroad.services.number, true, from, to);
    r.purchaseVat = line(conn, purchase, false, from, to);
    r.euGoodsPurchases = box(conn, VatCode::EuGoodsPurchase, false, from, to);
    r.euServicesPurchases = box(conn, VatCode::EuServicesPurchase, false, from, to);
    r.euGoodsSales = box(conn, VatCode::EuGoodsSale, true, from, to);
    r.euGoodsSalesUnlisted = box(conn, VatCode::EuGoodsSaleUnlisted, true, from, to);
    r.euServicesSales = box(conn, VatCode::EuServicesSale, true, from, to);
    r.otherVatFreeSales = box(conn, VatCode::Export, true, from, to);
    return r;
}

} // namespace kolbrix::vat
