/*
 * Drives the account overview window through Qt Test against a freshly started set in a temporary
 * install, with rows written straight into Bogtab by SQL. Each slot builds its own Fixture, writes
 * its rows, and only then calls make(), so the window is created and opened on data that is
 * already there. The checks go through the window's model, its named child widgets and the
 * prompter's queue of expected questions. They cover balances shown as debit less credit, paging
 * of a large card, drilling down from a total, the VAT return with the period lock, the EU sales
 * upload file, the journal table's backup and edit log, and choosing a period.
 */
#include "ledger/AccountOverviewWindow.h"
#include "core/MessageCatalog.h"
#include "ledger/JournalEditPanel.h"
#include "ledger/LockCaptions.h"
#include "ledger/PeriodLock.h"
#include "store/ActiveSet.h"
#include "store/SetDatabase.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "vat/EuSalesCaptions.h"
#include "widgets/DateEdit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <tuple>

using namespace kolbrix;
using namespace kolbrix::ledger;
using namespace kolbrix::store;
using namespace kolbrix::testing;

// Every slot owns a Fixture, so no window, set or install outlives the test that made it.
class AccountOverviewWindowTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        // Members are destroyed in reverse order, so the window goes before the set, session and
        // prompter it was made from, and the set goes before the install whose paths it was
        // started in.
        TempInstall install;
        // The slots queue answers with expect() and read what went unmet through verdict() and
        // problems.
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<ActiveSet> set;
        std::unique_ptr<AccountOverviewWindow> window;
        Fixture()
        {
            // The set is started here so a test can write rows through its connection before any
            // window exists.
            set = std::make_unique<ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
        }
        // Kept apart from the constructor so a test writes its rows before the window is made and
        // opened.
        void make()
        {
            window = std::make_unique<AccountOverviewWindow>(*set, session, prompter);
            window->show();
            // Later clicks and visibility checks need a shown window; a failed wait is only logged
            // and the test goes on.
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("window not exposed");
        }
        // Posting rows on the sales account through the year, written in one statement.
        void fill(int rows)
        {
            Connection& c = set->connection();
            // One transaction holds the whole fill, so even 100000 rows are committed once.
            Transaction tx(c);
            // The recursive CTE counts i from 1 to rows and each i becomes one posting crediting
            // 1, so the credit total equals rows. The date is 2026-01-01 plus i % 365 days: i = 1
            // gives 2026-01-02 and i = 365 wraps to 2026-01-01, so every row lies in 2026.
            Sql(c, QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       ":rows) INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Infonr, Art, "
                       "Bkredit, BkreditA, Div2, Medtag) SELECT 1100, '         Salg', "
                       "date('2026-01-01', '+' || (i % 365) || ' days'), 'Bil.' || i, '', 1, "
                       "'1,00', 1, 0 FROM n"))
                .bind(QStringLiteral(":rows"), rows)
                .exec();
            tx.commit();
        }
    };

    // Posting rows written as the cash journal writes them: debit is money into the account.
    static void post(Connection& c, qint64 account, const QString& name, const char* date,
                     double debit, double credit)
    {
        // The unused side is bound as 0, not NULL; Div2 1 and Medtag 0 match the rows fill()
        // writes, and the name carries the same leading spaces.
        Sql(c, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Infonr, Art, "
                              "Bdebet, Bkredit, Div2, Medtag) VALUES (:nr, :name, :date, 'Bil.1', "
                              "'', :d, :k, 1, 0)"))
            .bind(QStringLiteral(":nr"), account)
            .bind(QStringLiteral(":name"), QStringLiteral("         ") + name)
            .bind(QStringLiteral(":date"), QString::fromLatin1(date))
            .bind(QStringLiteral(":d"), debit)
            .bind(QStringLiteral(":k"), credit)
            .exec();
    }

