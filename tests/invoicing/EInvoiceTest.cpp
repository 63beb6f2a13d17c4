/*
 * Checks composeEInvoice against hand-built sources. Each case starts from one Danish base source,
 * is composed in Danish number format and language, and is parsed back with parseXml. The root,
 * header codes, figures, VAT breakdown and party endpoints are then checked. A second test varies
 * the seller's creditor number and bank account to check the payment means. A third test changes
 * one field at a time and expects no invoice and a given refusal text. Line figures are typed with
 * decimal commas and read back from the XML with dots.
 */
#include "invoicing/EInvoice.h"
#include "invoicing/EInvoiceCaptions.h"
#include "invoicing/PaymentReference.h"
#include "tests/invoicing/EInvoiceXml.h"

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

// Builds an invoice line from UTF-8 texts with decimal commas. Every field stays text, so
// composeEInvoice has to parse them and can refuse unreadable ones, as in the "bad quantity"
// refusal.
InvoiceLine line(const char* text, const char* qty, const char* price, const char* amount,
                 const char* discount = "", const char* account = "", const char* rate = "")
{
    InvoiceLine l;
    l.text = QString::fromUtf8(text);
    l.quantity = QString::fromUtf8(qty);
    l.price = QString::fromUtf8(price);
    l.amount = QString::fromUtf8(amount);
    l.discount = QString::fromUtf8(discount);
    l.account = QString::fromUtf8(account);
    l.vatRate = QString::fromUtf8(rate);
    return l;
}

// A Danish seller with CVR and creditor number, a Danish customer with CVR; the chart's
// accounts 1100 (output VAT), 1120 (EU goods), 1130 (EU services), 1140 (export).
EInvoiceSource source(DocumentKind kind, std::vector<InvoiceLine> lines)
{
    EInvoiceSource s;
    s.doc.kind = kind;
    s.doc.number = 17;
    s.doc.date = QDate(2026, 3, 15);
    s.doc.dueDate = QDate(2026, 3, 29);
    s.doc.accountNumber = QStringLiteral("100001");
    s.doc.accountName = QStringLiteral("Hansen ApS");
    s.doc.vatAccount = QStringLiteral("1100");
    s.doc.lines = std::move(lines);
    s.seller.companyName = QStringLiteral("Moradel ApS");
    s.seller.cvr = QStringLiteral("DK 12 34 56 74");
    s.seller.creditorNumber = QStringLiteral("87654321");
    s.buyer.companyName = QStringLiteral("Hansen ApS");
    s.buyer.vatNumber = QStringLiteral("11223344");
    s.salesRate = Amount(25, 0);
    // Only these four accounts carry a VAT code; any other account yields nullopt.
    s.vatCodeOf = [](qint64 account) -> std::optional<ledger::VatCode> {
        switch (account) {
        case 1100:
            return ledger::VatCode::Output;
        case 1120:
            return ledger::VatCode::EuGoodsSale;
        case 1130:
            return ledger::VatCode::EuServicesSale;
        case 1140:
            return ledger::VatCode::Export;
        default:
            return std::nullopt;
        }
    };
    return s;
}

