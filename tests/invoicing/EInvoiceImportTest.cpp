#include "invoicing/EInvoiceImport.h"
#include "invoicing/EInvoice.h"

#include "invoicing/Document.h"
#include "ledger/Vouchers.h"
#include "store/SettingsFile.h"
#include "tests/invoicing/EInvoiceFixtures.h"
#include "tests/register/RegisterFixture.h"
#include "tests/support/FailingCommit.h"

#include <QFile>
#include <functional>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;
namespace einvoice = kolbrix::invoicing::einvoice;

namespace
{

QByteArray fixture(const char* name)
{
    const QByteArray xml = einvoiceFixture(QString::fromLatin1(name));
    EXPECT_FALSE(xml.isEmpty()) << name;
    return xml;
}

// The Peppol fixture with one text replaced; fails the test when the text is not there.
QByteArray peppolWith(const QByteArray& from, const QByteArray& to)
{
    QByteArray xml = fixture("peppol-invoice.xml");
    EXPECT_TRUE(xml.contains(from)) << from.constData();
    return xml.replace(from, to);
}

const QString kCreateQuestion = QStringLiteral(
    "Leverandøren \"Kontorgrossisten ApS\" med CVR-nummer 12345678 findes ikke i kartoteket. "
    "Skal den oprettes?");

class EInvoiceImportTest : public RegisterFixture
{
protected:
    const QDate today{2026, 3, 20};
    einvoice::Importer importer{*conn, install.paths, folder, prompter, session};

    // A supplier saved through the register, its CVR number written as people write it.
    qint64 newSupplier(const QString& name, const QString& vatNumber)
    {
        reg::AccountRow row = editor.beginNew();
        row.status = reg::kSupplier;
        row.number = QString::number(*editor.proposeNumber(row.status));
        row.companyName = name;
        row.accountName = name;
        row.vatNumber = vatNumber;
        prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"), Answer::Yes);
        const reg::SaveResult r = editor.save(row);
        EXPECT_EQ(r.outcome, reg::SaveOutcome::Saved);
        return r.id;
    }
    einvoice::Outcome import(const QByteArray& content,
                             einvoice::MissingSupplier missing = einvoice::MissingSupplier::Refuse,
                             const QString& name = QStringLiteral("faktura.xml"))
    {
        return importer.importContent(name, content, missing, today);
    }
    // What an import may leave behind.
    struct Written {
        qint64 documents, accounts, headerRows, links;
        QString counterFile;
        bool operator==(const Written&) const = default;
        friend void PrintTo(const Written& w, std::ostream* os)
        {
            *os << "documents " << w.documents << ", accounts " << w.accounts << ", header rows "
                << w.headerRows << ", links " << w.links << ", koebsnr.inf \""
                << w.counterFile.toStdString() << '"';
        }
    };
    Written written()
    {
        return {count("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1"),
                count("SELECT count(*) FROM Kartotek WHERE Original = 1"),
                count("SELECT count(*) FROM Bogtab WHERE Art = 'Oskr'"),
                conn->tableExists("Bilagslink") ? count("SELECT count(*) FROM Bilagslink") : 0,
                store::settings::readLine(folder + QStringLiteral("/koebsnr.inf"))};
    }
    QVariant field(qint64 id, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Kartotek WHERE ID = :id")
                          .arg(store::Connection::quote(QString::fromLatin1(column))),
                      {{":id", id}});
    }
};

