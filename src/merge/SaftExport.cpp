/*
 * Writes a SAF-T Financial XML file from the books: header and company, chart accounts, customers
 * and suppliers, a VAT table, and the period's postings grouped into transactions. writeSaft
 * creates a hidden temporary file beside the target and runs a SaftWriter on it inside a read
 * snapshot. Only after a flush and fsync does it hard-link the file in under the wanted name.
 * SaftWriter loads every balance first, because accounts and partners look theirs up in that map.
 * It also counts totals and transactions before writing any Transaction, since those figures head
 * the journal.
 */
#include "merge/SaftExport.h"

#include "core/MessageCatalog.h"
#include "merge/ExportCaptions.h"
#include "merge/MergeError.h"
#include "register/Accounts.h"
#include "register/CompanyProfile.h"
#include "store/Connection.h"
#include "store/Schema.h"
#include "vat/VatRates.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

namespace kolbrix::merge
{

using store::Connection;
using store::Sql;

namespace
{

namespace cx = caption::exports;

// Chart accounts lie below kFirstSupplier, the register's suppliers from there and its customers
// from kFirstCustomer, so these two split one numbering into three ranges.
constexpr qint64 kFirstSupplier = 80000;
constexpr qint64 kFirstCustomer = 100000;

// A column's sum in whole ten-thousandths, added up by the engine as integers so that a
// year of rows gives the same total as adding the rows one by one.
QString units(const char* column)
{
    // Each row is scaled and rounded before summing, so 1.23456 becomes 12346 units. The cast
    // keeps the sum in 64-bit integers, and COALESCE counts an empty column as 0.
    return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 10000) AS BIGINT)")
        .arg(QString::fromLatin1(column));
}

Amount amountOf(const QVariant& v)
{
    // A null column gives a zero amount; otherwise the double goes through Amount::fromDouble.
    return v.isNull() ? Amount() : Amount::fromDouble(v.toDouble());
}