// One source with the payable amount, total VAT, breakdown categories and the buyer's endpoint
// scheme and ID its document must show.
struct Case {
    const char* name;
    EInvoiceSource src;
    const char* payable;
    const char* vat;
    QStringList categories; // "ID/percent" of the breakdown, in order
    const char* buyerScheme;
    const char* buyerEndpoint;
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    {
        // A discount, a zero-rated line, the VAT-liable fee and the VAT-free surcharge.
        EInvoiceSource s = source(DocumentKind::SalesInvoice,
                                  {line("Kaffe", "3", "59,99", "161,97", "10"),
                                   line("", "", "", ""), // a blank line carries nothing
                                   line("Te", "1", "10,50", "10,50"),
                                   line("Bog", "2", "100,00", "200,00", "", "", "0")});
        // Kaffe is 3 × 59,99 = 179,97, less 10 % = 161,97. With Te's 10,50 and this 20,00 fee, S
        // has 192,47, and 25 % of that is 48,1175, shown as 48.12. Bog's 200,00 at 0 % is Z, and
        // the 7,50 surcharge is E. In all, 192,47 + 200,00 + 7,50 + 48,12 = 448,09.
        s.doc.vatFee = Amount(20, 0);
        s.doc.vatFreeFee = Amount(7, 5000);
        out.push_back(
            {"domestic", s, "448.09", "48.12", {"S/25", "Z/0", "E/0"}, "0184", "11223344"});
    }
    {
        // No VAT to a German business: goods K, services AE, export G by the accounts.
        EInvoiceSource s = source(DocumentKind::SalesInvoice,
                                  {line("Maskine", "1", "1000,00", "1000,00", "", "1120"),
                                   line("Montage", "2", "500,00", "950,00", "5", "1130"),
                                   line("Fragt", "1", "99,95", "99,95", "", "1140")});
        // Montage is 2 × 500,00 = 1000,00 less 5 % = 950,00. The payable is then 1000,00 + 950,00
        // + 99,95 = 2049,95, with no VAT.
        s.doc.calculateVat = false;
        s.buyer.country = QStringLiteral("DE");
        s.buyer.vatNumber = QStringLiteral("DE 123 456 789");
        // The buyer's VAT number is sent without its spaces, keeping the country prefix.
        out.push_back({"eu", s, "2049.95", "0.00", {"K/0", "AE/0", "G/0"}, "9930", "DE123456789"});
    }
    {
        // VAT on each line rounds up (0,03 × 3), on the category once (0,08): the difference
        // is the rounding, so what is payable is the document's total.
        EInvoiceSource s = source(DocumentKind::SalesInvoice, {line("Søm", "1", "0,10", "0,10"),
                                                               line("Skrue", "1", "0,10", "0,10"),
                                                               line("Bolt", "1", "0,10", "0,10")});
        // The category base is 0,30, and 25 % of it is 0,075, rounded once to 0,08. Since 0,30 +
        // 0,08 = 0,38, the payable 0,39 carries 0,01 as the rounding amount that
        // expectFiguresAddUp allows.
        out.push_back({"rounding", s, "0.39", "0.08", {"S/25"}, "0184", "11223344"});
    }
    {
        // A credit note for a Norwegian customer; an amount typed without quantity and price.
        EInvoiceSource s =
            source(DocumentKind::CreditNote,
                   {line("Retur", "-2", "40,00", "-80,00"), line("Godtgørelse", "", "", "100,00")});
        // The credit note nets −80,00 + 100,00 = 20,00, plus 5,00 VAT, so 25,00 is payable. The
        // credited number and date must come out as the billing reference checked below.
        s.doc.creditedInvoice = 12;
        s.creditedInvoiceDate = QDate(2026, 2, 1);
        s.buyer.country = QStringLiteral("Norge");
        s.buyer.vatNumber = QStringLiteral("NO 974760673 MVA");
        // The country is given by name here, and the endpoint keeps only the digits of the VAT
        // number.
        out.push_back({"credit", s, "25.00", "5.00", {"S/25"}, "0192", "974760673"});
    }
    return out;
}

