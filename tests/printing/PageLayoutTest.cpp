#include "printing/PageLayout.h"
#include "printing/PrintSettings.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"
#include "tests/printing/GuiEnvironment.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kolbrix;
using namespace kolbrix::printing;

namespace
{

PrintDocument sampleInvoice(int lines)
{
    PrintDocument d;
    d.kind = PrintKind::Invoice;
    d.title = QStringLiteral("Faktura");
    d.number = QStringLiteral("1042");
    d.date = QStringLiteral("15-03-2026");
    d.dueDate = QStringLiteral("29-03-2026");
    d.customerNumber = QStringLiteral("100001");
    d.terms = QStringLiteral("14 dage netto");
    d.customerRef = QStringLiteral("Jens Jensen");
    d.customerAddress = {QStringLiteral("Hansen ApS"), QStringLiteral("Vestergade 12, 2. sal"),
                         QStringLiteral("8000 Aarhus C"), QStringLiteral("Danmark")};
    d.captions = {{"2", "Fakturanr.:"},    {"3", "Dato:"},       {"4", "Kundenr.:"},
                  {"5", "Side:"},          {"6", "Deres ref.:"}, {"9", "Betalingsbetingelser:"},
                  {"10", "Forfaldsdato:"}, {"12", "Varenr."},    {"13", "Beskrivelse"},
                  {"14", "Antal"},         {"15", "Enhed"},      {"16", "Stk.pris"},
                  {"17", "Rabat %"},       {"18", "Beløb"},      {"V1", "Subtotal"},
                  {"V5", "Moms"},          {"V6", "Total DKK"}};
    Amount sum;
    for (int i = 1; i <= lines; ++i) {
        PrintLine l;
        l.item = QStringLiteral("V%1").arg(i);
        l.text = QStringLiteral("Vare %1 kaffebønner fra Etiopien, hele").arg(i);
        l.quantity = QStringLiteral("1");
        l.unit = QStringLiteral("stk");
        l.value = Amount(i, 0);
        l.price = l.amount = formatAmount(*l.value, NumberFormat::DK, true);
        l.vatRate = QStringLiteral("25,00");
        sum += *l.value;
        d.lines.push_back(l);
    }
    d.net = formatAmount(sum, NumberFormat::DK, true);
    d.vatBase = d.net;
    d.vatShares = {
        {QStringLiteral("25,00"), d.net,
         formatAmount(sum.mulPercent(Amount(25, 0)).roundedToCents(), NumberFormat::DK, true)}};
    d.vat = d.vatShares[0].vat;
    d.total =
        formatAmount(sum + sum.mulPercent(Amount(25, 0)).roundedToCents(), NumberFormat::DK, true);
    d.infoText = QStringLiteral("Tak for handlen");
    d.paymentId = QStringLiteral("104200001000016");
    d.cardType = QStringLiteral("+71<");
    d.creditor = QStringLiteral("87654321");
    Seller& s = d.seller;
    s.name = QStringLiteral("Moradel Kaffe ApS");
    s.ved = QStringLiteral("Jens Hansen");
    s.address = QStringLiteral("Havnegade 1");
    s.postCode = QStringLiteral("5000");
    s.city = QStringLiteral("Odense C");
    s.country = QStringLiteral("Danmark");
    s.phone = QStringLiteral("66 12 34 56");
    s.mobile = QStringLiteral("20 12 34 56");
    s.fax = QStringLiteral("66 12 34 57");
    s.email = QStringLiteral("info@moradel-kaffe.dk");
    s.seNumber = QStringLiteral("DK12345678");
    s.cvr = QStringLiteral("12345678");
    s.bankAccount = QStringLiteral("Reg. 1234 Konto 5678901");
    s.pbs = QStringLiteral("01234567");
    s.giro = QStringLiteral("1234567");
    s.footnote = QStringLiteral("Ved betaling efter forfald tilskrives renter efter renteloven.");
    return d;
}

// An installation with the standard set, whose eight designs are what a user starts from.
struct StandardDesigns : ::testing::Test {
    QTemporaryDir dir;
    store::Paths paths{dir.path() + QStringLiteral("/Kolbrix")};
    std::unique_ptr<store::Connection> conn;
    QString logo = dir.path() + QStringLiteral("/logo.png");