// SAF-T amounts: a full stop and two decimals, whatever the number format of the run.
QString money(Amount a)
{
    // Rounds half away from zero to cents: 12345 ten-thousandths (1.2345) gives (12345 + 50) / 100
    // = 123 cents, written "1.23". -0.0049 gives 0 cents and "0.00", the minus dropped because the
    // rounded value is zero.
    const std::int64_t v = a.tenThousandths();
    const std::int64_t abs = v < 0 ? -v : v;
    const std::int64_t cents = (abs + 50) / 100;
    return QStringLiteral("%1%2.%3")
        .arg(v < 0 && cents != 0 ? QStringLiteral("-") : QString())
        .arg(cents / 100)
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString text(const QVariant& v)
{
    return v.toString().trimmed();
}

// Debit and credit of an account before and up to the end of the period.
struct Balances {
    // Held as the query's ten-thousandths; debit and credit stay apart until balanceElements nets
    // them.
    Amount openingDebit, openingCredit, closingDebit, closingCredit;
};

// One entry per account number of every range, register accounts included, from rows with no Art
// dated up to the period's end. The opening sums count only rows matching the opening condition;
// the closing sums count them all.
std::map<qint64, Balances> balances(Connection& conn, const QDate& from, const QDate& to)
{
    // The balances carried from the year before open the period even when they are dated
    // inside it.
    const QString opening =
        QStringLiteral("(Bdato < :a OR COALESCE(Div1, '') = :mark OR COALESCE(Infonr, '') = "
                       ":mark)");
    // %1 and %2 are the unit expressions for debit and credit, and %3 is the opening condition.
    // The three-argument arg fills them in one pass.
    Sql q(conn, QStringLiteral("SELECT Kontonummer, SUM(CASE WHEN %3 THEN %1 ELSE 0 END), "
                               "SUM(CASE WHEN %3 THEN %2 ELSE 0 END), SUM(%1), SUM(%2) "
                               "FROM Bogtab WHERE COALESCE(Art, '') = '' AND Bdato <= :b "
                               "GROUP BY Kontonummer")
                    .arg(units("Bdebet"), units("Bkredit"), opening));
    q.bind(QStringLiteral(":a"), from.toString(Qt::ISODate));
    q.bind(QStringLiteral(":mark"), QString::fromLatin1(store::kOpeningMark));
    q.bind(QStringLiteral(":b"), to.toString(Qt::ISODate));
    q.exec();
    std::map<qint64, Balances> result;
    while (q.next()) {
        // GROUP BY gives each account one row, so operator[] creates and fills each entry once.
        Balances& b = result[q.value(0).toLongLong()];
        b.openingDebit = Amount::fromTenThousandths(q.value(1).toLongLong());
        b.openingCredit = Amount::fromTenThousandths(q.value(2).toLongLong());
        b.closingDebit = Amount::fromTenThousandths(q.value(3).toLongLong());
        b.closingCredit = Amount::fromTenThousandths(q.value(4).toLongLong());
    }
    return result;
}

class SaftWriter
{
public:
    SaftWriter(Connection& conn, const SaftRequest& request, QIODevice* device,
               const SaftProgress& progress)
        : conn_(conn), request_(request), xml_(device), progress_(progress)
    {
    }

    // The calls run in the order of the XML: Header, then MasterFiles with accounts, customers
    // (partners(false)) before suppliers, and the tax table, then GeneralLedgerEntries. balances_
    // must be loaded before accounts and partners read it.
    SaftSummary write()
    {
        balances_ = balances(conn_, request_.from, request_.to);
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(1);
        xml_.writeStartDocument();
        xml_.writeDefaultNamespace(QString::fromLatin1(kSaftNamespace));
        xml_.writeStartElement(QStringLiteral("AuditFile"));
        header();
        xml_.writeStartElement(QStringLiteral("MasterFiles"));
        accounts();
        partners(false);
        partners(true);
        taxTable();
        xml_.writeEndElement();
        // When the progress callback stops the run, AuditFile and the document stay open and the
        // summary so far is returned. writeSaft then keeps no file.
        if (!entries())
            return summary_;
        xml_.writeEndElement();
        xml_.writeEndDocument();
        return summary_;
    }

    bool stopped() const { return stopped_; }

private:
    void element(const QString& name, const QString& value) { xml_.writeTextElement(name, value); }
    // An empty value leaves the element out, where element would write it empty.
    void optional(const QString& name, const QString& value)
    {
        if (!value.isEmpty())
            xml_.writeTextElement(name, value);
    }

    void address(const QString& street, const QString& postCode, const QString& city,
                 const QString& country)
    {
        xml_.writeStartElement(QStringLiteral("Address"));
        optional(QStringLiteral("StreetName"), street);
        element(QStringLiteral("City"), city);
        element(QStringLiteral("PostalCode"), postCode);
        // Only an ISO code belongs here; the register keeps the country as free text.
        if (country.size() == 2 && country.at(0).isLetter() && country.at(1).isLetter())
            element(QStringLiteral("Country"), country.toUpper());
        xml_.writeEndElement();
    }

    // The person the profile names ("Ved"), with the company's phone and e-mail.
    void contact(const reg::ProfileRow& profile)
    {
        // The last word of "Ved" becomes the last name and the rest the first name: "A B C" gives
        // "A B" and "C". A single word is the first name with an empty last name. An empty Ved
        // writes no Contact at all.
        const QStringList names = profile.ved.simplified().split(u' ', Qt::SkipEmptyParts);
        if (names.isEmpty())
            return;
        xml_.writeStartElement(QStringLiteral("Contact"));
        xml_.writeStartElement(QStringLiteral("ContactPerson"));
        element(QStringLiteral("FirstName"),
                names.size() > 1 ? names.mid(0, names.size() - 1).join(u' ') : names.first());
        element(QStringLiteral("LastName"), names.size() > 1 ? names.last() : QString());
        xml_.writeEndElement();
        optional(QStringLiteral("Telephone"), profile.phone.trimmed());
        optional(QStringLiteral("Email"), profile.email.trimmed());
        xml_.writeEndElement();
    }

    void header()
    {
        // A set without a profile gets an empty one, so the header is still written, with empty
        // company fields.
        const reg::ProfileRow profile = reg::loadProfile(conn_).value_or(reg::ProfileRow{});
        xml_.writeStartElement(QStringLiteral("Header"));
        element(QStringLiteral("AuditFileVersion"), QString::fromLatin1(kSaftVersion));
        element(QStringLiteral("AuditFileCountry"), QStringLiteral("DK"));
        element(QStringLiteral("AuditFileDateCreated"),
                request_.created.date().toString(Qt::ISODate));
        element(QStringLiteral("SoftwareCompanyName"), QStringLiteral("Kolbrix"));
        element(QStringLiteral("SoftwareID"), QStringLiteral("Kolbrix - Moradel"));
        element(QStringLiteral("SoftwareVersion"), request_.softwareVersion);
        xml_.writeStartElement(QStringLiteral("Company"));
        // Uses what cvrNumber makes of the profile's text, or else that text as entered.
        // TaxRegistration is written only when the result is not empty.
        const QString cvr = reg::cvrNumber(profile.cvr).value_or(profile.cvr.trimmed());
        element(QStringLiteral("RegistrationNumber"), cvr);
        element(QStringLiteral("Name"), profile.companyName.trimmed());
        address(profile.address.trimmed(), profile.postCode.trimmed(), profile.city.trimmed(),
                profile.country.trimmed());
        contact(profile);
        if (!cvr.isEmpty()) {
            xml_.writeStartElement(QStringLiteral("TaxRegistration"));
            element(QStringLiteral("TaxRegistrationNumber"), cvr);
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
        element(QStringLiteral("DefaultCurrencyCode"), QStringLiteral("DKK"));
        xml_.writeStartElement(QStringLiteral("SelectionCriteria"));
        element(QStringLiteral("SelectionStartDate"), request_.from.toString(Qt::ISODate));
        element(QStringLiteral("SelectionEndDate"), request_.to.toString(Qt::ISODate));
        xml_.writeEndElement();
        element(QStringLiteral("TaxAccountingBasis"), QStringLiteral("A"));
        xml_.writeEndElement();
    }

    // Opening and closing balance, each on the side it stands.
    void balanceElements(qint64 account)
    {
        // An account without rows gets four zeros, so both of its balances are written as debit
        // 0.00.
        const auto it = balances_.find(account);
        const Balances b = it == balances_.end() ? Balances{} : it->second;
        // Debit minus credit picks the element: debit 100 and credit 250 open with
        // OpeningCreditBalance 150.00, and zero counts as debit. The amount written is always
        // non-negative.
        const Amount opening = b.openingDebit - b.openingCredit;
        const Amount closing = b.closingDebit - b.closingCredit;
        element(opening.isNegative() ? QStringLiteral("OpeningCreditBalance")
                                     : QStringLiteral("OpeningDebitBalance"),
                money(opening.isNegative() ? -opening : opening));
        element(closing.isNegative() ? QStringLiteral("ClosingCreditBalance")
                                     : QStringLiteral("ClosingDebitBalance"),
                money(closing.isNegative() ? -closing : closing));
    }

    // The accounts that take postings: kinds "Drift" and "Status", not headings or sums.
    void accounts()
    {
        // Standardkonto is selected only where the column exists; otherwise NULL stands in its
        // place and no StandardAccountID is written.
        const bool mapped =
            conn_.columnExists(QStringLiteral("Finans"), QStringLiteral("Standardkonto"));
        Sql q(conn_,
              QStringLiteral("SELECT Kontonummer, Kontonavn, Typekode, DivA2, OprDato, %1, "
                             "DivA1 FROM Finans WHERE (Typekode IN (0, 1) OR Typekode IS NULL) AND "
                             "Kontonummer >= 0 "
                             "AND Kontonummer <= :Last ORDER BY Kontonummer, Id")
                  .arg(mapped ? QStringLiteral("Standardkonto") : QStringLiteral("NULL")));
        // Bound to 79999, so only chart numbers 0 to 79999 are read.
        q.bind(QStringLiteral(":Last"), kFirstSupplier - 1);
        q.exec();
        xml_.writeStartElement(QStringLiteral("GeneralLedgerAccounts"));
        while (q.next()) {
            const qint64 number = q.value(0).toLongLong();
            // A formula line such as a balance check is a computed figure, not an account,
            // unless rows were posted to it.
            if (!text(q.value(6)).isEmpty() && !balances_.count(number))
                continue;
            // So is an account whose kind was never given, unless it has postings.
            if (q.value(2).isNull() && !balances_.count(number))
                continue;
            xml_.writeStartElement(QStringLiteral("Account"));
            element(QStringLiteral("AccountID"), QString::number(number));
            element(QStringLiteral("AccountDescription"), text(q.value(1)));
            optional(QStringLiteral("StandardAccountID"), text(q.value(5)));
            // Kind and "Saldokode" say which side the account lives on.
            const bool balanceSheet = q.value(2).toInt() == 1;
            const bool debitSide = text(q.value(3)) == u"2";
            element(QStringLiteral("AccountType"),
                    balanceSheet
                        ? (debitSide ? QStringLiteral("Asset") : QStringLiteral("Liability"))
                        : (debitSide ? QStringLiteral("Expense") : QStringLiteral("Sale")));
            // An OprDato that is not an ISO date leaves AccountCreationDate out.
            const QDate created = QDate::fromString(text(q.value(4)), Qt::ISODate);
            if (created.isValid())
                element(QStringLiteral("AccountCreationDate"), created.toString(Qt::ISODate));
            balanceElements(number);
            xml_.writeEndElement();
            ++summary_.accounts;
        }
        xml_.writeEndElement();
    }

    void partners(bool suppliers)
    {
        // The register's accounts as its lists show them, the reserved row left out.
        Sql q(conn_, QStringLiteral("SELECT KontonummerN, Kontonavn, Firmanavn, Adressehoved, "
                                    "Postnummerhovedadresse, Byhovedadresse, Landhovedadresse, "
                                    "\"Se-nummer\" FROM Kartotek WHERE Original = 1 AND ID <> "
                                    ":Reserved AND (KundeLevStatus = :Status OR "
                                    "(COALESCE(KundeLevStatus, '') = '' AND Dkstatus = "
                                    ":DkStatus)) AND KontonummerN > :Low AND KontonummerN < :High "
                                    "ORDER BY KontonummerN, ID"));
        // The register's heading and total rows (80 000, 99 999, 100 000, 999 999) are no
        // customers or suppliers.
        q.bind(QStringLiteral(":Low"), suppliers ? kFirstSupplier : kFirstCustomer);
        // Both ends are exclusive, so suppliers run 80001 to 99998 and customers 100001 to 999998.
        q.bind(QStringLiteral(":High"), suppliers ? kFirstCustomer - 1 : qint64(999999));
        q.bind(QStringLiteral(":Reserved"), reg::kReservedId);
        // KundeLevStatus decides the kind when it is set. Only when it is empty does Dkstatus
        // decide: creditor for suppliers, debtor for customers.
        q.bind(QStringLiteral(":Status"), suppliers ? reg::kSupplier : reg::kCustomer);
        q.bind(QStringLiteral(":DkStatus"), suppliers ? reg::kCreditor : reg::kDebtor);
        q.exec();
        // The list element opens on the first row, so a kind without rows writes no empty
        // Customers or Suppliers.
        bool opened = false;
        while (q.next()) {
            if (!opened) {
                xml_.writeStartElement(suppliers ? QStringLiteral("Suppliers")
                                                 : QStringLiteral("Customers"));
                opened = true;
            }
            const qint64 number = q.value(0).toLongLong();
            xml_.writeStartElement(suppliers ? QStringLiteral("Supplier")
                                             : QStringLiteral("Customer"));
            const QString seNumber = text(q.value(7));
            // RegistrationNumber is written only when cvrInText finds a number in the SE text.
            if (const std::optional<QString> cvr = reg::cvrInText(seNumber))
                element(QStringLiteral("RegistrationNumber"), *cvr);
            const QString company = text(q.value(2));
            // The company name comes first, and the account name is used when it is empty.
            element(QStringLiteral("Name"), company.isEmpty() ? text(q.value(1)) : company);
            address(text(q.value(3)), text(q.value(4)), text(q.value(5)), text(q.value(6)));
            element(suppliers ? QStringLiteral("SupplierID") : QStringLiteral("CustomerID"),
                    QString::number(number));
            balanceElements(number);
            xml_.writeEndElement();
            ++(suppliers ? summary_.suppliers : summary_.customers);
        }
        if (opened)
            xml_.writeEndElement();
    }

    // The VAT codes of the chart (`Momskode`) at the general rates, and every rate of its
    // own an account with input or output VAT carries.
    void taxTable()
    {
        // Without general rates, codes 1 to 4 carry no percentage and their TaxPercentage is left
        // out. Codes 0 and 5 to 8 always carry 0.00.
        const std::optional<vat::GeneralRates> rates = vat::readRates(conn_);
        struct Code {
            QString code, description;
            std::optional<Amount> percent;
        };
        const std::optional<Amount> purchase = rates ? rates->purchase : std::nullopt;
        const std::optional<Amount> sales = rates ? rates->sales : std::nullopt;
        // The buyer owes the VAT of a purchase from another EU country (box A) at the
        // purchase rate; the sales of boxes B and C carry none.
        std::vector<Code> codes = {
            {QStringLiteral("0"), QStringLiteral("Momsfri"), Amount()},
            {QStringLiteral("1"), QStringLiteral("Indgående moms"), purchase},
            {QStringLiteral("2"), QStringLiteral("Udgående moms"), sales},
            {QStringLiteral("3"), QStringLiteral("Rubrik A varer"), purchase},
            {QStringLiteral("4"), QStringLiteral("Rubrik A ydelser"), purchase},
            {QStringLiteral("5"), QStringLiteral("Rubrik B varer (EU-salg uden moms)"), Amount()},
            {QStringLiteral("6"), QStringLiteral("Rubrik B ydelser"), Amount()},
            {QStringLiteral("7"), QStringLiteral("Rubrik C"), Amount()},
            {QStringLiteral("8"), QStringLiteral("Rubrik B varer (ikke EU-salg uden moms)"),
             Amount()},
        };
        Sql q(conn_, QStringLiteral("SELECT DISTINCT Momskode, Moms FROM Finans WHERE Typekode IN "
                                    "(0, 1) AND Momskode IN (1, 2) AND COALESCE(Moms, '') <> '' "
                                    "ORDER BY Momskode, Moms"));
        q.exec();
        while (q.next()) {
            // Each stored rate is read in Danish number format, and one that cannot be read is
            // skipped. Kind and rate make the code: kind 2 at rate 25 gives "2-25.00", described
            // "Udgående moms 25.00 %".
            const std::optional<Amount> own = vat::readRate(text(q.value(1)), NumberFormat::DK);
            if (!own)
                continue;
            const int kind = q.value(0).toInt();
            const QString code = QStringLiteral("%1-%2").arg(kind).arg(money(*own));
            // DISTINCT works on the stored text, so "25" and "25,00" both arrive. This check keeps
            // their shared code "1-25.00" or "2-25.00" to one entry.
            if (std::any_of(codes.begin(), codes.end(),
                            [&](const Code& c) { return c.code == code; }))
                continue;
            codes.push_back(
                {code,
                 (kind == 1 ? QStringLiteral("Indgående moms") : QStringLiteral("Udgående moms")) +
                     QStringLiteral(" ") + money(*own) + QStringLiteral(" %"),
                 own});
        }
        // One TaxTableEntry of type MOMS holds every code in list order: the nine fixed ones, then
        // the chart's own rates sorted by kind and rate text.
        xml_.writeStartElement(QStringLiteral("TaxTable"));
        xml_.writeStartElement(QStringLiteral("TaxTableEntry"));
        element(QStringLiteral("TaxType"), QStringLiteral("MOMS"));
        element(QStringLiteral("Description"), QStringLiteral("Moms"));
        for (const Code& c : codes) {
            xml_.writeStartElement(QStringLiteral("TaxCodeDetails"));
            element(QStringLiteral("TaxCode"), c.code);
            element(QStringLiteral("Description"), c.description);
            if (c.percent)
                element(QStringLiteral("TaxPercentage"), money(*c.percent));
            element(QStringLiteral("Country"), QStringLiteral("DK"));
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    // The totals, the voucher count and the row query all share this condition, so the three see
    // the same rows: no Art, chart accounts 0 to 79999, dates from :a to :b, and no opening mark
    // in Div1 or Infonr.
    QString periodCondition() const
    {
        // Rows that carry the year before's balances are the opening balances, not vouchers
        // of the period; older sets mark them by their voucher text.
        return QStringLiteral("COALESCE(Art, '') = '' AND Kontonummer >= 0 AND Kontonummer < %1 "
                              "AND Bdato >= :a AND Bdato <= :b AND COALESCE(Div1, '') <> :mark "
                              "AND COALESCE(Infonr, '') <> :mark")
            .arg(kFirstSupplier);
    }
    // Binds the three names periodCondition uses. Every query built from it goes through here
    // before exec.
    void bindPeriod(Sql& q) const
    {
        q.bind(QStringLiteral(":mark"), QString::fromLatin1(store::kOpeningMark));
        q.bind(QStringLiteral(":a"), request_.from.toString(Qt::ISODate));
        q.bind(QStringLiteral(":b"), request_.to.toString(Qt::ISODate));
    }

    // The chart's posting rows of the period, one transaction per voucher and date. The
    // register's own rows stand beside the collective account and are left out here; the
    // register's balances show them.
    bool entries()
    {
        {
            // Totals and the voucher count come first, because NumberOfEntries, TotalDebit and
            // TotalCredit stand before the first Transaction. They are summed in units, as the
            // balances are.
            Sql totals(conn_, QStringLiteral("SELECT SUM(%1), SUM(%2) FROM Bogtab WHERE %3")
                                  .arg(units("Bdebet"), units("Bkredit"), periodCondition()));
            bindPeriod(totals);
            totals.exec();
            if (totals.next()) {
                summary_.totalDebit = Amount::fromTenThousandths(totals.value(0).toLongLong());
                summary_.totalCredit = Amount::fromTenThousandths(totals.value(1).toLongLong());
            }
            // Counting distinct pairs of date and voucher matches the loop below, which opens a
            // Transaction whenever either one changes. NumberOfEntries therefore equals the number
            // of transactions written, unless the run is stopped.
            Sql vouchers(conn_, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT Bdato, "
                                               "COALESCE(Infonr, '') FROM Bogtab WHERE %1) v")
                                    .arg(periodCondition()));
            bindPeriod(vouchers);
            summary_.transactions = vouchers.scalar().toLongLong();
        }
        xml_.writeStartElement(QStringLiteral("GeneralLedgerEntries"));
        element(QStringLiteral("NumberOfEntries"), QString::number(summary_.transactions));
        element(QStringLiteral("TotalDebit"), money(summary_.totalDebit));
        element(QStringLiteral("TotalCredit"), money(summary_.totalCredit));
        xml_.writeStartElement(QStringLiteral("Journal"));
        element(QStringLiteral("JournalID"), QStringLiteral("GL"));
        element(QStringLiteral("Description"), QStringLiteral("Finansjournal"));
        element(QStringLiteral("Type"), QStringLiteral("GL"));

        // Sets older than the audit trail have no registration columns.
        const bool audit = conn_.columnExists(QStringLiteral("Bogtab"), QStringLiteral("RegTid"));
        // Without the audit columns NULL takes their places. SystemEntryDate then falls back to
        // the posting date, and SourceID is left out.
        Sql q(conn_,
              QStringLiteral("SELECT BogID, Kontonummer, Bdato, COALESCE(Infonr, ''), "
                             "Infotekst, Bdebet, Bkredit, %1 FROM Bogtab WHERE %2 "
                             "ORDER BY Bdato, COALESCE(Infonr, ''), BogID")
                  .arg(audit ? QStringLiteral("RegTid, RegBruger") : QStringLiteral("NULL, NULL"),
                       periodCondition()));
        bindPeriod(q);
        q.exec();
        // The ordering keeps each transaction's rows together. Rows of one date without a voucher
        // number share the voucher "" and so form one transaction.
        QString openDate, openVoucher;
        bool inTransaction = false;
        qint64 rows = 0;
        while (q.next()) {
            const QString date = text(q.value(2));
            const QString voucher = text(q.value(3));
            // A new date or voucher closes the open Transaction and opens the next; the first row
            // opens one without closing anything.
            if (!inTransaction || date != openDate || voucher != openVoucher) {
                if (inTransaction)
                    xml_.writeEndElement();
                openTransaction(q, date, voucher);
                openDate = date;
                openVoucher = voucher;
                inTransaction = true;
            }
            line(q);
            // Every 10000th row the callback gets the row count. False stops at once, with the
            // Transaction, Journal and GeneralLedgerEntries still open.
            if (progress_ && ++rows % 10000 == 0 && !progress_(rows)) {
                stopped_ = true;
                return false;
            }
        }
        if (inTransaction)
            xml_.writeEndElement();
        xml_.writeEndElement(); // Journal
        xml_.writeEndElement(); // GeneralLedgerEntries
        return true;
    }

    void openTransaction(Sql& q, const QString& dateText, const QString& voucher)
    {
        const QDate date = QDate::fromString(dateText, Qt::ISODate);
        xml_.writeStartElement(QStringLiteral("Transaction"));
        // A row without a voucher number is named by its row.
        element(QStringLiteral("TransactionID"),
                voucher.isEmpty() ? QStringLiteral("ID") + q.value(0).toString() : voucher);
        element(QStringLiteral("Period"), QString::number(date.month()));
        element(QStringLiteral("PeriodYear"), QString::number(date.year()));
        element(QStringLiteral("TransactionDate"), date.toString(Qt::ISODate));
        // SourceID is the registering user (RegBruger), when there is one.
        optional(QStringLiteral("SourceID"), text(q.value(8)));
        const QString description = text(q.value(4));
        // Falls back from the row's text to the voucher number, then to the date text.
        element(QStringLiteral("Description"), !description.isEmpty() ? description
                                               : !voucher.isEmpty()   ? voucher
                                                                      : dateText);
        // The registration stamp is UTC; rows from before the audit trail have none.
        const QDateTime registered =
            QDateTime::fromString(text(q.value(7)), QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
        // A stamp that is empty or does not parse falls back to the posting date.
        element(QStringLiteral("SystemEntryDate"), registered.isValid()
                                                       ? registered.date().toString(Qt::ISODate)
                                                       : date.toString(Qt::ISODate));
        element(QStringLiteral("GLPostingDate"), date.toString(Qt::ISODate));
    }

    void line(Sql& q)
    {
        const QString id = q.value(0).toString();
        const Amount debit = amountOf(q.value(5));
        const Amount credit = amountOf(q.value(6));
        QString description = text(q.value(4));
        if (description.isEmpty())
            description = text(q.value(3)).isEmpty() ? id : text(q.value(3));
        const auto write = [&](const QString& recordId, const QString& side, Amount amount) {
            xml_.writeStartElement(QStringLiteral("Line"));
            element(QStringLiteral("RecordID"), recordId);
            element(QStringLiteral("AccountID"), q.value(1).toString());
            element(QStringLiteral("Description"), description);
            xml_.writeStartElement(side);
            element(QStringLiteral("Amount"), money(amount));
            xml_.writeEndElement();
            xml_.writeEndElement();
            ++summary_.lines;
        };
        // A row holds its amount in one column; one that holds both makes two lines.
        if (!debit.isZero() || credit.isZero())
            write(id, QStringLiteral("DebitAmount"), debit);
        if (!credit.isZero())
            write(debit.isZero() ? id : id + QStringLiteral("-K"), QStringLiteral("CreditAmount"),
                  credit);
    }

    Connection& conn_;
    // Held by reference, so the request must outlive the writer; writeSaft keeps both in one
    // scope.
    const SaftRequest& request_;
    QXmlStreamWriter xml_;
    SaftProgress progress_;
    std::map<qint64, Balances> balances_;
    SaftSummary summary_;
    // Set only by entries, when the progress callback returns false.
    bool stopped_ = false;
};

} // namespace

SaftSummary writeSaft(Connection& conn, const SaftRequest& request, const QString& path,
                      const SaftProgress& progress)
{
    const QFileInfo target(path);
    const QString shown = target.fileName();
    // A symlink is refused as well, even a dangling one, for which exists() is false.
    if (target.exists() || target.isSymLink())
        throw MergeError(cx::FindesAllerede, {shown});
    // The temporary file lies in the target's own folder, since a hard link cannot cross file
    // systems. Its name starts with a dot, and QTemporaryFile replaces XXXXXX to make it unique.
    QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.") + shown +
                       QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        throw MergeError(msg::MergeFileNotWritten, {shown, tmp.errorString()});
    SaftSummary summary;
    bool stopped = false;
    {
        // Every query of the writer runs while this snapshot lives. The snapshot and the writer
        // both end before the file is flushed.
        store::ReadSnapshot snapshot(conn);
        SaftWriter writer(conn, request, &tmp, progress);
        summary = writer.write();
        stopped = writer.stopped();
    }
    if (stopped)
        return summary; // the temporary file goes with `tmp`
    // flush passes Qt's buffer to the file and fsync puts the data on disk before the name
    // appears, so the target name only ever shows a complete file.
    if (!tmp.flush() || tmp.error() != QFileDevice::NoError || ::fsync(tmp.handle()) != 0)
        throw MergeError(msg::MergeFileNotWritten, {shown, tmp.errorString()});
    const QByteArray from = QFile::encodeName(tmp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    // Linked in under its name, which fails when a file of that name appeared meanwhile.
    if (::link(from.constData(), to.constData()) != 0) {
        // errno is saved before any other call can change it. When link succeeds, tmp removes only
        // its own name on destruction, leaving the file under the target name.
        const int err = errno;
        if (err == EEXIST)
            throw MergeError(cx::FindesAllerede, {shown});
        throw MergeError(msg::MergeFileNotWritten,
                         {shown, QString::fromLocal8Bit(std::strerror(err))});
    }
    return summary;
}

} // namespace kolbrix::merge