TEST(EInvoice, DocumentsAddUpAndNameTheirParties)
{
    // SCOPED_TRACE names the case in every failure of this pass. A failing ASSERT ends the whole
    // test, not just the case.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const EInvoiceOutcome made = composeEInvoice(c.src, NumberFormat::DK, Language::DK);
        // On a refusal the reason is printed and the test stops, since every later check needs the
        // XML.
        ASSERT_TRUE(made.invoice) << made.refusal.toStdString();
        const auto tree = parseXml(made.invoice->xml);
        // parseXml returns a nameless holder, so the document element is its only child.
        ASSERT_EQ(tree->children.size(), 1u);
        const XmlNode& doc = *tree->children.front();
        const bool credit = c.src.doc.kind == DocumentKind::CreditNote;
        EXPECT_EQ(doc.name, credit ? "CreditNote" : "Invoice");
        EXPECT_EQ(doc.ns, QLatin1String(credit ? kUblCreditNoteNs : kUblInvoiceNs));
        EXPECT_EQ(doc.value("cbc:CustomizationID"), QLatin1String(kEInvoiceCustomization));
        EXPECT_EQ(doc.value("cbc:ProfileID"), QLatin1String(kEInvoiceProfile));
        EXPECT_EQ(doc.value("cbc:ID"), "17");
        EXPECT_EQ(doc.value(credit ? "cbc:CreditNoteTypeCode" : "cbc:InvoiceTypeCode"),
                  credit ? "381" : "380");
        // The source sets no buyer reference, yet the document must carry a non-empty one.
        EXPECT_FALSE(doc.value("cbc:BuyerReference").isEmpty());

        expectFiguresAddUp(doc);
        EXPECT_EQ(doc.value("cac:LegalMonetaryTotal/cbc:PayableAmount"), c.payable);
        EXPECT_EQ(doc.value("cac:TaxTotal/cbc:TaxAmount"), c.vat);
        QStringList categories;
        // Categories are compared as "ID/percent" in document order, so the breakdown's order
        // counts, not only its content.
        for (const XmlNode* st : doc.all("cac:TaxTotal/cac:TaxSubtotal"))
            categories << st->value("cac:TaxCategory/cbc:ID") + u'/' +
                              st->value("cac:TaxCategory/cbc:Percent");
        EXPECT_EQ(categories, c.categories);

        const XmlNode* seller = doc.one("cac:AccountingSupplierParty/cac:Party");
        ASSERT_TRUE(seller);
        // The seller's "DK 12 34 56 74" becomes its eight digits for the endpoint. The tax scheme
        // keeps the DK prefix.
        EXPECT_EQ(seller->one("cbc:EndpointID")->attrs.value("schemeID"), "0184");
        EXPECT_EQ(seller->value("cbc:EndpointID"), "12345674");
        EXPECT_EQ(seller->one("cac:PartyLegalEntity/cbc:CompanyID")->attrs.value("schemeID"),
                  "0184");
        EXPECT_EQ(seller->value("cac:PartyTaxScheme/cbc:CompanyID"), "DK12345674");
        const XmlNode* buyer = doc.one("cac:AccountingCustomerParty/cac:Party");
        ASSERT_TRUE(buyer);
        EXPECT_EQ(buyer->one("cbc:EndpointID")->attrs.value("schemeID"), c.buyerScheme);
        EXPECT_EQ(buyer->value("cbc:EndpointID"), c.buyerEndpoint);

        if (credit) {
            EXPECT_EQ(doc.value("cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID"), "12");
            EXPECT_EQ(doc.value("cac:BillingReference/cac:InvoiceDocumentReference/cbc:IssueDate"),
                      "2026-02-01");
            // Both lines of the credit case carry figures, so both are sent.
            EXPECT_EQ(doc.all("cac:CreditNoteLine").size(), 2u);
        } else {
            EXPECT_TRUE(doc.all("cac:BillingReference").empty());
        }
    }
}

// The FI payment identifier of the giro line, as the Danish rules want it: code 93, card type
// and identifier with "#" between, the creditor number as the account. Without a creditor
// number it falls back on a bank account of the profile, else on an undefined means.
TEST(EInvoice, PaymentMeansCarryThePaymentIdentifier)
{
    struct Pay {
        const char* creditor;
        const char* bank;
        const char* code;
        const char* id;
        const char* account;
        const char* branch;
    };
    // A creditor number alone gives code 93, with the creditor number as the account. A bank
    // account text alone gives code 42, with the document number as ID and the registration and
    // account numbers split out. With neither, code 1 is used and no account is given.
    const Pay pays[] = {
        {"87654321", "", "93", "", "87654321", ""},
        {"", "Reg. 1234 konto 0012345678", "42", "17", "0012345678", "1234"},
        {"", "", "1", "17", "", ""},
    };
    for (const Pay& p : pays) {
        SCOPED_TRACE(p.code);
        EInvoiceSource s = source(DocumentKind::SalesInvoice, {line("Te", "1", "10,00", "10,00")});
        s.seller.creditorNumber = QString::fromUtf8(p.creditor);
        s.seller.bankAccount = QString::fromUtf8(p.bank);
        const EInvoiceOutcome made = composeEInvoice(s, NumberFormat::DK, Language::DK);
        ASSERT_TRUE(made.invoice) << made.refusal.toStdString();
        const auto tree = parseXml(made.invoice->xml);
        const XmlNode* pm = tree->children.front()->one("cac:PaymentMeans");
        ASSERT_TRUE(pm);
        EXPECT_EQ(pm->value("cbc:PaymentMeansCode"), p.code);
        // The identifier itself is the giro line's (document 17, account 100001).
        const QString id = *p.id
                               ? QString::fromUtf8(p.id)
                               : QStringLiteral("71#") + paymentIdentifier(QStringLiteral("17"),
                                                                           QStringLiteral("100001"))
                                                             .value_or(QStringLiteral("?"));
        EXPECT_EQ(pm->value("cbc:PaymentID"), id);
        if (!*p.id) {
            EXPECT_EQ(id.size(), 18); // "71#" and fifteen digits
        }
        // Exactly one payee account is expected when an account is given, none otherwise.
        EXPECT_EQ(pm->all("cac:PayeeFinancialAccount/cbc:ID").size(), *p.account ? 1u : 0u);
        if (*p.account) {
            EXPECT_EQ(pm->value("cac:PayeeFinancialAccount/cbc:ID"), p.account);
        }
        if (*p.branch) {
            EXPECT_EQ(pm->value("cac:PayeeFinancialAccount/cac:FinancialInstitutionBranch/cbc:ID"),
                      p.branch);
        }
    }
}

