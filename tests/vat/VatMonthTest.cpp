#include "vat/EuSalesUpload.h"
#include "vat/VatReturn.h"

#include "cash/CashEntry.h"
#include "cash/CashPosting.h"
#include "core/MessageCatalog.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/InvoicePosting.h"
#include "ledger/PeriodCalculation.h"
#include "ledger/Posting.h"
#include "tests/register/RegisterFixture.h"

#include "store/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <map>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

Amount dkk(const char* danish)
{
    return *readNumberValue(QString::fromUtf8(danish), NumberFormat::DK);
}

// A month of a small trading firm in the standard set, entered as its windows enter it, and
// its VAT return worked out by hand.
class VatMonthTest : public RegisterFixture
{
protected:
    InvoiceEditor invoices{*conn, install.paths, folder, prompter, session};
    InvoicePoster poster{*conn, folder, prompter, session};
    const QDate from{2026, 3, 1}, to{2026, 3, 31};

    qint64 newSupplier(const QString& company, const QString& account)
    {
        reg::AccountRow row = editor.beginNew();
        row.status = reg::kSupplier;
        row.number = QString::number(*editor.proposeNumber(row.status));
        row.companyName = company;
        row.accountName = account;
        prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"), Answer::Yes);
        return editor.save(row).id;
    }

    // A document of one line on the document's account, saved and posted. Documents on an
    // account with the rate "0" (sales and purchases abroad) carry no VAT.
    void postDocument(DocumentKind kind, qint64 accountId, const char* quantity, const char* price,
                      const char* account, int day)
    {
        const QDate date(2026, 3, day);
        std::optional<Draft> d = invoices.create(kind, accountId, date);
        ASSERT_TRUE(d);
        d->doc.vatAccount = QString::fromLatin1(account);
        InvoiceLine& l = d->doc.lines[0];
        l.text = QStringLiteral("Varer");
        l.quantity = QString::fromLatin1(quantity);
        l.price = QString::fromLatin1(price);
        d->doc.infoText = QStringLiteral("Tak");
        ASSERT_EQ(invoices.save(*d, date).status, SaveStatus::Saved);
        prompter.expect(QString(), tr(msg::PostDocumentQuestion, Language::DK), Answer::Yes);
        ASSERT_TRUE(poster.post(d->doc.id).posted);
        prompter.verifyDone();
    }

    // An expense paid from the bank, typed into the cash journal and posted.
    void payFromBank(qint64 account, const char* gross, int day)
    {
        const cash::PostingSetup setup = cash::PostingSetup::read(*conn, true, folder);
        const cash::Holdings holdings = cash::Holdings::read(*conn, setup);
        cash::Entry e = cash::newEntry(*conn, QDate(2026, 3, day), holdings, false);
        cash::chooseHolding(e.line, 0, holdings);
        const QString name =
            scalar(QStringLiteral("SELECT Kontonavn FROM Finans WHERE Kontonummer = :n"),
                   {{QStringLiteral(":n"), account}})
                .toString();
        EXPECT_FALSE(cash::chooseToAccount(e.line, {account, account, name, true}));
        e.line.date = QDate(2026, 3, day);
        e.line.gross = dkk(gross);
        e.line.text = QStringLiteral("Regning");
        cash::applySplit(*conn, e.line, vat::readRates(*conn).value_or(vat::GeneralRates{}), setup,
                         false, NumberFormat::DK);
        ASSERT_EQ(
            cash::saveEntry(*conn, e, holdings, prompter, Language::DK, false, NumberFormat::DK),
            cash::SaveResult::Saved);
        cash::CashPoster cashPoster(*conn, setup, NumberFormat::DK, prompter, Language::DK);
        for (const cash::CashLine& l : cash::loadLines(*conn))
            ASSERT_TRUE(cashPoster.postLine(l));
        prompter.verifyDone();
    }

    qint64 accountNumber(qint64 id)
    {
        return count(QStringLiteral("SELECT KontonummerN FROM Kartotek WHERE ID = :id"),
                     {{QStringLiteral(":id"), id}});
    }

    Amount balanceAfterBeregn(qint64 account)
    {
        return Amount::fromDouble(
            scalar(QStringLiteral("SELECT Bsaldo FROM Bogtab WHERE Kontonummer = :n AND Art = "
                                  "'Oskr'"),
                   {{QStringLiteral(":n"), account}})
                .toDouble());
    }
};