private Q_SLOTS:
    void everyAccountAndSumShowsDebitLessCreditAndTheCardItsPanelAlike()
    {
        Fixture f;
        {
            Connection& c = f.set->connection();
            Transaction tx(c);
            // Three balanced vouchers: cash 1250 in and bank 20000 in, both against sales, then
            // 1062.50 out of the bank to fees.
            post(c, 5710, QStringLiteral("Kasse"), "2026-03-01", 1250, 0);
            post(c, 1100, QStringLiteral("Salg"), "2026-03-01", 0, 1250);
            post(c, 5720, QStringLiteral("Bank"), "2026-03-02", 20000, 0);
            post(c, 1100, QStringLiteral("Salg"), "2026-03-02", 0, 20000);
            post(c, 5720, QStringLiteral("Bank"), "2026-03-05", 0, 1062.5);
            post(c, 1890, QStringLiteral("Bankgebyrer"), "2026-03-05", 1062.5, 0);
            tx.commit();
        }
        f.make();
        f.window->open(QDate(2026, 6, 1));
        JournalModel* model = f.window->model();
        // saldoOf scans only rows already fetched, so every page is fetched first.
        while (model->canFetchMore({}))
            model->fetchMore({});
        // Column 6 is the balance column, titled "Saldo (D-K)" below; an absent account returns a
        // text that no expected figure equals.
        auto saldoOf = [&](qint64 account) {
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->rowAt(r)->account == account)
                    return model->index(r, 6).data().toString();
            return QStringLiteral("missing");
        };
        // The sum of the liquid funds is the cash plus the bank, in their sign, whatever
        // sign "Beregn" stored it with; the sales are credit and show so.
        QCOMPARE(saldoOf(5710), QStringLiteral("1.250,00"));
        // Bank: 20000.00 in less 1062.50 out gives 18.937,50, grouped with a point and a decimal
        // comma.
        QCOMPARE(saldoOf(5720), QStringLiteral("18.937,50"));
        // Account 5799 adds cash 1.250,00 and bank 18.937,50 into 20.187,50.
        QCOMPARE(saldoOf(5799), QStringLiteral("20.187,50"));
        // Sales credited 1250 + 20000 show as -21.250,00, debit less credit.
        QCOMPARE(saldoOf(1100), QStringLiteral("-21.250,00"));
        // In the number format chosen, also when it is chosen after the window was made.
        f.session.numberFormat = NumberFormat::US;
        // showOverview reloads the model, so the US format set on the session just before shows as
        // 20,187.50.
        f.window->showOverview(Overview::AlleSumKonti);
        while (model->canFetchMore({}))
            model->fetchMore({});
        QCOMPARE(saldoOf(5799), QStringLiteral("20,187.50"));
        // Set back to DK so the labels checked later are compared with Danish figures.
        f.session.numberFormat = NumberFormat::DK;
        QCOMPARE(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Debet"));
        QCOMPARE(model->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Saldo (D-K)"));

        // The bank's card: the money that came in is "Ind", and the panel's balance is the
        // running balance the card ends at.
        f.window->showAccountCard(5720);
        // The bank's header row and its two postings.
        QCOMPARE(model->rowCount(), 3);
        // Column 4 is titled "Debet" above; row 1 is the first posting, the 20000 that came in.
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("20.000,00"));
        // The running balance after both postings: 20000.00 - 1062.50.
        QCOMPARE(model->index(2, 6).data().toString(), QStringLiteral("18.937,50"));
        auto label = [&](const char* name) {
            return f.window->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(label("IndIalt"), QStringLiteral("20.000,00"));
        QCOMPARE(label("UdIalt"), QStringLiteral("1.062,50"));
        QCOMPARE(label("SaldoIalt"), QStringLiteral("18.937,50"));
        // Cover and margin say nothing about a bank and are left out.
        QVERIFY(!f.window->findChild<QLabel*>(QStringLiteral("Daekning"))->isVisible());

        // Double-clicking the sum lists the accounts behind it, with the same balance.
        f.window->showOverview(Overview::AlleSumKonti);
        while (model->canFetchMore({}))
            model->fetchMore({});
        int sumRow = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->rowAt(r)->account == 5799)
                sumRow = r;
        // DBGrid3 is the overview's table view, found by object name as in the slots below.
        auto* grid = f.window->findChild<QTableView*>(QStringLiteral("DBGrid3"));
        const QModelIndex index = model->index(sumRow, 1);
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(model->rowCount(), 7); // the heading, Kasse, Bank, Giro and three postings
        // The panel's balance over the drill-down equals the sum row's 20.187,50.
        QCOMPARE(label("SaldoIalt"), QStringLiteral("20.187,50"));

        // A case keeps in less out, and its titles say so.
        f.window->showCaseCard(QStringLiteral("Intet"));
        QCOMPARE(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Ud"));
        QCOMPARE(model->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Saldo (ind-ud)"));
        // Unlike the bank card, the case card shows the cover label.
        QVERIFY(f.window->findChild<QLabel*>(QStringLiteral("Daekning"))->isVisible());
    }

    void scrollsALargeCardToItsEndPageByPage()
    {
        Fixture f;
        // 100000 postings on 1100, each a credit of 1.
        f.fill(100000);
        f.make();
        f.window->open(QDate(2026, 6, 1));
        // The window opens on the AlleSumKonti overview before any other is chosen.
        QCOMPARE(f.window->currentOverview(), QStringLiteral("AlleSumKonti"));
        QElapsedTimer timer;
        timer.start();
        f.window->showOverview(Overview::AlleKontoKort);
        JournalModel* model = f.window->model();
        // Only the first page is read when the overview opens.
        QVERIFY(model->rowCount() <= JournalModel::kPage);
        auto* grid = f.window->findChild<QTableView*>(QStringLiteral("DBGrid3"));
        QVERIFY(grid);
        int largest = 0;
        // Each round scrolls to the bottom and lets the view react; largest keeps the biggest
        // growth in one round, which may not exceed one page. The loop stops after 2000 rounds at
        // most.
        for (int i = 0; i < 2000 && model->canFetchMore({}); ++i) {
            const int before = model->rowCount();
            grid->scrollToBottom();
            QCoreApplication::processEvents();
            if (model->rowCount() == before)
                model->fetchMore({}); // what the view does when it reaches the end
            largest = std::max(largest, model->rowCount() - before);
        }
        // The loop ended because everything was fetched, not because it ran out of rounds.
        QVERIFY(!model->canFetchMore({}));
        QVERIFY(largest <= JournalModel::kPage);
        // Every posting row and every header row of the standard chart, once.
        const qint64 expected =
            Sql(f.set->connection(), QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art <> "
                                                    "'' OR (Bdato >= '2026-01-01' AND Bdato <= "
                                                    "'2026-12-31')"))
                .scalar()
                .toLongLong();
        // Header rows (non-empty Art) count whatever their date, and the 100000 postings all fall
        // within 2026.
        QCOMPARE(qint64(model->rowCount()), expected);
        // The sales card ends at the figure "Beregn" wrote into its header row, shown as
        // debit minus credit like every account of the window.
        f.window->showAccountCard(1100);
        while (model->canFetchMore({}))
            model->fetchMore({});
        const JournalRow* last = model->rowAt(model->rowCount() - 1);
        // The card's last row carries a running balance.
        QVERIFY(last && last->running);
        const double total =
            Sql(f.set->connection(),
                QStringLiteral(
                    "SELECT Bsaldo FROM Bogtab WHERE Kontonummer = 1100 AND Art = 'Oskr'"))
                .scalar()
                .toDouble();
        // Bsaldo is 100000 for the 100000 credits of 1, and the card ends at -100000.
        QCOMPARE(last->running->toDouble(), -total);
        QCOMPARE(total, 100000.0);
        // The sales went out of the account: credit is "Ud".
        auto label = [&](const char* name) {
            return f.window->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        // 100000 credits of 1 make 100.000,00 out and nothing in.
        QCOMPARE(label("UdIalt"), QStringLiteral("100.000,00"));
        QCOMPARE(label("IndIalt"), QStringLiteral("0,00"));
        QCOMPARE(label("SaldoIalt"), QStringLiteral("-100.000,00"));
    }

    void doubleClickOnATotalShowsTheRowsBehindIt()
    {
        Fixture f;
        // Thirty postings on 1100, dated from 2026-01-02 onward.
        f.fill(30);
        f.make();
        f.window->open(QDate(2026, 6, 1));
        JournalModel* model = f.window->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        int salesRow = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->rowAt(r)->account == 1100)
                salesRow = r;
        // salesRow stays -1 when no row is on 1100, which this check catches before the grid is
        // used.
        QVERIFY(salesRow >= 0);
        auto* grid = f.window->findChild<QTableView*>(QStringLiteral("DBGrid3"));
        const QModelIndex index = model->index(salesRow, 1);
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        // Qt Test's double click is the second click only; the first comes before it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(model->rowCount(), 31); // the header and its thirty postings
        // SagPanel is shown together with the drilled-down card.
        QVERIFY(f.window->findChild<QGroupBox*>(QStringLiteral("SagPanel"))->isVisible());
        // scripts/screenshot.sh takes the card with its totals here.
        if (const QString shot = qEnvironmentVariable("KOLBRIX_SCREENSHOT_OVERVIEW");
            !shot.isEmpty()) {
            // A short wait lets pending paint events run before the window is grabbed into the
            // file the variable names.
            QTest::qWait(100);
            QVERIFY(f.window->grab().save(shot));
        }
    }

    void theVatOverviewShowsTheReturnBesideIt()
    {
        Fixture f;
        f.make();
        f.window->open(QDate(2026, 6, 1));
        // MomsSBn3 switches the window to the VAT overview.
        f.window->findChild<QPushButton*>(QStringLiteral("MomsSBn3"))->click();
        QCOMPARE(f.window->currentOverview(), QStringLiteral("Momsoversigt"));
        QVERIFY(f.window->findChild<QGroupBox*>(QStringLiteral("MomsangivelsePanel"))->isVisible());
        // With no postings the fourth return line reads 0,00, and its account column reads "at
        // betale".
        QCOMPARE(f.window->findChild<QLabel*>(QStringLiteral("MomsLinie4"))->text(),
                 QStringLiteral("0,00"));
        QCOMPARE(f.window->findChild<QLabel*>(QStringLiteral("MomsKonti4"))->text(),
                 QStringLiteral("at betale"));
        // Each field beside the accounts it was read from.
        QCOMPARE(f.window->findChild<QLabel*>(QStringLiteral("MomsKonti3"))->text(),
                 QStringLiteral("6930 Moms af varekøb i udlandet"));

        // Beside the return: the closed period, and the offer to close the period shown.
        auto* lock = f.window->findChild<QLabel*>(QStringLiteral("BogfoertTilOgMed"));
        QVERIFY(lock && lock->isVisible());
        QCOMPARE(lock->text(), QStringLiteral("Ingen lukket periode"));
        // The question embeds the shown period's end as dd-MM-yyyy, so the expected text is built
        // the same way from the window's period.
        const QDate end = f.window->period().to;
        const QString question = kolbrix::tr(caption::lock::LaasSpoergsmaal, Language::DK)
                                     .arg(end.toString(QStringLiteral("dd-MM-yyyy")));
        // No leaves the set unlocked; Yes locks it up to that end date, and the label then shows
        // the date.
        f.prompter.expect(QString(), question, Answer::No);
        f.window->findChild<QPushButton*>(QStringLiteral("LaasPeriodenSB"))->click();
        QVERIFY(!lockedUntil(f.set->connection()));
        f.prompter.expect(QString(), question, Answer::Yes);
        f.window->findChild<QPushButton*>(QStringLiteral("LaasPeriodenSB"))->click();
        QCOMPARE(lockedUntil(f.set->connection()), std::optional<QDate>(end));
        QCOMPARE(lock->text(), QStringLiteral("Bogført til og med: %1")
                                   .arg(end.toString(QStringLiteral("dd-MM-yyyy"))));

        // "EU-salg uden moms...": a period without such sales says so and asks for no file.
        bool asked = false;
        // The chooser records whether it was called; with nothing to report it must not be.
        f.window->setUploadFileChooser([&](const QString&) {
            asked = true;
            return QString();
        });
        // The expected message is four catalog texts joined by newlines, captioned with the EU
        // sales title.
        f.prompter.expect(kolbrix::tr(caption::eusales::EuSalgUdenMoms, Language::DK),
                          kolbrix::tr(caption::eusales::ListenIkkeLavet, Language::DK) + u'\n' +
                              kolbrix::tr(caption::eusales::IngenCvr, Language::DK) + u'\n' +
                              kolbrix::tr(caption::eusales::IntetAtIndberette, Language::DK));
        f.window->findChild<QPushButton*>(QStringLiteral("EuSalgSB"))->click();
        QVERIFY(!asked);
        // The slot passes only if verdict() reports nothing; otherwise its text is shown as the
        // failure.
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    // "EU-salg uden moms..." writes the period's list as upload records into the file chosen,
    // says what it wrote, and never writes over a file that is there.
    void theEuSalesListIsWrittenForUpload()
    {
        Fixture f;
        Connection& c = f.set->connection();
        // With VAT code 5 on 1100, the credit below is listed as goods sold.
        Sql(c, QStringLiteral("UPDATE Finans SET Momskode = 5 WHERE Kontonummer = 1100")).exec();
        // Register account 100010 carries the buyer's VAT number, which the file splits into DE
        // and 811234567.
        Sql(c, QStringLiteral("INSERT INTO Kartotek (KontonummerN, Original, Firmanavn, "
                              "\"Se-nummer\") VALUES (100010, 1, 'Müller GmbH', 'DE811234567')"))
            .exec();
        // The company's number goes into the file; the row is inserted when the UPDATE found none
        // to change.
        Sql firm(c, QStringLiteral("UPDATE Firma SET CVRnr = '12345678'"));
        firm.exec();
        if (firm.rowsAffected() == 0)
            Sql(c, QStringLiteral("INSERT INTO Firma (CVRnr) VALUES ('12345678')")).exec();
        // One voucher: 8000.50 credited to sales and the same amount debited to the buyer.
        for (const auto& [account, debit, credit] :
             {std::tuple<qint64, double, double>{1100, 0, 8000.5}, {100010, 8000.5, 0}})
            Sql(c, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bdato, Infonr, Art, Bdebet, "
                                  "Bkredit, Medtag) VALUES (:nr, '2026-05-10', 'Fak.1', '', "
                                  ":d, :k, 0)"))
                .bind(QStringLiteral(":nr"), account)
                .bind(QStringLiteral(":d"), debit ? QVariant(debit) : QVariant())
                .bind(QStringLiteral(":k"), credit ? QVariant(credit) : QVariant())
                .exec();
        f.make();
        f.window->open(QDate(2026, 6, 1));
        f.window->findChild<QPushButton*>(QStringLiteral("MomsSBn3"))->click();

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("eu.csv"));
        // The chooser returns a path in a temporary folder where no file exists yet.
        f.window->setUploadFileChooser([&](const QString&) { return file; });
        const QString title = kolbrix::tr(caption::eusales::EuSalgUdenMoms, Language::DK);
        // The 8000.50 sold is reported as 8.001,00 in the message and as 8001 in the file.
        f.prompter.expect(title, QStringLiteral("1 købere, varer 8.001,00 kr., ydelser 0,00 kr. er "
                                                "skrevet til %1.\nDE 811234567: varer 8.001,00, "
                                                "trekantshandel 0,00, ydelser 0,00")
                                     .arg(QDir::toNativeSeparators(file)));
        f.window->findChild<QPushButton*>(QStringLiteral("EuSalgSB"))->click();
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        written.close();
        // Three CRLF-separated lines, the last without a line end: one with the company number,
        // one for the buyer with DE, 811234567 and 8001, and a final one repeating 8001.
        QCOMPARE(text, QByteArray("0,12345678,LISTE,,,,,,\r\n"
                                  "2,EU2612,2026-12-31,12345678,DE,811234567,8001,0,0\r\n"
                                  "10,1,8001,0,0,,,,"));
        // A second run at the same path reports FilFindes with that path and leaves the file byte
        // for byte as it was.
        f.prompter.expect(title, kolbrix::tr(caption::eusales::FilFindes, Language::DK).arg(file));
        f.window->findChild<QPushButton*>(QStringLiteral("EuSalgSB"))->click();
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), text);
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    void theJournalTableOpensAfterABackupAndLogsEveryEditAndDeletion()
    {
        Fixture f;
        // Three postings give three rows with an empty Art among the header rows.
        f.fill(3);
        f.make();
        f.window->open(QDate(2026, 6, 1));
        auto button = [&](const char* name) {
            return f.window->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        // The three prompts must come in this order; only the last is answered, and Yes declares a
        // backup taken, which opens the table.
        f.prompter.expect({}, kolbrix::tr(msg::JournalEditSeriousOnly, Language::DK))
            .expect({}, kolbrix::tr(msg::JournalEditBackupReminder, Language::DK))
            .expect({}, kolbrix::tr(msg::JournalEditBackupTaken, Language::DK), Answer::Yes);
        button("RedigerBogTab")->click();
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        JournalEditPanel* panel = f.window->journalPanel();
        QVERIFY(panel && panel->isVisible());
        // While the table is open the title changes and the VAT and register buttons are off;
        // closing it restores all of them.
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Bogføringsdatabase"));
        QVERIFY(!button("MomsSBn3")->isEnabled());
        QVERIFY(!button("KartotekSB")->isEnabled());
        // The program's own dated backup was made before the table opened.
        const QString backup = f.install.paths.autoBackup() + QStringLiteral("/BackUp _date_") +
                               QString::number(QDate::currentDate().day());
        // The backup's name ends in today's day of the month, so the check builds it from the
        // current date.
        QVERIFY(QFileInfo::exists(setdb::databaseFile(backup)));

        RawJournalModel* model = panel->model();
        // Columns are found by name, so the test follows whatever order the grid uses.
        const int artColumn = int(journalGridColumns().indexOf(QStringLiteral("Art")));
        const int creditColumn = int(journalGridColumns().indexOf(QStringLiteral("Bkredit")));
        std::vector<int> postings;
        // Posting rows are those with an empty Art; header rows carry a kind.
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->data(model->index(r, artColumn), Qt::DisplayRole).toString().isEmpty())
                postings.push_back(r);
        QCOMPARE(postings.size(), size_t(3));
        // Rows are kept by BogID, because positions shift once a row is deleted.
        const qint64 edited = model->bogIdAt(postings[0]);
        const qint64 deleted = model->bogIdAt(postings[1]);

        panel->grid()->setCurrentIndex(model->index(postings[0], 1));
        // Saving is off until Rediger is pressed, and Rediger is off while an edit is open.
        QVERIFY(!button("GemSB")->isEnabled());
        button("RedigerSB")->click();
        QVERIFY(button("GemSB")->isEnabled() && !button("RedigerSB")->isEnabled());
        // The typed value uses the Danish decimal comma; the database then holds 99.5.
        QVERIFY(model->setData(model->index(postings[0], creditColumn), QStringLiteral("99,50"),
                               Qt::EditRole));
        button("GemSB")->click();
        QVERIFY(button("RedigerSB")->isEnabled());
        Connection& c = f.set->connection();
        QCOMPARE(Sql(c, QStringLiteral("SELECT Bkredit FROM Bogtab WHERE BogID = :id"))
                     .bind(QStringLiteral(":id"), edited)
                     .scalar()
                     .toDouble(),
                 99.5);

        // The delete question is queued before the click so that the prompter can answer it.
        f.prompter.expect({}, QStringLiteral("Skal posten slettes ?"), Answer::Yes);
        panel->grid()->setCurrentIndex(model->index(postings[1], 1));
        button("SletSB")->click();
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        QCOMPARE(Sql(c, QStringLiteral("SELECT count(*) FROM Bogtab WHERE BogID = :id"))
                     .bind(QStringLiteral(":id"), deleted)
                     .scalar()
                     .toInt(),
                 0);
        // Two log entries are expected in LogID order, the edit and then the deletion; a deletion
        // has no after-state, so Efter is NULL.
        Sql log(c, QStringLiteral("SELECT Handling, BogID, Efter IS NULL FROM BogtabLog ORDER BY "
                                  "LogID"));
        log.exec();
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("Rettet"));
        QCOMPARE(log.value(1).toLongLong(), edited);
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("Slettet"));
        QCOMPARE(log.value(1).toLongLong(), deleted);
        QVERIFY(log.value(2).toBool());
        QVERIFY(!log.next());
        // Finishes the open statement before the window uses the connection again.
        log.query().finish();

        button("LukBogTab")->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Kontooversigt"));
        QVERIFY(button("MomsSBn3")->isEnabled() && button("KartotekSB")->isEnabled());
        QVERIFY(f.window->findChild<QTableView*>(QStringLiteral("DBGrid3"))->isVisible());

        // Opened again while the table was left open, the window shows the overview.
        f.prompter.expect({}, kolbrix::tr(msg::JournalEditSeriousOnly, Language::DK))
            .expect({}, kolbrix::tr(msg::JournalEditBackupReminder, Language::DK))
            .expect({}, kolbrix::tr(msg::JournalEditBackupTaken, Language::DK), Answer::Yes);
        // Opened again with the same three prompts, then open() is called while the panel still
        // shows.
        button("RedigerBogTab")->click();
        QVERIFY(panel->isVisible());
        f.window->open(QDate(2026, 6, 1));
        QVERIFY(!panel->isVisible());
        QVERIFY(button("MomsSBn3")->isEnabled());
        QCOMPARE(f.window->currentOverview(), QStringLiteral("AlleSumKonti"));
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
    }

    void declaringNoBackupKeepsTheJournalTableClosed()
    {
        Fixture f;
        f.make();
        f.window->open(QDate(2026, 6, 1));
        f.prompter.expect({}, kolbrix::tr(msg::JournalEditSeriousOnly, Language::DK))
            .expect({}, kolbrix::tr(msg::JournalEditBackupReminder, Language::DK))
            .expect({}, kolbrix::tr(msg::JournalEditBackupTaken, Language::DK), Answer::No);
        // Answering No stops before any panel exists or any backup is made.
        f.window->findChild<QPushButton*>(QStringLiteral("RedigerBogTab"))->click();
        QVERIFY(f.prompter.problems.isEmpty());
        QVERIFY(!f.window->journalPanel());
        // Checks the dated path itself, named as in the slot above.
        QVERIFY(!QFileInfo::exists(f.install.paths.autoBackup() + QStringLiteral("/BackUp _date_") +
                                   QString::number(QDate::currentDate().day())));
    }

    void aMonthSetsTheDatesAndWaitsForBeregnWhileANewEndDateComputesAtOnce()
    {
        Fixture f;
        f.make();
        f.window->open(QDate(2028, 6, 1));
        // Opening with a date in 2028 gives a period ending on 31 December 2028.
        QCOMPARE(f.window->period().to, QDate(2028, 12, 31));
        auto* beregn = f.window->findChild<QPushButton*>(QStringLiteral("OdaterSB"));
        // February of the leap year 2028 ends on the 29th.
        f.window->chooseMonth(2, QDate(2028, 6, 1));
        auto* from = f.window->findChild<widgets::DateEdit*>(QStringLiteral("DateTimePicker2"));
        auto* to = f.window->findChild<widgets::DateEdit*>(QStringLiteral("DateTimePicker1"));
        QCOMPARE(from->date(), QDate(2028, 2, 1));
        QCOMPARE(to->date(), QDate(2028, 2, 29));
        // Beregn's red style marks dates that have been chosen but not yet computed.
        QVERIFY(beregn->styleSheet().contains(QStringLiteral("red")));
        QCOMPARE(f.window->period().from, QDate(2028, 1, 1)); // the figures keep their period
        // An end date before the start date moves the start along and computes.
        to->setDate(QDate(2028, 1, 15));
        // 15 January lies before 1 February, so the start moves to the end date and the period
        // becomes that single day.
        QCOMPARE(from->date(), QDate(2028, 1, 15));
        QCOMPARE(f.window->period().from, QDate(2028, 1, 15));
        QCOMPARE(f.window->period().to, QDate(2028, 1, 15));
        QVERIFY(!beregn->styleSheet().contains(QStringLiteral("red")));
    }
};

// QTEST_MAIN creates the application that the shown widgets need and runs the private slots in the
// order they are declared.
QTEST_MAIN(AccountOverviewWindowTest)
#include "AccountOverviewWindowTest.moc"