TEST(EInvoice, RefusesWhatCannotBeSent)
{
    namespace cap = caption::einv;
    // Each refusal starts from the valid base source and changes one thing. It must yield no
    // invoice and exactly this caption with its arguments filled in.
    struct Refusal {
        const char* name;
        std::function<void(EInvoiceSource&)> change;
        QString said;
    };
    const Refusal refusals[] = {
        {"offer", [](EInvoiceSource& s) { s.doc.kind = DocumentKind::Offer; },
         tr(cap::IkkeSalgsdokument, Language::DK)},
        {"purchase", [](EInvoiceSource& s) { s.doc.kind = DocumentKind::PurchaseInvoice; },
         tr(cap::IkkeSalgsdokument, Language::DK)},
        {"no seller name", [](EInvoiceSource& s) { s.seller.companyName = QStringLiteral(" "); },
         tr(cap::IntetFirmanavn, Language::DK)},
        {"negative credit note",
         [](EInvoiceSource& s) {
             s.doc.kind = DocumentKind::CreditNote;
             // The document total is −10,00 here. The credit case above passes with a negative
             // line because its total is positive.
             s.doc.lines = {line("Retur", "-1", "10,00", "-10,00")};
         },
         tr(cap::NegativKreditnota, Language::DK)},
        {"no seller CVR", [](EInvoiceSource& s) { s.seller.cvr.clear(); },
         tr(cap::IntetCvr, Language::DK)},
        {"no buyer number", [](EInvoiceSource& s) { s.buyer.vatNumber = QStringLiteral(" "); },
         tr(cap::IntetKundenummer, Language::DK).arg(QStringLiteral("Hansen ApS"))},
        {"short CVR", [](EInvoiceSource& s) { s.buyer.vatNumber = QStringLiteral("1234"); },
         tr(cap::ForkertCvr, Language::DK).arg(QStringLiteral("1234"))},
        {"unknown country", [](EInvoiceSource& s) { s.buyer.country = QStringLiteral("Atlantis"); },
         tr(cap::UkendtLand, Language::DK).arg(QStringLiteral("Atlantis"))},
        {"no scheme",
         [](EInvoiceSource& s) {
             // US is a known country here, unlike Atlantis, but it has no endpoint scheme.
             s.buyer.country = QStringLiteral("US");
             s.buyer.vatNumber = QStringLiteral("123456789");
         },
         tr(cap::IngenAdresseordning, Language::DK).arg(QStringLiteral("US"))},
        {"only text lines", [](EInvoiceSource& s) { s.doc.lines = {line("Bemærk", "", "", "")}; },
         tr(cap::IngenLinjer, Language::DK)},
        {"bad quantity",
         [](EInvoiceSource& s) { s.doc.lines = {line("Te", "2x", "10,00", "10,00")}; },
         tr(cap::LinjeUlaeselig, Language::DK).arg(1).arg(QStringLiteral("2x"))},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EInvoiceSource s = source(DocumentKind::SalesInvoice, {line("Te", "1", "10,00", "10,00")});
        r.change(s);
        const EInvoiceOutcome made = composeEInvoice(s, NumberFormat::DK, Language::DK);
        EXPECT_FALSE(made.invoice);
        EXPECT_EQ(made.refusal, r.said);
    }
}

} // namespace
