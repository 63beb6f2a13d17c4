/*
 * Runs ledgerctl's e-invoice export in a fresh installation and parses the written XML back. SetUp
 * registers the company profile, with its CVR and creditor number, after the base set-up. ok
 * appends "--format DK" to every command except accounts and expects exit code 0. read parses a
 * written file, and the tests take the first child of the result as the document's root element.
 * One test writes an invoice, its credit note and an EU sale without VAT; the other checks
 * refusals that write no new file and keep an existing one.
 */
#include "tests/invoicing/EInvoiceXml.h"
#include "tests/support/LedgerctlRun.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

struct LedgerctlEInvoice : LedgerctlInstall {
    void SetUp() override
    {
        // The base set-up runs before any command. If the profile assertion fails fatally, SetUp
        // ends and gtest skips the test body.
        LedgerctlInstall::SetUp();
        ASSERT_EQ(run({"profile", "--name", "Moradel ApS", "--address", "Havnegade 1", "--zip",
                       "8000", "--city", "Aarhus", "--country", "DK", "--cvr", "12345674",
                       "--creditor", "87654321"})
                      .exitCode,
                  0);
    }
    // Takes the list by value, so the format options are appended to a copy and not to the
    // caller's list.
    CtlRun ok(QStringList args)
    {
        // Amounts are typed and printed the Danish way whatever the test's locale.
        if (args.first() != u"accounts")
            args << QStringLiteral("--format") << QStringLiteral("DK");
        const CtlRun r = run(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString() << ": " << r.err.toStdString();
        return r;
    }
    QString file(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    std::unique_ptr<XmlNode> read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return parseXml(f.readAll());
    }
};

// A posted invoice with a discount and a fee, its credit note, and an EU sale without VAT,
// each written as a new file whose figures add up.
TEST_F(LedgerctlEInvoice, WritesInvoicesAndCreditNotes)
{
    ok({"accounts", "new", "--customer", "--name", "Hansen ApS", "--address", "Vej 2", "--zip",
        "2100", "--city", "København Ø", "--country", "DK", "--vat-number", "DK11223344"});
    // The line fields are text;quantity;price;discount %;account;VAT %. Kaffe is 3 × 59,99 =
    // 179,97 less 10 % = 161,97, and the 0 in Bog's VAT field leaves its 200,00 untaxed.
    ok({"invoice", "new", "--account", "100001", "--date", "2026-03-15", "--line",
        "Kaffe;3;59,99;10", "--line", "Bog;2;100;;;0", "--fee", "20"});
    ok({"invoice", "post", "1"});
    const CtlRun written = ok({"einvoice", "1", "--out", file("f1.xml")});
    // The command reports the payable total on standard output.
    EXPECT_TRUE(written.out.contains("427,46")) << written.out.toStdString();
    {
        const auto tree = read(file("f1.xml"));
        const XmlNode& doc = *tree->children.front();
        expectFiguresAddUp(doc);
        EXPECT_EQ(doc.name, "Invoice");
        EXPECT_EQ(doc.value("cbc:ID"), "1");
        EXPECT_EQ(doc.value("cbc:IssueDate"), "2026-03-15");
        // 161,97 + 200,00 + 20,00 net; VAT 40,49 + 5,00 at 25 %: 427,46.
        EXPECT_EQ(doc.value("cac:LegalMonetaryTotal/cbc:PayableAmount"), "427.46");
        // The endpoint is the customer's VAT number without its DK prefix.
        EXPECT_EQ(doc.value("cac:AccountingCustomerParty/cac:Party/cbc:EndpointID"), "11223344");
        EXPECT_EQ(doc.value("cac:AccountingCustomerParty/cac:Party/cac:PostalAddress/"
                            "cbc:CityName"),
                  "København Ø");
        // The payment ID is 71#, then invoice number 1 padded to eight digits, then the customer
        // account 100001.
        EXPECT_TRUE(doc.value("cac:PaymentMeans/cbc:PaymentID").startsWith("71#00000001100001"));
    }

    // Credit note 1 is issued against invoice 1, five days later. It is exported with --kind
    // credit and refers back to the invoice's number and date.
    ok({"invoice", "credit", "1", "--date", "2026-03-20"});
    ok({"einvoice", "1", "--kind", "credit", "--out", file("k1.xml")});
    {
        const auto tree = read(file("k1.xml"));
        const XmlNode& doc = *tree->children.front();
        expectFiguresAddUp(doc);
        EXPECT_EQ(doc.name, "CreditNote");
        EXPECT_EQ(doc.value("cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID"), "1");
        EXPECT_EQ(doc.value("cac:BillingReference/cac:InvoiceDocumentReference/cbc:IssueDate"),
                  "2026-03-15");
        // The credit note's payable amount is the invoice total, written as a positive figure.
        EXPECT_EQ(doc.value("cac:LegalMonetaryTotal/cbc:PayableAmount"), "427.46");
    }

    // The chart's account of goods sold to other EU countries gives the intra-community
    // category with its exemption code.
    ok({"accounts", "new", "--customer", "--name", "Müller GmbH", "--country", "DE", "--vat-number",
        "DE123456789"});
    // Sales account 1120 sits in the line's fifth field, and --no-vat removes the VAT.
    ok({"invoice", "new", "--account", "100002", "--date", "2026-03-16", "--no-vat", "--line",
        "Maskine;1;1000;;1120"});
    ok({"einvoice", "2", "--out", file("f2.xml")});
    {
        const auto tree = read(file("f2.xml"));
        const XmlNode& doc = *tree->children.front();
        expectFiguresAddUp(doc);
        EXPECT_EQ(doc.value("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:ID"), "K");
        EXPECT_EQ(doc.value("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/"
                            "cbc:TaxExemptionReasonCode"),
                  "VATEX-EU-IC");
        EXPECT_EQ(doc.value("cac:AccountingCustomerParty/cac:Party/cac:PartyTaxScheme/"
                            "cbc:CompanyID"),
                  "DE123456789");
        // This matches the customer's country, DE.
        EXPECT_EQ(doc.value("cac:Delivery/cac:DeliveryLocation/cac:Address/cac:Country/"
                            "cbc:IdentificationCode"),
                  "DE");
    }
}

// Refusals say why on one line, exit non-zero, and write no file; an existing file keeps its
// content.
TEST_F(LedgerctlEInvoice, RefusalsWriteNoFile)
{
    // Customer 100001 has a VAT number and 100002 ("Privat") has none. Offer 1 and invoice 1
    // belong to 100001 and invoice 2 to 100002, so each case has something to refuse.
    ok({"accounts", "new", "--customer", "--name", "Hansen ApS", "--vat-number", "11223344"});
    ok({"accounts", "new", "--customer", "--name", "Privat"});
    ok({"invoice", "new", "--account", "100001", "--kind", "offer", "--line", "Te;1;10"});
    ok({"invoice", "new", "--account", "100001", "--line", "Te;1;10"});
    ok({"invoice", "new", "--account", "100002", "--line", "Te;1;10"});
    // An existing file that the last case must not overwrite; its content is checked after the
    // loop.
    QFile existing(file("findes.xml"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();

    struct Case {
        QStringList args;
        const char* said;
    };
    const Case cases[] = {
        {{"einvoice", "7", "--out", file("x.xml")}, "no Salgsfaktura number 7"},
        {{"einvoice", "1", "--kind", "offer", "--out", file("x.xml")},
         "Kun salgsfakturaer og kreditnotaer"},
        {{"einvoice", "1", "--kind", "credit", "--out", file("x.xml")}, "no Kreditnota number 1"},
        {{"einvoice", "2", "--out", file("x.xml")}, "Kunden Privat har intet CVR"},
        {{"einvoice", "1", "--out", file("findes.xml")}, "findes allerede"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CtlRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
        // Every case except the last targets x.xml, so that file must not exist after any of them.
        EXPECT_FALSE(QFileInfo::exists(file("x.xml")));
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "mine");
    // Exit code 2 is the usage error for a missing --out.
    EXPECT_EQ(run({"einvoice", "1"}).exitCode, 2); // no --out
}

} // namespace