    void SetUp() override
    {
        store::standardset::ensure(paths);
        conn = store::setdb::open(paths.standardSet());
        QImage img(400, 160, QImage::Format_RGB32);
        img.fill(Qt::darkRed);
        ASSERT_TRUE(img.save(logo));
    }
};

QString describe(const Block& b)
{
    const QRectF r = b.bounds();
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(b.name)
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

// Every design lays out a short invoice, a long one and one with a line text of 2 000
// characters with no block over another and every block on the paper, with the company's logo
// in its default place.
TEST_F(StandardDesigns, NoBlocksOverlapInAnyDesign)
{
    for (int design = 1; design <= kDesignCount; ++design) {
        PrintSettings settings = loadPrintSettings(*conn, paths, design);
        // With "Aktivér OCR" the standard designs add the payment line under the totals.
        settings.ocrActive = true;
        for (int lines : {2, 60, 0}) {
            PrintDocument doc = sampleInvoice(lines == 0 ? 3 : lines);
            if (lines == 0) {
                QString words;
                while (words.size() < 2000)
                    words += QStringLiteral("Ristede kaffebønner fra Etiopien, hele og malede. ");
                doc.lines[1].text = words.left(2000);
            }
            doc.seller.logo = logo;
            const std::vector<Page> pages = layoutDocument(doc, settings);
            ASSERT_FALSE(pages.empty());
            if (lines == 0) { // the long text goes on over a page of its own
                EXPECT_GE(pages.size(), 2u);
            }
            for (std::size_t p = 0; p < pages.size(); ++p) {
                const auto& blocks = pages[p].blocks;
                SCOPED_TRACE(QStringLiteral("design %1, %2 lines, page %3")
                                 .arg(design)
                                 .arg(lines)
                                 .arg(p + 1)
                                 .toStdString());
                for (std::size_t a = 0; a < blocks.size(); ++a) {
                    const QRectF ra = blocks[a].bounds();
                    EXPECT_FALSE(ra.isEmpty()) << describe(blocks[a]).toStdString();
                    EXPECT_TRUE(QRectF(0, 0, kPageWidth, kPageHeight).contains(ra))
                        << describe(blocks[a]).toStdString();
                    for (std::size_t b = a + 1; b < blocks.size(); ++b)
                        EXPECT_FALSE(ra.intersects(blocks[b].bounds()))
                            << describe(blocks[a]).toStdString() << " over "
                            << describe(blocks[b]).toStdString();
                }
            }
            // The giro designs close a sales invoice with the card and its payment line, the
            // others with the payment line under the totals.
            const Page& last = pages.back();
            ASSERT_TRUE(last.block(QStringLiteral("totals")));
            EXPECT_EQ(last.block(QStringLiteral("giro")) != nullptr, isGiroDesign(design));
            const Block* withLine = last.block(isGiroDesign(design) ? QStringLiteral("giro")
                                                                    : QStringLiteral("totals"));
            ASSERT_TRUE(withLine);
            bool found = false;
            for (const TextItem& t : withLine->texts)
                found = found || t.text == QStringLiteral("+71< 104200001000016 +87654321<");
            EXPECT_TRUE(found);
            ASSERT_TRUE(pages.front().block(QStringLiteral("picture")));
        }
    }
}

// Without a valid creditor number (none, or not eight digits) no design prints a payment line
// or a card type, and the caller is told so; with one the line stands.
TEST_F(StandardDesigns, NoPaymentLineWithoutAValidCreditorNumber)
{
    const auto texts = [](const std::vector<Page>& pages) {
        QStringList all;
        for (const Block& b : pages.back().blocks)
            for (const TextItem& t : b.texts)
                all << t.text;
        return all.join(u'\n');
    };
    for (int design : {1, 6}) {
        SCOPED_TRACE(design);
        PrintSettings settings = loadPrintSettings(*conn, paths, design);
        settings.ocrActive = true;
        for (const char* creditor : {"", "1234", "0"}) {
            SCOPED_TRACE(creditor);
            PrintDocument doc = sampleInvoice(3);
            doc.creditor = QString::fromLatin1(creditor);
            settings.creditorNumber = QString::fromLatin1(creditor);
            EXPECT_TRUE(paymentLineLacksCreditor(doc, settings));
            const QString shown = texts(layoutDocument(doc, settings));
            EXPECT_FALSE(shown.contains(QStringLiteral("+71<"))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(doc.paymentId)) << shown.toStdString();
        }
        // A valid number of the settings stands in for an invalid one of the document.
        PrintDocument doc = sampleInvoice(3);
        doc.creditor = QStringLiteral("1234");
        settings.creditorNumber = QStringLiteral("87654321");
        EXPECT_FALSE(paymentLineLacksCreditor(doc, settings));
        EXPECT_TRUE(texts(layoutDocument(doc, settings))
                        .contains(QStringLiteral("+71< 104200001000016 +87654321<")));
    }
}

// A long invoice runs over pages: each repeats the company, the heading with its page
// number and the column headings; each page but the last ends with the sum so far, and the
// next begins with it; the totals come once, at the end.
TEST_F(StandardDesigns, LongInvoiceCarriesItsTotalOverThePages)
{
    const PrintDocument doc = sampleInvoice(200);
    const std::vector<Page> pages = layoutDocument(doc, loadPrintSettings(*conn, paths, 1));
    ASSERT_GT(pages.size(), 3u);
    const QRegularExpression item(QStringLiteral("^Vare (\\d+) "));
    Amount soFar;
    int seen = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = pages[p];
        ASSERT_TRUE(page.block(QStringLiteral("profile")));
        ASSERT_TRUE(page.block(QStringLiteral("heading")));
        QStringList heading;
        for (const TextItem& t : page.block(QStringLiteral("heading"))->texts)
            heading << t.text;
        EXPECT_TRUE(heading.contains(QStringLiteral("Faktura")));
        EXPECT_TRUE(heading.contains(QStringLiteral("%1/%2").arg(p + 1).arg(pages.size())));
        const Block* table = page.block(QStringLiteral("table"));
        ASSERT_TRUE(table);
        QStringList texts;
        for (const TextItem& t : table->texts)
            texts << t.text;
        EXPECT_EQ(texts.mid(0, 6),
                  (QStringList{"Varenr.", "Beskrivelse", "Antal", "Enhed", "Stk.pris", "Beløb"}));
        const QString carried = formatAmount(soFar, NumberFormat::DK, true);
        if (p > 0) {
            // Right below the headings: the carried total.
            const int at = int(texts.indexOf(QStringLiteral("Transport")));
            ASSERT_EQ(at, 6);
            EXPECT_EQ(texts.value(at + 1), carried);
        }
        for (const QString& t : texts) {
            const auto m = item.match(t);
            if (m.hasMatch()) {
                const int n = m.captured(1).toInt();
                EXPECT_EQ(n, seen + 1); // in order, none lost, none twice
                seen = n;
                soFar += Amount(n, 0);
            }
        }
        const bool last = p + 1 == pages.size();
        EXPECT_EQ(page.block(QStringLiteral("totals")) != nullptr, last);
        if (!last) {
            ASSERT_GE(texts.size(), 2);
            EXPECT_EQ(texts.at(texts.size() - 2), QStringLiteral("Transport"));
            EXPECT_EQ(texts.last(), formatAmount(soFar, NumberFormat::DK, true));
        }
    }
    EXPECT_EQ(seen, 200);
    EXPECT_TRUE(pages.back().text().contains(QStringLiteral("Total DKK\n25.125,00")));
}

// A delivery note is the document without prices: quantities, no amounts and no totals.
TEST_F(StandardDesigns, DeliveryNoteShowsNoPrices)
{
    PrintDocument doc = sampleInvoice(3);
    doc.kind = PrintKind::DeliveryNote;
    doc.title = QStringLiteral("Følgeseddel");
    const std::vector<Page> pages = layoutDocument(doc, loadPrintSettings(*conn, paths, 6));
    ASSERT_EQ(pages.size(), 1u);
    const QString text = pages[0].text();
    EXPECT_TRUE(text.contains(QStringLiteral("Følgeseddel")));
    EXPECT_TRUE(text.contains(QStringLiteral("Vare 3 kaffebønner")));
    for (const char* absent : {"Stk.pris", "Beløb", "Total DKK", "3,00", "+71<", "14 dage"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_FALSE(pages[0].block(QStringLiteral("giro")));
}

// A design that puts what an invoice must show off the page, or nowhere, still prints it:
// in its default place.
TEST_F(StandardDesigns, RequiredContentKeepsItsDefaultPlace)
{
    PrintSettings settings = loadPrintSettings(*conn, paths, 1);
    settings.stored[QStringLiteral("T29")] = 5000; // the CVR/SE number below the paper
    settings.stored[QStringLiteral("V8")] = 0;     // the number's left: none
    settings.stored[QStringLiteral("V46")] = 900;  // the customer's address beside it
    const std::vector<Page> pages = layoutDocument(sampleInvoice(2), settings);
    ASSERT_EQ(pages.size(), 1u);
    const QRectF paper(0, 0, kPageWidth, kPageHeight);
    bool seNumber = false, number = false, address = false;
    for (const Block& b : pages[0].blocks)
        for (const TextItem& t : b.texts) {
            if (!paper.contains(t.rect))
                continue;
            seNumber = seNumber || t.text == QStringLiteral("CVR-nr.: 12345678");
            number = number || (t.text == QStringLiteral("1042") &&
                                t.rect.left() > defaultPosition(1, QStringLiteral("V8")));
            address = address || t.text == QStringLiteral("Hansen ApS");
        }
    EXPECT_TRUE(seNumber);
    EXPECT_TRUE(number);
    EXPECT_TRUE(address);
}
