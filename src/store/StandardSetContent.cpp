#include "store/StandardSetContent.h"

#include "store/Connection.h"
#include "store/Schema.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kolbrix::store
{

namespace
{

// One row for one table. Columns are checked against the table layouts, so a misspelt
// column fails the seeding at once instead of leaving a field silently empty.
class Row
{
public:
    explicit Row(const char* table) : table_(table)
    {
        def_ = findSetTable(QString::fromUtf8(table));
        if (!def_)
            throw std::logic_error(std::string("standard rows for an unknown table ") + table);
    }

    Row& set(const QString& column, const QVariant& value)
    {
        if (!def_->field(column))
            throw std::logic_error("standard rows name an unknown column " + column.toStdString() +
                                   " of " + table_);
        values_.emplace_back(column, value);
        return *this;
    }
    Row& set(const char* column, const QVariant& value)
    {
        return set(QString::fromUtf8(column), value);
    }

    void insert(Connection& conn) const
    {
        QStringList columns;
        QStringList params;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            columns << Connection::quote(values_[i].first);
            params << QStringLiteral(":p%1").arg(i);
        }
        Sql sql(conn,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(Connection::quote(QString::fromUtf8(table_)),
                         columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (std::size_t i = 0; i < values_.size(); ++i)
            sql.bind(params[static_cast<int>(i)], values_[i].second);
        sql.exec();
    }

private:
    const char* table_;
    const TableDef* def_ = nullptr;
    std::vector<std::pair<QString, QVariant>> values_;
};

// Empty texts are stored as empty texts, not as missing values: the statements of the
// program compare with ''.
QString text(const char* s)
{
    const QString t = QString::fromUtf8(s);
    return t.isNull() ? QStringLiteral("") : t;
}

// ---------------------------------------------------------------------------------------
// Chart of accounts

enum Kind { Drift = 0, Status = 1, Heading = 2, Sum = 3 };

// VAT codes: 0 VAT-free, 1 input VAT (purchases), 2 output VAT (sales); 3 and 4 goods and
// services bought in other EU countries (reverse charge), 5 and 6 goods and services sold to
// businesses there, 7 export and other sales without VAT.
struct Account {
    int number;
    const char* name;
    Kind kind;
    int vatCode;
    // Own VAT percentage; empty takes the general rate of the set, "0" keeps VAT out even
    // when a line on the account is not marked VAT-free.
    const char* rate;
    // "2": debit minus credit (costs, assets); "1": credit minus debit.
    const char* balanceCode;
    // Sum accounts: the number above which their range starts. Others: empty or a formula.
    const char* formula;
    bool system;
};

// Accounts the posting set-up points at.
constexpr int kSales = 1100;
constexpr int kFreightFee = 1150;
constexpr int kVatFreeSurcharge = 1160;
constexpr int kPurchases = 1210;
constexpr int kCash = 5710;
constexpr int kBank = 5720;
constexpr int kGiro = 5730;
constexpr int kVatSection = 6900;
constexpr int kSalesVat = 6910;
constexpr int kPurchaseVat = 6920;
constexpr int kVatSettlement = 6940;
constexpr int kVatBalance = 6990;

// Sum accounts sum the ledger rows strictly between their `Formel` and themselves, so each
// group runs from its heading to its total, and the results of the income statement count
// from its top heading. The year's result never falls inside a balance-sheet range; the
// control line at the end adds it, so that it reads 0,00 when the books balance.
const std::vector<Account>& chart()
{
    static const std::vector<Account> accounts = {
        {1000, "Resultatopgørelse", Heading, 0, "", "1", "", false},

        {1010, "Omsætning", Heading, 0, "", "1", "", false},
        {1100, "Salg af varer og ydelser", Drift, 2, "", "1", "", true},
        {1110, "Salg af tjenesteydelser", Drift, 2, "", "1", "", false},
        // Sales abroad carry no Danish VAT; their rate "0" keeps it off the documents too.
        {1120, "Salg af varer til EU-lande", Drift, 5, "0", "1", "", false},
        {1130, "Salg af ydelser til EU-lande", Drift, 6, "0", "1", "", false},
        {1140, "Salg til lande uden for EU", Drift, 7, "0", "1", "", false},
        {1150, "Fragt og ekspedition", Drift, 2, "", "1", "", true},
        {1160, "Momsfrie tillæg", Drift, 0, "0", "1", "", true},
        {1199, "Omsætning i alt", Sum, 0, "", "1", "1010", false},

        {1200, "Vareforbrug", Heading, 0, "", "2", "", false},
        {1210, "Varekøb", Drift, 1, "", "2", "", true},
        // The supplier charges no VAT; posting adds the VAT the buyer owes and deducts it.
        {1220, "Varekøb fra udlandet", Drift, 3, "0", "2", "", false},
        {1225, "Ydelseskøb fra udlandet", Drift, 4, "0", "2", "", false},
        {1230, "Fragt og told ved køb", Drift, 1, "", "2", "", false},
        {1240, "Fremmed arbejde", Drift, 1, "", "2", "", false},
        {1250, "Lagerregulering", Drift, 0, "0", "2", "", false},
        {1299, "Vareforbrug i alt", Sum, 0, "", "2", "1200", false},

        {1300, "Dækningsbidrag", Sum, 0, "", "1", "1000", false},

        {1400, "Salgsomkostninger", Heading, 0, "", "2", "", false},
        {1410, "Annoncer og reklame", Drift, 1, "", "2", "", false},
        // Only a quarter of the VAT on entertainment may be deducted; that share is left
        // to a manual entry, so the account carries no VAT.
        {1430, "Repræsentation", Drift, 0, "0", "2", "", false},
        {1440, "Rejseudgifter", Drift, 1, "", "2", "", false},
        {1499, "Salgsomkostninger i alt", Sum, 0, "", "2", "1400", false},

        {1500, "Lokaleomkostninger", Heading, 0, "", "2", "", false},
        {1510, "Husleje", Drift, 0, "0", "2", "", false},
        {1520, "El, vand og varme", Drift, 1, "", "2", "", false},
        {1599, "Lokaleomkostninger i alt", Sum, 0, "", "2", "1500", false},

        {1600, "Bilomkostninger", Heading, 0, "", "2", "", false},
        {1610, "Brændstof", Drift, 1, "", "2", "", false},
        {1620, "Bilforsikring og vægtafgift", Drift, 0, "0", "2", "", false},
        {1630, "Reparation og vedligeholdelse af biler", Drift, 1, "", "2", "", false},
        {1640, "Kørselsgodtgørelse", Drift, 0, "0", "2", "", false},
        {1699, "Bilomkostninger i alt", Sum, 0, "", "2", "1600", false},

        {1700, "Personaleomkostninger", Heading, 0, "", "2", "", false},
        {1710, "Lønninger", Drift, 0, "0", "2", "", false},
        {1720, "Feriepenge", Drift, 0, "0", "2", "", false},
        {1730, "Pension", Drift, 0, "0", "2", "", false},
        {1740, "ATP og andre sociale bidrag", Drift, 0, "0", "2", "", false},
        {1799, "Personaleomkostninger i alt", Sum, 0, "", "2", "1700", false},

        {1800, "Administrationsomkostninger", Heading, 0, "", "2", "", false},
        {1810, "Kontorartikler og tryksager", Drift, 1, "", "2", "", false},
        {1820, "Telefon og internet", Drift, 1, "", "2", "", false},
        {1830, "Porto", Drift, 0, "0", "2", "", false},
        {1840, "Edb-udgifter og software", Drift, 1, "", "2", "", false},
        {1850, "Revisor og bogføringshjælp", Drift, 1, "", "2", "", false},
        {1870, "Forsikringer", Drift, 0, "0", "2", "", false},
        {1890, "Bankgebyrer", Drift, 0, "0", "2", "", false},
        {1895, "Småanskaffelser", Drift, 1, "", "2", "", false},
        {1899, "Administrationsomkostninger i alt", Sum, 0, "", "2", "1800", false},

        {1900, "Resultat før afskrivninger", Sum, 0, "", "1", "1000", false},

        {2000, "Afskrivninger", Heading, 0, "", "2", "", false},
        {2010, "Afskrivning på driftsmidler og inventar", Drift, 0, "0", "2", "", false},
        {2020, "Afskrivning på biler", Drift, 0, "0", "2", "", false},
        {2099, "Afskrivninger i alt", Sum, 0, "", "2", "2000", false},

        {2100, "Resultat af primær drift", Sum, 0, "", "1", "1000", false},

        {2200, "Finansielle poster", Heading, 0, "", "1", "", false},
        {2210, "Renteindtægter", Drift, 0, "0", "1", "", false},
        {2220, "Renteudgifter", Drift, 0, "0", "2", "", false},
        {2299, "Finansielle poster i alt", Sum, 0, "", "1", "2200", false},

        {2300, "Resultat før skat", Sum, 0, "", "1", "1000", false},
        {2400, "Skat af årets resultat", Drift, 0, "0", "2", "", false},
        {2500, "Årets resultat", Sum, 0, "", "1", "1000", false},

        {5000, "Balance", Heading, 0, "", "2", "", false},

        {5100, "Anlægsaktiver", Heading, 0, "", "2", "", false},
        {5110, "Driftsmidler og inventar", Status, 0, "0", "2", "", false},
        {5120, "Akkumulerede afskrivninger, driftsmidler", Status, 0, "0", "2", "", false},
        {5130, "Biler", Status, 0, "0", "2", "", false},
        {5140, "Akkumulerede afskrivninger, biler", Status, 0, "0", "2", "", false},
        {5199, "Anlægsaktiver i alt", Sum, 0, "", "2", "5100", false},

        {5200, "Omsætningsaktiver", Heading, 0, "", "2", "", false},
        {5210, "Varelager", Status, 0, "0", "2", "", false},
        {5600, "Debitorer", Status, 0, "0", "2", "", true},
        {5610, "Andre tilgodehavender", Status, 0, "0", "2", "", false},

        {5700, "Likvide beholdninger", Heading, 0, "", "2", "", false},
        {5710, "Kasse", Status, 0, "0", "2", "", true},
        {5720, "Bank", Status, 0, "0", "2", "", true},
        {5730, "Giro", Status, 0, "0", "2", "", true},
        {5799, "Likvide beholdninger i alt", Sum, 0, "", "2", "5700", false},
        {5899, "Omsætningsaktiver i alt", Sum, 0, "", "2", "5200", false},

        {5900, "Aktiver i alt", Sum, 0, "", "2", "5000", false},

        {6000, "Passiver", Heading, 0, "", "1", "", false},

        {6100, "Egenkapital", Heading, 0, "", "1", "", false},
        {6110, "Egenkapital primo", Status, 0, "0", "1", "", false},
        {6120, "Privat hævet", Status, 0, "0", "2", "", false},
        {6130, "Privat indskud", Status, 0, "0", "1", "", false},
        {6199, "Egenkapital i alt", Sum, 0, "", "1", "6100", false},

        {6300, "Langfristet gæld", Heading, 0, "", "1", "", false},
        {6310, "Banklån", Status, 0, "0", "1", "", false},
        {6399, "Langfristet gæld i alt", Sum, 0, "", "1", "6300", false},

        {6400, "Kortfristet gæld", Heading, 0, "", "1", "", false},
        {6800, "Kreditorer", Status, 0, "0", "1", "", true},
        {6810, "Skyldige omkostninger", Status, 0, "0", "1", "", false},
        {6820, "Skyldig løn og feriepenge", Status, 0, "0", "1", "", false},
        {6830, "Skyldig A-skat og AM-bidrag", Status, 0, "0", "1", "", false},

        // The VAT section runs from its heading to its total; the VAT overview shows it.
        // The VAT accounts themselves take no VAT: posting puts VAT on them, never splits
        // it off them. The settlement account must keep its name, posting tests it.
        {6900, "Momskonti", Heading, 0, "", "1", "", true},
        {6910, "Salgsmoms", Status, 0, "0", "1", "", true},
        {6920, "Købsmoms", Status, 0, "0", "2", "", true},
        // The VAT owed on purchases from other EU countries (reverse charge).
        {6930, "Moms af varekøb i udlandet", Status, 0, "0", "1", "", true},
        {6935, "Moms af ydelseskøb i udlandet", Status, 0, "0", "1", "", true},
        {6940, "Momsafregning", Status, 0, "0", "1", "", true},
        {6990, "Moms i alt", Sum, 0, "", "1", "6900", true},

        {7000, "Kortfristet gæld i alt", Sum, 0, "", "1", "6400", false},
        {7200, "Passiver i alt", Sum, 0, "", "1", "6000", false},

        // Assets (negative, as credit minus debit), liabilities and the year's result.
        {7300, "Balancekontrol, skal give 0", Status, 0, "", "1", "5900 7200 2500", false},
    };
    return accounts;
}

const Account& account(int number)
{
    for (const Account& a : chart())
        if (a.number == number)
            return a;
    throw std::logic_error("the standard chart lacks account " + std::to_string(number));
}

QString accountName(int number)
{
    return text(account(number).name);
}

const char* kindText(Kind kind)
{
    switch (kind) {
    case Drift:
        return "Drift";
    case Status:
        return "Status";
    case Heading:
        return "TopOskr";
    case Sum:
        return "Oskr";
    }
    return "";
}

QString vatFree(int vatCode)
{
    return (vatCode == 1 || vatCode == 2) ? QStringLiteral("Nej") : QStringLiteral("Ja");
}

// Headings and sum accounts stand flush in the lists; accounts are indented under them.
QString groupText(const Account& a)
{
    const QString name = text(a.name);
    return (a.kind == Heading || a.kind == Sum) ? name : QString(9, u' ') + name;
}

const QString kZero = QStringLiteral("0,00");

void insertAccount(Connection& conn, const Account& a, const QString& today, const QString& now)
{
    {
        Row("Finans")
            .set("Kontonummer", a.number)
            .set("Kontonavn", text(a.name))
            .set("KontonrAlter", a.number)
            .set("Kontogruppe", groupText(a))
            .set("Systemkonto", a.system)
            .set("Type", text(kindText(a.kind)))
            .set("Typekode", static_cast<int>(a.kind))
            .set("Moms", text(a.rate))
            .set("Momskode", a.vatCode)
            .set("Momsfri", vatFree(a.vatCode))
            .set("DivA1", text(a.formula))
            .set("DivA2", text(a.balanceCode))
            .set("Bogfoert", false)
            .set("Postering", false)
            .set("OprDato", today)
            .set("OprTid", now)
            .set("Nummersystem", QStringLiteral("IndeksKontonummer"))
            .insert(conn);

        // The ledger header row of the account. Headings carry no amounts at all.
        const bool heading = a.kind == Heading;
        const QVariant zero = heading ? QVariant() : QVariant(0.0);
        const QVariant zeroText = heading ? QVariant() : QVariant(kZero);
        Row("Bogtab")
            .set("Kontonummer", a.number)
            .set("Kontonavn", text(a.name))
            .set("Art", QString::fromLatin1(heading ? "TopOskr" : "Oskr"))
            .set("Bdebet", zero)
            .set("Bkredit", zero)
            .set("Bsaldo", zero)
            .set("BdebetA", zeroText)
            .set("BkreditA", zeroText)
            .set("BsaldoA", zeroText)
            .set("Hovedoverskrift", a.kind == Sum)
            .set("Medtag", false)
            .set("Div2", 1)
            .set("Momsfri", vatFree(a.vatCode))
            .set("DivA1", text(a.formula))
            .insert(conn);
    }
}

void seedChart(Connection& conn, const QString& today, const QString& now)
{
    for (const Account& a : chart())
        insertAccount(conn, a, today, now);
}

// ---------------------------------------------------------------------------------------
// Register

constexpr int kSupplierCollective = 80000;
constexpr int kSupplierTotal = 99999;
constexpr int kCustomerCollective = 100000;
constexpr int kCustomerTotal = 999999;

void registerHeaderRow(Connection& conn, int number, const QString& name)
{
    Row("Bogtab")
        .set("Kontonummer", number)
        .set("Kontonavn", name)
        .set("Art", QStringLiteral("Oskr"))
        .set("Bdebet", 0.0)
        .set("Bkredit", 0.0)
        .set("Bsaldo", 0.0)
        .set("BdebetA", kZero)
        .set("BkreditA", kZero)
        .set("BsaldoA", kZero)
        .set("Hovedoverskrift", false)
        .set("Medtag", false)
        .set("Div2", 1)
        .insert(conn);
}

Row registerRow(int id, const QString& name, const QString& today, const QString& now)
{
    Row row("Kartotek");
    row.set("ID", id)
        .set("Original", 1)
        .set("FakturaKopi", 0)
        .set("Kontonavn", name)
        .set("Firmanavn", name)
        .set("Bogfoert", false)
        .set("Postering", false)
        .set("Systemkonti", true)
        .set("TotalN", 0.0)
        .set("NettoN", 0.0)
        .set("MomsN", 0.0)
        .set("Posteringssaldo", 0.0)
        .set("DatoTal", 0)
        .set("GemmeDato", today)
        .set("GemmeTid", now);
    return row;
}

void seedRegister(Connection& conn, const QString& today, const QString& now)
{
    // Row 1 is never shown. It has no account number, so that no list, lookup or reset
    // statement that selects by number ever meets it.
    registerRow(1, QStringLiteral("Alle konti"), today, now).insert(conn);

    registerRow(2, QStringLiteral("KUNDER"), today, now)
        .set("KontonummerN", kCustomerCollective)
        .set("Kontonummer-A", QString::number(kCustomerCollective))
        .set("KundeLevStatus", QStringLiteral("Kunde"))
        .set("Dkstatus", QStringLiteral("Debitor"))
        .insert(conn);
    registerRow(3, QStringLiteral("LEVERANDØRER"), today, now)
        .set("KontonummerN", kSupplierCollective)
        .set("Kontonummer-A", QString::number(kSupplierCollective))
        .set("KundeLevStatus", QStringLiteral("Leverandør"))
        .set("Dkstatus", QStringLiteral("Kreditor"))
        .insert(conn);

    // The collective rows open the supplier and customer ranges in the journal; the totals
    // close them and receive the register totals.
    registerHeaderRow(conn, kSupplierCollective, QStringLiteral("LEVERANDØRER"));
    registerHeaderRow(conn, kSupplierTotal, QStringLiteral("Leverandører i alt"));
    registerHeaderRow(conn, kCustomerCollective, QStringLiteral("KUNDER"));
    registerHeaderRow(conn, kCustomerTotal, QStringLiteral("Kunder i alt"));
}

// ---------------------------------------------------------------------------------------
// Posting accounts, VAT rates, settings rows

// Bank first: the first holding account receives invoice payments and pays the VAT.
constexpr int kHoldings[3] = {kBank, kGiro, kCash};

void seedPostingAccounts(Connection& conn)
{
    Row fakFin("FakFin");
    const auto pair = [&](const char* numberField, const char* nameField, int number) {
        fakFin.set(numberField, number).set(nameField, accountName(number));
    };
    pair("Fakturasalgsnr", "Fakturasalgsnavn", kSales);
    pair("Fakturamomsnr", "Fakturamomsnavn", kSalesVat);
    pair("FragtEksp", "FragtEkspNavn", kFreightFee);
    pair("Momsfrittill", "MomsfrittillNavn", kVatFreeSurcharge);
    // The default line account of purchase documents; `KoebsNr` is kept beside it.
    pair("LeverandoerNr", "LeverandoerNavn", kPurchases);
    pair("KoebsNr", "KoebsNavn", kPurchases);
    pair("KoebsmomsNr", "KoebsmomsNavn", kPurchaseVat);
    pair("MomsafregningNr", "MomsafregningNavn", kVatSettlement);
    pair("MomsStartNr", "MomsStartNavn", kVatSection);
    pair("MomsbalanceNr", "MomsbalanceNavn", kVatBalance);
    pair("Konto1Nr", "Konto1Navn", kHoldings[0]);
    pair("Konto2Nr", "Konto2Navn", kHoldings[1]);
    pair("Konto3Nr", "Konto3Navn", kHoldings[2]);
    fakFin.insert(conn);

    // The cash journal lists the holding accounts by these names.
    Row("Flag")
        .set("A1", accountName(kHoldings[0]))
        .set("A2", accountName(kHoldings[1]))
        .set("A3", accountName(kHoldings[2]))
        .set("L1", true)  // account lists of the cash journal by number
        .set("L2", true)  // the plain design with inserted pictures
        .set("L3", false) // not the coloured-field design
        .insert(conn);
}

void seedVatRates(Connection& conn, const QString& today, const QString& now)
{
    Row("Moms")
        .set("Salgsmomsprocent", 25.0)
        .set("Koebsmomsprocent", 25.0)
        .set("GemmedatoD", today)
        .set("GemmetidT", now)
        .insert(conn);
}

// ---------------------------------------------------------------------------------------
// Language rows of the invoice window: the printed captions per language and currency.

struct Captions {
    const char* name;
    const char* country;
    const char* texts[18]; // title, heading captions 2-11, column headings 12-18
    const char* totals[8]; // V1-V8
};

const Captions kLanguageRows[] = {
    {"Dansk faktura",
     "DK",
     {"Faktura", "Fakturanr.:", "Dato:", "Kundenr.:", "Side:", "Deres ref.:", "Sag:", "Rekv.nr.:",
      "Betalingsbetingelser:", "Forfaldsdato:", "Valuta:", "Varenr.", "Beskrivelse", "Antal",
      "Enhed", "Stk.pris", "Rabat %", "Beløb"},
     {"Subtotal", "Fragt og ekspedition", "Momsfrit tillæg", "Momsgrundlag", "Moms", "Total DKK",
      "Betales senest:", "Tak for handlen!"}},
    {"kreditnota",
     "DK",
     {"Kreditnota", "Kreditnotanr.:", "Dato:", "Kundenr.:", "Side:", "Deres ref.:", "Sag:",
      "Rekv.nr.:", "Vedr. fakturanr.:", "Betalingsbetingelser:", "Valuta:", "Varenr.",
      "Beskrivelse", "Antal", "Enhed", "Stk.pris", "Rabat %", "Beløb"},
     {"Subtotal", "Fragt og ekspedition", "Momsfrit tillæg", "Momsgrundlag", "Moms", "Total DKK",
      "Beløbet godskrives din konto.", "Med venlig hilsen"}},
    {"Ordrer",
     "DK",
     {"Ordrebekræftelse", "Ordrenr.:", "Dato:", "Kundenr.:", "Side:", "Deres ref.:", "Sag:",
      "Rekv.nr.:", "Betalingsbetingelser:", "Leveringsdato:", "Valuta:", "Varenr.", "Beskrivelse",
      "Antal", "Enhed", "Stk.pris", "Rabat %", "Beløb"},
     {"Subtotal", "Fragt og ekspedition", "Momsfrit tillæg", "Momsgrundlag", "Moms", "Total DKK",
      "Faktura fremsendes ved levering.", "Tak for ordren!"}},
    {"English invoice",
     "GB",
     {"Invoice", "Invoice no.:", "Date:", "Customer no.:", "Page:", "Your ref.:", "Project:",
      "Requisition no.:", "Terms of payment:", "Due date:", "Currency:", "Item no.", "Description",
      "Quantity", "Unit", "Unit price", "Discount %", "Amount"},
     {"Subtotal", "Freight and handling", "VAT-free surcharge", "VAT basis", "VAT", "Total DKK",
      "Payable by:", "Thank you for your business!"}},
};

void seedLanguageRows(Connection& conn)
{
    for (const Captions& c : kLanguageRows) {
        Row row("Langui");
        row.set("Navn", text(c.name))
            .set("Kurs", 100.0) // percent: 100 is no conversion
            .set("A1", QStringLiteral("1"))
            .set("A2", QStringLiteral("DKK"))
            .set("A3", text(c.country));
        for (int i = 0; i < 18; ++i)
            row.set(QString::number(i + 1), text(c.texts[i]));
        for (int i = 0; i < 8; ++i)
            row.set(QStringLiteral("V%1").arg(i + 1), text(c.totals[i]));
        row.set("L1", false)  // ask for the information text on save
            .set("L2", false) // item number after the text
            .set("L3", false) // item number before the text
            .set("L4", true)  // item number left out: it has a column of its own
            .set("L5", false) // stock pick list by item number
            .set("L6", false) // no EAN search field
            .set("L7", false)
            .set("L8", false)
            .set("L9", false);
        row.insert(conn);
    }
}

// ---------------------------------------------------------------------------------------
// Print designs. Positions are in the units of the page image: an A4 page of 794 x 1123,
// which is the page at 96 dots per inch (about 3.78 units per millimetre).

constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;
constexpr int kLine = 18;        // one text line
constexpr int kGiroHeight = 385; // the giro card (about 102 mm) at the foot of the page
constexpr int kBlockWidth = 260; // company and heading blocks

struct Design {
    const char* key;
    int margin;
    bool companyLeft;
    bool noFieldLines;
    bool giro;
};

const Design kDesigns[] = {
    {"Design1", 38, false, false, false}, {"Design2", 38, true, false, false},
    {"Design3", 38, false, true, false},  {"Design4", 38, true, true, false},
    {"Design5", 57, false, false, false}, {"Design6", 38, false, false, true},
    {"Design7", 38, true, false, true},   {"Design8", 38, false, true, true},
};

std::map<QString, int> designPositions(const Design& d)
{
    std::map<QString, int> positions;
    const auto put = [&](char letter, int n, int value) {
        positions[QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(n)] = value;
    };
    const int m = d.margin;
    const int width = kPageWidth - 2 * m;
    const int right = kPageWidth - m - kBlockWidth;

    put('A', 1, m);
    put('A', 2, m);
    put('A', 3, m);
    put('A', 4, m);

    // Company profile: name, "v/", address, postcode and town, country, phone, mobile,
    // fax, e-mail. The name line is taller.
    const int companyLeft = d.companyLeft ? m : right;
    const int companyTops[9] = {m,      m + 28,  m + 45,  m + 62, m + 79,
                                m + 96, m + 113, m + 130, m + 147};
    for (int i = 0; i < 6; ++i) {
        put('T', 1 + i, companyTops[i]);
        put('V', 1 + i, companyLeft);
    }
    for (int i = 0; i < 3; ++i) {
        put('T', 34 + i, companyTops[6 + i]);
        put('V', 43 + i, companyLeft);
    }
    put('H', 1, 170);

    // Heading block on the right, beside the customer's address: title, then the captions.
    const int headingTop = d.giro ? m + 170 : m + 200;
    put('T', 7, headingTop);
    put('V', 7, right);
    for (int i = 0; i < 8; ++i) {
        put('T', 8 + i, headingTop + 36 + i * kLine);
        put('V', 8 + i, right);
    }
    put('H', 2, 36 + 8 * kLine);

    // From the foot upwards: footer, registration and bank lines, totals.
    const int foot = d.giro ? kPageHeight - kGiroHeight : kPageHeight - m;
    const int footerTop = foot - 24;
    const int totalsHeight = 6 * kLine;
    int totalsTop;
    int registrationTop;
    if (d.giro) {
        // Little room above the card: the registration lines stand beside the totals.
        totalsTop = footerTop - 8 - totalsHeight;
        registrationTop = totalsTop;
    } else {
        registrationTop = footerTop - 8 - 4 * 16;
        totalsTop = registrationTop - 12 - totalsHeight;
    }

    // Line table: columns for item number, description, quantity, unit, unit price,
    // discount and amount, as fractions of the width between the margins.
    const int tableTop = headingTop + 36 + 8 * kLine + 20;
    const int columnShare[7] = {0, 9, 50, 58, 66, 77, 85};
    put('T', 16, tableTop);
    for (int i = 0; i < 7; ++i)
        put('V', 16 + i, m + width * columnShare[i] / 100);
    const int tableHeight = totalsTop - 10 - tableTop;
    put('H', 3, tableHeight);
    put('H', 7, tableHeight - kLine); // a new page when the next line would not fit
    put('B', 1, width * 40 / 100);

    // Totals: six captions (subtotal, fee, surcharge, VAT basis, VAT, total) and amounts.
    for (int i = 0; i < 6; ++i) {
        put('T', 17 + i, totalsTop + i * kLine);
        put('V', 26 + i, m + width * 55 / 100);
        put('T', 23 + i, totalsTop + i * kLine);
        put('V', 32 + i, m + width * 85 / 100);
    }
    put('H', 4, totalsHeight + 8);

    // SE number, bank account, PBS number, giro number; then the footer line.
    for (int i = 0; i < 4; ++i) {
        put('T', 29 + i, registrationTop + i * 16);
        put('V', 38 + i, m);
    }
    put('T', 33, footerTop);
    put('V', 42, m);
    put('H', 5, 4 * 16);
    put('H', 6, 16);

    if (d.giro) {
        // The card: its top and height, then top and left of customer data 1 and 2,
        // amount (kroner, øre), due date, invoice number and account name/number.
        const int top = kPageHeight - kGiroHeight;
        put('A', 5, top);
        put('A', 6, kGiroHeight);
        const int fields[7][2] = {
            {top + 150, m + 10}, {top + 150, 420},   {top + 40, 470},     {top + 40, 600},
            {top + 40, m + 10},  {top + 82, m + 10}, {top + 112, m + 10},
        };
        for (int i = 0; i < 7; ++i) {
            put('A', 7 + 2 * i, fields[i][0]);
            put('A', 8 + 2 * i, fields[i][1]);
        }
    }
    return positions;
}

void seedPrintDesign(Connection& conn, const Design& d)
{
    Row row("udskrift");
    row.set("Fakturatype", text(d.key))
        .set("Logik1", d.noFieldLines)
        .set("Logik2", true); // inserted pictures (a logo) are shown
    for (const auto& [column, value] : designPositions(d))
        row.set(column, value);
    if (d.giro)
        row.set("Alpha5", QStringLiteral("")).set("Alpha6", QStringLiteral(""));
    row.insert(conn);
}

void seedPrintSettings(Connection& conn)
{
    for (const Design& d : kDesigns) {
        seedPrintDesign(conn, d);
        Row("Fdsign1")
            .set("Alpha10", text(d.key))
            .set("Logik10", QString::fromLatin1(d.key) == QLatin1String("Design1"))
            .insert(conn);
    }

    // Background, top, middle and bottom field: white and light greys (grey values read
    // the same in either byte order).
    Row("farve")
        .set("A1", 0xFFFFFF)
        .set("A2", 0xEBEBEB)
        .set("A3", 0xF5F5F5)
        .set("A4", 0xEBEBEB)
        .set("A6", 0) // the network busy flag: nobody is saving
        .insert(conn);
}

// ---------------------------------------------------------------------------------------
// Appointment slots: every half hour of the working day.

void seedAppointmentSlots(Connection& conn)
{
    for (int minutes = 7 * 60; minutes <= 20 * 60; minutes += 30) {
        Row("Acccal2")
            .set("Tid", QTime(minutes / 60, minutes % 60).toString(QStringLiteral("HH:mm:ss")))
            .set("Tekst", QStringLiteral(""))
            .set("TekstFormat", QStringLiteral(""))
            .insert(conn);
    }
    Row("Acccal3").set("Starttid", QStringLiteral("08:00:00")).insert(conn);
}

} // namespace

StandardAccount standardAccount(int number)
{
    const Account& a = account(number);
    return {text(a.name), a.vatCode};
}

void addStandardAccount(Connection& conn, int number)
{
    const QDateTime stamp = QDateTime::currentDateTime();
    insertAccount(conn, account(number), stamp.date().toString(Qt::ISODate),
                  stamp.time().toString(QStringLiteral("HH:mm:ss")));
}

void seedStandardSetRows(Connection& conn)
{
    const QDateTime stamp = QDateTime::currentDateTime();
    const QDate day = stamp.date();
    const QString today = day.toString(Qt::ISODate);
    const QString now = stamp.time().toString(QStringLiteral("HH:mm:ss"));

    seedChart(conn, today, now);
    seedRegister(conn, today, now);
    seedPostingAccounts(conn);
    seedVatRates(conn, today, now);
    seedLanguageRows(conn);
    seedPrintSettings(conn);

    Row("FlagVarer").set("B1", false).insert(conn); // automatic stock control off
    Row("Regnskab")
        .set("Navn", QStringLiteral("Standardregnskab"))
        .set("Startdato", QDate(day.year(), 1, 1).toString(Qt::ISODate))
        .set("Oprdato", today)
        .set("Oprtid", now)
        .insert(conn);
    Row("Huskat").set("Huskat", QStringLiteral("")).insert(conn);
    // The system case: postings and documents without a case name it.
    Row("Sag").set("Sag", QStringLiteral("<Ingen>")).insert(conn);
    seedAppointmentSlots(conn);
    // No company profile: the profile page offers "Opret" while the table is empty.
}

std::map<QString, int> standardDesignPositions(int design)
{
    if (design < 1 || design > int(std::size(kDesigns)))
        return {};
    return designPositions(kDesigns[design - 1]);
}

} // namespace kolbrix::store