// A Peppol invoice of a supplier known by its CVR number becomes an unposted purchase invoice
// with the e-invoice's lines, dates and totals, and the XML as its voucher.
TEST_F(EInvoiceImportTest, PeppolInvoiceBecomesPurchaseInvoice)
{
    const qint64 supplier = newSupplier("Kontorgrossisten ApS", "DK 12 34 56 78");
    const QByteArray xml = fixture("peppol-invoice.xml");
    const einvoice::Outcome o = import(xml);
    prompter.verifyDone();
    ASSERT_TRUE(o.imported) << o.refusal.toStdString();
    EXPECT_EQ(o.kind, DocumentKind::PurchaseInvoice);
    EXPECT_EQ(o.number, 1);
    EXPECT_EQ(o.supplierId, supplier);
    EXPECT_FALSE(o.supplierCreated);
    EXPECT_TRUE(o.notes.isEmpty()) << o.notes.join(u'\n').toStdString();

    const std::optional<Document> doc =
        DocumentStore(*conn, folder, prompter, Language::DK).load(o.documentId);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->kind, DocumentKind::PurchaseInvoice);
    EXPECT_EQ(doc->parentId, supplier);
    EXPECT_FALSE(doc->posted);
    EXPECT_EQ(doc->date, QDate(2026, 3, 2));
    EXPECT_EQ(doc->dueDate, QDate(2026, 3, 16));
    EXPECT_EQ(doc->text1, "F-2026-0042"); // the supplier's number
    EXPECT_EQ(doc->infoText, "Lev. faktura F-2026-0042");
    EXPECT_EQ(doc->internalRemark, "Indlæst fra e-fakturaen \"faktura.xml\".");
    // The purchase default account of the posting accounts.
    EXPECT_EQ(doc->vatAccount, scalar("SELECT LeverandoerNr FROM FakFin").toString());
    EXPECT_FALSE(doc->vatAccount.isEmpty());
    EXPECT_EQ(doc->netText, "314,95");
    EXPECT_EQ(doc->vatText, "68,74");
    EXPECT_EQ(doc->totalText, "383,69");
    ASSERT_GE(doc->lines.size(), 3u);
    struct Expected {
        QString text, quantity, unit, price, amount, rate;
    };
    // The second line's allowance keeps its amount: quantity and price go into its text, and
    // a line without them is not calculated again.
    const Expected lines[] = {
        {"Printerpapir A4, 5 x 500 ark", "2", "stk", "100,00", "200,00", "25"},
        {"Kuglepenne, blå (3 stk á 25,00)", "", "stk", "", "74,95", "25"},
        {"Porto", "1", "stk", "40,00", "40,00", "0"},
    };
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        const InvoiceLine& l = doc->lines[i];
        EXPECT_EQ(l.text, lines[i].text);
        EXPECT_EQ(l.quantity, lines[i].quantity);
        EXPECT_EQ(l.unit, lines[i].unit);
        EXPECT_EQ(l.price, lines[i].price);
        EXPECT_EQ(l.amount, lines[i].amount);
        EXPECT_EQ(l.vatRate, lines[i].rate);
        EXPECT_TRUE(l.account.isEmpty()); // the document's default account
    }
    EXPECT_EQ(doc->lines[3], InvoiceLine{});

    const std::vector<ledger::vouchers::Attachment> files =
        ledger::vouchers::ofDocument(*conn, o.documentId);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].voucher, "KFak.1");
    EXPECT_EQ(files[0].fileName, "faktura.xml");
    EXPECT_EQ(ledger::vouchers::content(*conn, files[0]), xml);
    // The counter file follows the commit.
    EXPECT_EQ(store::settings::readLine(folder + QStringLiteral("/koebsnr.inf")), "2");
}