TEST_F(VatMonthTest, AMonthOfTradeAtHomeAndAbroadGivesEveryFieldOfTheReturn)
{
    const qint64 hansen = newCustomer(QStringLiteral("Hansen ApS"), QStringLiteral("Hansen"));
    const qint64 jensen = newCustomer(QStringLiteral("Jensen & Co"), QStringLiteral("Jensen"));
    const qint64 mueller =
        newCustomer(QStringLiteral("Müller Maschinenbau GmbH"), QStringLiteral("Müller"));
    const qint64 nordic = newCustomer(QStringLiteral("Nordic Supply AS"), QStringLiteral("Nordic"));
    const qint64 grossist =
        newSupplier(QStringLiteral("Grossisten A/S"), QStringLiteral("Grossist"));
    const qint64 lieferant =
        newSupplier(QStringLiteral("Werkzeug Lieferant GmbH"), QStringLiteral("Lieferant"));
    prompter.verifyDone();

    using K = DocumentKind;
    // Sales: two at home (25 %), goods to a German business and an export without VAT.
    postDocument(K::SalesInvoice, hansen, "2", "1000", "1100", 2);  // VAT 500,00
    postDocument(K::SalesInvoice, jensen, "1", "4000", "1110", 5);  // VAT 1.000,00
    postDocument(K::SalesInvoice, mueller, "4", "2000", "1120", 9); // EU sale 8.000,00
    postDocument(K::SalesInvoice, hansen, "3", "500", "1100", 12);  // VAT 375,00
    postDocument(K::SalesInvoice, nordic, "1", "2500", "1140", 16); // export 2.500,00
    postDocument(K::CreditNote, hansen, "1", "400", "1100", 18);    // VAT back 100,00
    // Purchases: goods at home, goods from a German supplier (reverse charge), work at home.
    postDocument(K::PurchaseInvoice, grossist, "1", "3000", "1210", 3);   // VAT 750,00
    postDocument(K::PurchaseInvoice, lieferant, "1", "6000", "1220", 10); // VAT owed 1.500,00
    postDocument(K::PurchaseInvoice, grossist, "1", "800", "1240", 20);   // VAT 200,00
    // Paid from the bank: phone, rent without VAT, software, and a service bought abroad.
    payFromBank(1820, "625,00", 4);   // VAT 125,00
    payFromBank(1510, "8000,00", 1);  // no VAT
    payFromBank(1840, "250,00", 24);  // VAT 50,00
    payFromBank(1225, "1200,00", 27); // VAT owed 300,00

    // Opening balances carried into the month never count, nor do documents after the period.
    ledger::PostingWriter writer(*conn, NumberFormat::DK);
    for (const auto& [account, side] :
         {std::pair{6910, ledger::Side::Credit}, std::pair{6110, ledger::Side::Debit}}) {
        ledger::PostingRow r;
        r.account = account;
        r.date = from;
        r.side = side;
        r.amount = Amount(999, 0);
        r.opening = true;
        writer.write(r);
    }
    postDocument(K::PurchaseInvoice, lieferant, "1", "100", "1220", 31);
    postDocument(K::SalesInvoice, mueller, "1", "100", "1120", 31);

    const vat::VatReturn r = vat::vatReturn(*conn, folder, from, {2026, 3, 30});
    std::map<std::string, std::string> got;
    for (const vat::VatReturnField& f : vat::vatReturnFields(r))
        got[f.name] = formatAmount(f.amount, NumberFormat::DK, true).toStdString();
    const std::map<std::string, std::string> byHand = {
        {"Salgsmoms", "1.775,00"},                          // 500 + 1.000 + 375 - 100
        {"Moms af varekøb i udlandet", "1.500,00"},         // 25 % of 6.000
        {"Moms af ydelseskøb i udlandet", "300,00"},        // 25 % of 1.200
        {"Købsmoms", "2.925,00"},                           // 750 + 1.500 + 200 + 125 + 50 + 300
        {"Momstilsvar", "650,00"},                          // 1.775 + 1.500 + 300 - 2.925
        {"Rubrik A varer", "6.000,00"},                     // the German supplier's goods
        {"Rubrik A ydelser", "1.200,00"},                   // the service bought abroad
        {"Rubrik B varer (EU-salg uden moms)", "8.000,00"}, // the German business
        {"Rubrik B varer (ikke EU-salg uden moms)", "0,00"},
        {"Rubrik B ydelser", "0,00"},
        {"Rubrik C", "2.500,00"}, // the export
    };
    EXPECT_EQ(got, byHand);

    // Every line names the accounts it was read from.
    const auto numbers = [](const vat::VatReturnLine& l) {
        std::vector<qint64> n;
        for (const vat::VatAccount& a : l.accounts)
            n.push_back(a.number);
        return n;
    };
    EXPECT_EQ(numbers(r.salesVat), std::vector<qint64>{6910});
    EXPECT_EQ(numbers(r.foreignVat), std::vector<qint64>{6930});
    EXPECT_EQ(numbers(r.foreignServicesVat), std::vector<qint64>{6935});
    EXPECT_EQ(numbers(r.purchaseVat), std::vector<qint64>{6920});
    EXPECT_EQ(numbers(r.euGoodsPurchases), std::vector<qint64>{1220});
    EXPECT_EQ(numbers(r.euGoodsSales), std::vector<qint64>{1120});
    EXPECT_EQ(numbers(r.otherVatFreeSales), std::vector<qint64>{1140});
    EXPECT_EQ(r.foreignVat.accounts[0].name, QStringLiteral("Moms af varekøb i udlandet"));

    // "EU-salg uden moms" lists the German business by its VAT number with the box's amount.
    ASSERT_TRUE(scalar(QStringLiteral("UPDATE Kartotek SET \"Se-nummer\" = 'DE811234567' WHERE "
                                      "ID = :id"),
                       {{QStringLiteral(":id"), mueller}})
                    .isNull());
    const std::vector<vat::EuSale> list = vat::euSalesList(*conn, from, {2026, 3, 30});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].vatNumber, QStringLiteral("DE811234567"));
    EXPECT_EQ(list[0].account, accountNumber(mueller));
    EXPECT_EQ(list[0].buyer, QStringLiteral("Müller Maschinenbau GmbH"));
    EXPECT_EQ(list[0].goods, r.euGoodsSales.amount);
    EXPECT_EQ(list[0].services, Amount());
    // The same list as the upload records, in whole kroner.
    const vat::EuSalesUpload up =
        vat::euSalesUpload(list, QStringLiteral("12345678"), {2026, 3, 31}, Language::DK);
    ASSERT_TRUE(up.refusals.isEmpty()) << up.refusals.join(u'|').toStdString();
    EXPECT_EQ(up.text, QByteArray("0,12345678,LISTE,,,,,,\r\n"
                                  "2,EU2603,2026-03-31,12345678,DE,811234567,8000,0,0\r\n"
                                  "10,1,8000,0,0,,,,"));

    // The EU purchase wrote its reverse charge beside its rows: the VAT owed and the same
    // amount deducted, and the supplier is owed only the net amount.
    store::Sql q(*conn, QStringLiteral("SELECT Kontonummer, COALESCE(Bdebet, 0), "
                                       "COALESCE(Bkredit, 0) FROM Bogtab WHERE Infonr = 'KFak.2' "
                                       "AND Art = '' ORDER BY BogID"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2/%3")
                    .arg(q.value(0).toLongLong())
                    .arg(q.value(1).toDouble())
                    .arg(q.value(2).toDouble());
    EXPECT_EQ(rows.join(u'|').toStdString(),
              QStringList({"6800 0/6000", QString::number(accountNumber(lieferant)) + " 0/6000",
                           "6920 0/0", "1220 6000/0", "6920 1500/0", "6930 0/1500"})
                  .join(u'|')
                  .toStdString());

    // The trial balance of the month still balances, and the VAT accounts hold the return.
    ledger::PeriodCalculation(*conn, NumberFormat::DK).run(from, {2026, 3, 30});
    EXPECT_EQ(balanceAfterBeregn(7300), Amount());
    // The VAT section sums to what is due, here with the VAT carried in from before.
    EXPECT_EQ(balanceAfterBeregn(6930), -Amount(1500, 0));
    EXPECT_EQ(balanceAfterBeregn(6935), -Amount(300, 0));
    EXPECT_EQ(balanceAfterBeregn(6920), Amount(2925, 0));
    EXPECT_EQ(balanceAfterBeregn(6990), r.due() + Amount(999, 0));
    ledger::PeriodCalculation(*conn, NumberFormat::DK).run(from, to);
    EXPECT_EQ(balanceAfterBeregn(7300), Amount());
}

// Without the account its VAT is owed on, a purchase abroad is refused whole, in the cash
// journal and in invoice posting alike; with it, "Kun moms" posts the reverse charge once.
TEST_F(VatMonthTest, APurchaseAbroadNeedsTheAccountOfItsVatAndIsChargedOnce)
{
    const qint64 lieferant =
        newSupplier(QStringLiteral("Werkzeug Lieferant GmbH"), QStringLiteral("Lieferant"));
    for (const char* f : {vat::kForeignVatFile, vat::kForeignServicesVatFile})
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(QString::fromLatin1(f))));
    const auto journalRows = [&] {
        return count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''"));
    };

    std::optional<Draft> d = invoices.create(DocumentKind::PurchaseInvoice, lieferant, from);
    ASSERT_TRUE(d);
    d->doc.vatAccount = QStringLiteral("1220");
    d->doc.lines[0].quantity = QStringLiteral("1");
    d->doc.lines[0].price = QStringLiteral("6000");
    d->doc.infoText = QStringLiteral("Værktøj");
    ASSERT_EQ(invoices.save(*d, from).status, SaveStatus::Saved);
    EXPECT_THROW(
        {
            try {
                poster.postDocument(d->doc.id);
            } catch (const PostingRefusal& e) {
                EXPECT_EQ(e.text, QStringLiteral("Der er ingen konto til \"Moms af varekøb i "
                                                 "udlandet\" (filen udlandsmoms.inf i regnskabets "
                                                 "mappe). Købet i udlandet kan ikke bogføres."));
                throw;
            }
        },
        PostingRefusal);
    EXPECT_EQ(journalRows(), 0);

    // The cash journal says the same for a service, and keeps the line.
    cash::PostingSetup setup = cash::PostingSetup::read(*conn, true, folder);
    EXPECT_EQ(setup.servicesAbroadVatNo, 0);
    const cash::Holdings holdings = cash::Holdings::read(*conn, setup);
    cash::Entry e = cash::newEntry(*conn, from, holdings, false);
    cash::chooseHolding(e.line, 0, holdings);
    cash::chooseToAccount(e.line, {1225, 1225, QStringLiteral("Ydelseskøb fra udlandet"), true});
    e.line.gross = dkk("1000,00");
    e.line.text = QStringLiteral("Licens");
    cash::applySplit(*conn, e.line, *vat::readRates(*conn), setup, false, NumberFormat::DK);
    ASSERT_EQ(cash::saveEntry(*conn, e, holdings, prompter, Language::DK, false, NumberFormat::DK),
              cash::SaveResult::Saved);
    const cash::CashLine line = cash::loadLines(*conn).at(0);
    EXPECT_EQ(line.net, dkk("1000,00"));
    EXPECT_EQ(line.vat, Amount());
    {
        cash::CashPoster cashPoster(*conn, setup, NumberFormat::DK, prompter, Language::DK);
        EXPECT_THROW(cashPoster.postLine(line), cash::CashPoster::Refusal);
    }
    EXPECT_EQ(journalRows(), 0);
    EXPECT_EQ(cash::loadLines(*conn).size(), 1u);

    // Chosen again: "Kun moms" writes the pair, posting the line later writes only its own rows.
    ASSERT_TRUE(store::settings::writeLine(
        QDir(folder).filePath(QString::fromLatin1(vat::kForeignServicesVatFile)),
        QStringLiteral("6935")));
    setup = cash::PostingSetup::read(*conn, true, folder);
    cash::CashPoster cashPoster(*conn, setup, NumberFormat::DK, prompter, Language::DK);
    ASSERT_TRUE(cashPoster.postVatOnlyLine(line));
    ASSERT_TRUE(cashPoster.postLine(cash::loadLines(*conn).at(0)));
    store::Sql q(*conn, QStringLiteral("SELECT Kontonummer, COALESCE(Bdebet, 0), COALESCE(Bkredit, "
                                       "0) FROM Bogtab WHERE Art = '' ORDER BY BogID"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2/%3")
                    .arg(q.value(0).toLongLong())
                    .arg(q.value(1).toDouble())
                    .arg(q.value(2).toDouble());
    EXPECT_EQ(rows.join(u'|').toStdString(), "6920 250/0|6935 0/250|1225 1000/0|5720 0/1000");
    const vat::VatReturn r = vat::vatReturn(*conn, folder, from, to);
    EXPECT_EQ(r.foreignServicesVat.amount, Amount(250, 0));
    EXPECT_EQ(r.euServicesPurchases.amount, Amount(1000, 0));
    EXPECT_EQ(r.due(), Amount());
}

} // namespace
