/*
 * Seeds 450 postings on account 1100, opens the account overview window on that account's card and
 * prints it through a recorder instead of a real preview. The recorder copies the pages it is
 * handed into a vector the test owns. The test then checks each page's number and period, collects
 * every voucher number printed, and checks how the first and last pages begin and end. It also
 * checks that the recording prompter's verdict stays empty.
 */
#include "ledger/AccountOverviewWindow.h"
#include "printing/PageOutput.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{
// Replaces the window's page output so that preview() only copies the page list into the caller's
// vector. The vector must outlive the window's last print.
struct PreviewRecorder : printing::PageOutput {
    std::vector<printing::Page>* pages;
    explicit PreviewRecorder(std::vector<printing::Page>* p) : pages(p) {}
    void preview(QWidget*, const std::vector<printing::Page>& p) override { *pages = p; }
};
} // namespace

class OverviewPrintWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An account card longer than the rows the window reads at a time prints whole: every
    // posting once, a page number on every page, the card's figures at the end.
    void accountCardPrintsEveryRow()
    {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        store::ActiveSet set(install.paths, prompter, Language::DK);
        set.start(false);
        {
            store::Transaction tx(set.connection());
            // Makes 450 rows with voucher texts Bil.1 to Bil.450, so every voucher number is
            // unique. Their dates repeat every 300 rows: i = 1 falls on 2026-01-02, and i = 300
            // and i = 450 fall on 2026-01-01 and 2026-05-31. All dates stay inside 2026, the
            // period each page must show.
            store::Sql(set.connection(),
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "450) INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Infonr, Art, "
                       "Bkredit, BkreditA, Div2, Medtag) SELECT 1100, '         Salg', "
                       "date('2026-01-01', '+' || (i % 300) || ' days'), 'Bil.' || i, '', 1, "
                       "'1,00', 1, 0 FROM n")
                .exec();
            tx.commit();
        }
        ledger::AccountOverviewWindow window(set, session, prompter);
        std::vector<printing::Page> pages;
        // The recorder must be in place before the print button is clicked, or the pages never
        // reach the test's vector.
        window.setPageOutput(std::make_unique<PreviewRecorder>(&pages));
        window.show();
        // The window opens on a date in June, yet every page is expected to name the whole of 2026
        // as its period.
        window.open(QDate(2026, 6, 1));
        window.showAccountCard(1100);
        window.findChild<QPushButton*>(QStringLiteral("UdskrivOversigtSB"))->click();
        QVERIFY(pages.size() > 5);
        QSet<int> vouchers;
        const QRegularExpression voucher(QStringLiteral("^Bil\\.(\\d+)$"));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QString text = pages[p].text();
            // Page numbers count from one against the total. On the third of eight pages the text
            // must contain "Side 3 af 8".
            QVERIFY(text.contains(QStringLiteral("Side %1 af %2").arg(p + 1).arg(pages.size())));
            QVERIFY(text.contains(QStringLiteral("Periode: 01-01-2026 - 31-12-2026")));
            for (const QString& line : text.split(u'\n')) {
                const auto m = voucher.match(line);
                if (m.hasMatch()) {
                    // A voucher number met a second time fails here and reports the line it came
                    // from.
                    QVERIFY2(!vouchers.contains(m.captured(1).toInt()), qPrintable(line));
                    vouchers.insert(m.captured(1).toInt());
                }
            }
        }
        // With duplicates already refused, 450 distinct numbers means every posting was printed
        // exactly once.
        QCOMPARE(vouchers.size(), 450);
        QVERIFY(pages.front().text().startsWith(QStringLiteral("Kontokort")));
        QVERIFY(pages.back().block(QStringLiteral("figures")));
        QCOMPARE(prompter.verdict(), QString());
    }
};

QTEST_MAIN(OverviewPrintWindowTest)
#include "OverviewPrintWindowTest.moc"