// An OIOUBL credit note of an unknown supplier: the supplier is made as the register makes
// an account (number, status, ledger header row), the credit note a purchase credit note
// with the price per base quantity and the document's charge as a line.
TEST_F(EInvoiceImportTest, OioublCreditNoteCreatesSupplier)
{
    const einvoice::Outcome o =
        import(fixture("oioubl-creditnote.xml"), einvoice::MissingSupplier::Create);
    prompter.verifyDone();
    ASSERT_TRUE(o.imported) << o.refusal.toStdString();
    EXPECT_TRUE(o.supplierCreated);
    EXPECT_EQ(o.kind, DocumentKind::PurchaseCreditNote);
    EXPECT_EQ(o.notes,
              QStringList{"Leverandøren \"Byggeservice A/S\" er oprettet i kartoteket som konto "
                          "80001."});

    const std::optional<reg::AccountRow> account = reg::loadAccount(*conn, o.supplierId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->status, reg::kSupplier);
    EXPECT_EQ(account->dkStatus, reg::kCreditor);
    EXPECT_EQ(account->number, "80001");
    EXPECT_EQ(account->accountName, "Byggeservice A/S");
    EXPECT_EQ(account->vatNumber, "11223344");
    EXPECT_EQ(account->address, "Havnegade 12");
    EXPECT_EQ(account->postCode, "8000");
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab WHERE Art = 'Oskr' AND Kontonummer = 80001"), 1);
    EXPECT_EQ(einvoice::findSupplier(*conn, "11223344"), o.supplierId);

    const std::optional<Document> doc =
        DocumentStore(*conn, folder, prompter, Language::DK).load(o.documentId);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->kind, DocumentKind::PurchaseCreditNote);
    EXPECT_EQ(doc->text1, "K-77");      // not the number inside the extension
    EXPECT_EQ(doc->dueDate, doc->date); // no due date given, no terms
    EXPECT_EQ(doc->lines[0].price, "12,50");
    EXPECT_EQ(doc->lines[1].quantity, "10");
    EXPECT_EQ(doc->lines[1].price, "450,00");
    EXPECT_EQ(doc->lines[2].text, "Fragt");
    EXPECT_EQ(doc->lines[2].amount, "50,00");
    EXPECT_EQ(doc->totalText, "5750,00");
    EXPECT_EQ(ledger::vouchers::ofDocument(*conn, o.documentId).at(0).voucher, "KKrd.1");
}

// The CVR number is found where Peppol and OIOUBL put it, the legal entity's and the
// endpoint's before the VAT number; a foreign VAT number is none.
TEST(EInvoiceParse, FindsTheSuppliersCvrNumber)
{
    const QByteArray party = "<cac:PartyName><cbc:Name>Leverandør</cbc:Name></cac:PartyName>";
    struct Case {
        QByteArray ids;
        QString cvr;
    };
    const Case cases[] = {
        {"<cbc:EndpointID schemeID=\"0184\">12345678</cbc:EndpointID>" + party, "12345678"},
        {"<cbc:EndpointID schemeID=\"DK:CVR\">DK12345678</cbc:EndpointID>" + party, "12345678"},
        {party + "<cac:PartyTaxScheme><cbc:CompanyID>DK 12 34 56 78</cbc:CompanyID>"
                 "</cac:PartyTaxScheme>",
         "12345678"},
        {party + "<cac:PostalAddress><cac:Country><cbc:IdentificationCode>DK"
                 "</cbc:IdentificationCode></cac:Country></cac:PostalAddress>"
                 "<cac:PartyLegalEntity><cbc:CompanyID>12345678</cbc:CompanyID>"
                 "</cac:PartyLegalEntity>",
         "12345678"},
        {"<cbc:EndpointID schemeID=\"0088\">5790000000000</cbc:EndpointID>" + party +
             "<cac:PartyTaxScheme><cbc:CompanyID>DK11111111</cbc:CompanyID></cac:PartyTaxScheme>"
             "<cac:PartyLegalEntity><cbc:CompanyID schemeID=\"0184\">22222222</cbc:CompanyID>"
             "</cac:PartyLegalEntity>",
         "22222222"},
        {party + "<cac:PartyTaxScheme><cbc:CompanyID>GB123456789</cbc:CompanyID>"
                 "</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:CompanyID>12345678"
                 "</cbc:CompanyID></cac:PartyLegalEntity>",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.constData());
        QByteArray xml = fixture("peppol-invoice.xml");
        const qsizetype from = xml.indexOf("<cac:Party>") + 11;
        const qsizetype to = xml.indexOf("</cac:Party>");
        xml = xml.left(from) + c.ids + xml.mid(to);
        const einvoice::Parsed p = einvoice::parse("f.xml", xml, Language::DK);
        if (c.cvr.isEmpty()) {
            EXPECT_FALSE(p.invoice);
            EXPECT_TRUE(p.refusal.contains("mangler leverandørens CVR-nummer"))
                << p.refusal.toStdString();
        } else {
            ASSERT_TRUE(p.invoice) << p.refusal.toStdString();
            EXPECT_EQ(p.invoice->cvr, c.cvr);
            EXPECT_EQ(p.invoice->supplierName, "Leverandør");
        }
    }
}

// What is refused says why and writes nothing: no supplier, document, voucher file or number.
TEST_F(EInvoiceImportTest, RefusalsWriteNothing)
{
    newSupplier("Kontorgrossisten ApS", "12345678");
    const Written before = written();
    const QByteArray withoutLines = [] {
        QByteArray xml = fixture("peppol-invoice.xml");
        const qsizetype from = xml.indexOf("<cac:InvoiceLine>");
        return xml.left(from) + "</Invoice>\n";
    }();
    struct Case {
        const char* name;
        QByteArray content;
        QString said;
        QString fileName = QStringLiteral("faktura.xml");
    };
    const std::vector<Case> cases{
        {"doctype", peppolWith("<Invoice ", "<!DOCTYPE Invoice [<!ENTITY a \"aaaa\">]>\n<Invoice "),
         "indeholder en dokumenttypeerklæring"},
        {"entity expansion",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY "
                        "lol2 \"&lol;&lol;&lol;&lol;\">]><Invoice xmlns=\"%1\">&lol2;</Invoice>")
             .arg(QLatin1String(kUblInvoiceNs))
             .toUtf8(),
         "indeholder en dokumenttypeerklæring"},
        {"other UBL document",
         // An order: the same namespace family as an invoice, another document kind.
         QStringLiteral("<?xml version=\"1.0\"?><Order xmlns=\"%1\"/>")
             .arg(QString::fromLatin1(kUblInvoiceNs)
                      .replace(QStringLiteral("Invoice-2"), QStringLiteral("Order-2")))
             .toUtf8(),
         "hverken en UBL-faktura eller en UBL-kreditnota (Peppol BIS 3 / OIOUBL 2.1), men "
         "\"Order\""},
        {"invoice without namespace", "<?xml version=\"1.0\"?><Invoice><ID>1</ID></Invoice>",
         "men \"Invoice\""},
        {"malformed", fixture("peppol-invoice.xml").left(2000), "er ikke korrekt XML (linje"},
        {"not XML at all", "%PDF-1.4 nothing", "er ikke korrekt XML"},
        {"oversized", QByteArray(einvoice::kMaxBytes + 1, ' '), "En e-faktura må højst fylde"},
        {"no lines", withoutLines, "mangler linjer"},
        {"no CVR", peppolWith("DK12345678", "GB1234").replace("schemeID=\"0184\">12345678", ">x"),
         "mangler leverandørens CVR-nummer"},
        {"no totals",
         peppolWith("<cbc:PayableAmount currencyID=\"DKK\">383.69</cbc:PayableAmount>", ""),
         "mangler totalerne"},
        {"amount not a number", peppolWith(">200.00<", ">200,00<"),
         "cbc:LineExtensionAmount \"200,00\" er ikke et beløb"},
        {"line without VAT rate",
         peppolWith(
             "<cbc:ID>E</cbc:ID>\n        <cbc:Percent>0</cbc:Percent>\n        <cac:TaxScheme>",
             "<cbc:ID>S</cbc:ID>\n        <cac:TaxScheme>"),
         "linje 3 har ingen momssats"},
        {"foreign currency",
         peppolWith(">DKK</cbc:DocumentCurrencyCode>", ">EUR</cbc:DocumentCurrencyCode>"),
         "er i EUR; kun e-fakturaer i DKK"},
        {"net not the e-invoice's",
         peppolWith(">314.95</cbc:TaxExclusiveAmount>", ">324.95</cbc:TaxExclusiveAmount>"),
         "Linjernes nettobeløb 314,95 svarer ikke til e-fakturaens 324,95"},
        {"VAT not the e-invoice's",
         peppolWith(
             "<cbc:TaxAmount currencyID=\"DKK\">68.74</cbc:TaxAmount>\n    <cac:TaxSubtotal>",
             "<cbc:TaxAmount currencyID=\"DKK\">78.74</cbc:TaxAmount>\n    <cac:TaxSubtotal>"),
         "Linjernes moms 68,74 svarer ikke til e-fakturaens 78,74"},
        {"unknown supplier", peppolWith("12345678", "99999999"),
         "Leverandøren \"Kontorgrossisten ApS\" med CVR-nummer 99999999 findes ikke i kartoteket"},
        {"not an XML file name", fixture("peppol-invoice.xml"), "er hverken en PDF",
         QStringLiteral("faktura.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const einvoice::Outcome o =
            import(c.content, einvoice::MissingSupplier::Refuse, c.fileName);
        EXPECT_FALSE(o.imported);
        EXPECT_TRUE(o.refusal.contains(c.said)) << o.refusal.toStdString();
        EXPECT_EQ(written(), before);
    }
    prompter.verifyDone();
}

// The supplier is asked for when allowed to: no keeps nothing, yes makes it. A name that is
// a customer's already is told apart as the register suggests.
TEST_F(EInvoiceImportTest, AsksBeforeCreatingSupplier)
{
    newCustomer("Kontorgrossisten ApS", "Kontorgrossisten ApS");
    const Written before = written();
    prompter.expect(QString(), kCreateQuestion, Answer::No);
    einvoice::Outcome o = import(fixture("peppol-invoice.xml"), einvoice::MissingSupplier::Ask);
    EXPECT_FALSE(o.imported);
    EXPECT_TRUE(o.supplierMissing);
    EXPECT_EQ(written(), before);

    prompter.expect(QString(), kCreateQuestion, Answer::Yes);
    o = import(fixture("peppol-invoice.xml"), einvoice::MissingSupplier::Ask);
    prompter.verifyDone();
    ASSERT_TRUE(o.imported) << o.refusal.toStdString();
    EXPECT_EQ(reg::loadAccount(*conn, o.supplierId)->accountName,
              "Kontorgrossisten ApS - Leverandør");
}

// The same e-invoice twice, or another file of the same supplier's invoice number, is
// refused with the document it became.
TEST_F(EInvoiceImportTest, SecondImportRefused)
{
    newSupplier("Kontorgrossisten ApS", "12345678");
    ASSERT_TRUE(import(fixture("peppol-invoice.xml")).imported);
    const Written once = written();

    einvoice::Outcome again = import(fixture("peppol-invoice.xml"),
                                     einvoice::MissingSupplier::Refuse, QStringLiteral("igen.xml"));
    EXPECT_FALSE(again.imported);
    EXPECT_EQ(again.refusal,
              "Denne e-faktura er allerede indlæst som Købsfaktura 1; intet er indlæst.");
    // The same invoice sent again in another file (other bytes, same supplier number).
    again = import(peppolWith("<cbc:ProfileID>", "<!-- sent again -->\n  <cbc:ProfileID>"));
    EXPECT_FALSE(again.imported);
    EXPECT_EQ(again.refusal, "Leverandørens faktura F-2026-0042 fra \"Kontorgrossisten ApS\" er "
                             "allerede indlæst som Købsfaktura 1; intet er indlæst.");
    EXPECT_EQ(written(), once);

    // Another invoice number of the same supplier is a new purchase invoice.
    const einvoice::Outcome next =
        import(peppolWith("<cbc:ID>F-2026-0042</cbc:ID>", "<cbc:ID>F-2026-0043</cbc:ID>"));
    ASSERT_TRUE(next.imported) << next.refusal.toStdString();
    EXPECT_EQ(next.number, 2);
    prompter.verifyDone();
}

// A commit that fails keeps nothing of the whole action, the created supplier included, and
// the counter file stays where it was.
TEST_F(EInvoiceImportTest, FailedCommitKeepsNothing)
{
    const Written before = written();
    failCommits(*conn, 1);
    const einvoice::Outcome o =
        import(fixture("peppol-invoice.xml"), einvoice::MissingSupplier::Create);
    EXPECT_FALSE(o.imported);
    EXPECT_FALSE(o.refusal.isEmpty());
    EXPECT_EQ(written(), before);
    EXPECT_FALSE(einvoice::findSupplier(*conn, "12345678"));

    const einvoice::Outcome retry =
        import(fixture("peppol-invoice.xml"), einvoice::MissingSupplier::Create);
    ASSERT_TRUE(retry.imported) << retry.refusal.toStdString();
    EXPECT_EQ(retry.number, 1);
}

// VAT rounded per line may differ from the e-invoice's VAT per rate by a cent, and the buyer
// may owe the VAT: the document is made, and what to check is told and kept in its internal
// remark.
TEST_F(EInvoiceImportTest, RoundingAndReverseChargeAreTold)
{
    newSupplier("Kontorgrossisten ApS", "12345678");
    const QByteArray line =
        "<cac:InvoiceLine><cbc:ID>%1</cbc:ID><cbc:InvoicedQuantity unitCode=\"EA\">1"
        "</cbc:InvoicedQuantity><cbc:LineExtensionAmount currencyID=\"DKK\">0.02"
        "</cbc:LineExtensionAmount><cac:Item><cbc:Name>Clips</cbc:Name><cac:ClassifiedTaxCategory>"
        "<cbc:ID>S</cbc:ID><cbc:Percent>25</cbc:Percent></cac:ClassifiedTaxCategory></cac:Item>"
        "<cac:Price><cbc:PriceAmount currencyID=\"DKK\">0.02</cbc:PriceAmount></cac:Price>"
        "</cac:InvoiceLine>";
    QByteArray xml = fixture("peppol-invoice.xml");
    xml = xml.left(xml.indexOf("<cac:TaxTotal>")) +
          "<cac:TaxTotal><cbc:TaxAmount currencyID=\"DKK\">0.01</cbc:TaxAmount></cac:TaxTotal>"
          "<cac:LegalMonetaryTotal><cbc:TaxExclusiveAmount currencyID=\"DKK\">0.04"
          "</cbc:TaxExclusiveAmount><cbc:TaxInclusiveAmount currencyID=\"DKK\">0.05"
          "</cbc:TaxInclusiveAmount><cbc:PayableAmount currencyID=\"DKK\">0.05</cbc:PayableAmount>"
          "</cac:LegalMonetaryTotal>" +
          QByteArray(line).replace("%1", "1") + QByteArray(line).replace("%1", "2") + "</Invoice>";
    const einvoice::Outcome o = import(xml);
    ASSERT_TRUE(o.imported) << o.refusal.toStdString();
    const QStringList expected{
        "Linjernes moms 0,02 afviger fra e-fakturaens 0,01 ved afrunding; kontrollér momsen før "
        "bogføring.",
        "E-fakturaens beløb til betaling 0,05 (cbc:PayableAmount) er ikke dokumentets total 0,06: "
        "forudbetaling eller øreafrunding er ikke overført."};
    EXPECT_EQ(o.notes, expected);
    EXPECT_EQ(field(o.documentId, "Bemrkningerfaktura").toString(),
              "Indlæst fra e-fakturaen \"faktura.xml\". " + expected.join(u' '));

    // A line whose VAT the buyer owes is imported at 0 % and told.
    const einvoice::Outcome reverse =
        import(peppolWith("<cbc:ID>E</cbc:ID>\n        <cbc:Percent>0</cbc:Percent>\n        "
                          "<cac:TaxScheme>",
                          "<cbc:ID>AE</cbc:ID>\n        <cbc:Percent>0</cbc:Percent>\n        "
                          "<cac:TaxScheme>")
                   .replace("F-2026-0042", "F-2026-0050"));
    ASSERT_TRUE(reverse.imported) << reverse.refusal.toStdString();
    EXPECT_EQ(reverse.notes, QStringList{"E-fakturaen har linjer med omvendt betalingspligt eller "
                                         "EU-levering uden moms; momsen skal betales af køber: "
                                         "kontrollér linjernes konto og dens momskode før "
                                         "bogføring."});
    prompter.verifyDone();
}

} // namespace
