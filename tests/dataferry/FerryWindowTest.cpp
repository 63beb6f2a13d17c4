/*
 * Drives the dataferry import window in a Qt test. It covers stock and chart files mapped by
 * column boxes, supplier and customer columns pasted or loaded into the list boxes of their pages,
 * journal files refused whole, and the grid of target rows. Each slot builds its own FerryWindow
 * on a connection to a standard set that init creates before the slot and cleanup removes after
 * it, so every slot starts on an untouched set. The RecordingPrompter is told beforehand, in
 * order, each message the window is to show, and each slot ends by requiring its verdict() to be
 * empty.
 */
#include "dataferry/FerryWindow.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::dataferry;

class FerryWindowTest : public QObject
{
    Q_OBJECT
private:
    testing::TempInstall install;
    // Opened in init, and reset in cleanup before the set's folder is deleted.
    std::unique_ptr<store::Connection> conn;
    Session session;
    // Shared by the slots. Each slot sets its expectations before the call that prompts, and
    // checks verdict() afterwards.
    testing::RecordingPrompter prompter;

    int count(const QString& sql) { return store::Sql(*conn, sql).scalar().toInt(); }

private Q_SLOTS:
    // Qt Test calls init before every slot, so each slot gets a newly created standard set.
    void init()
    {
        store::standardset::create(install.paths.standardSet());
        conn = store::setdb::open(install.paths.standardSet());
    }

    // A stock file from an older program: read as Windows-1252 and said so, mapped by the
    // column boxes, prices divided as chosen.
    void stockFile()
    {
        const QString file = install.dir.path() + QStringLiteral("/lager.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Latin-1 bytes, so the "Ø" makes the file invalid UTF-8 and the window must read it as
        // Windows-1252.
        f.write(QStringLiteral("Nr\tTekst\tPris\nS1\tSkrue Ø8\t1250\nS2\tSkive\t99\n").toLatin1());
        f.close();
        FerryWindow w(*conn, install.paths, install.paths.standardSet(), session, prompter);
        // The send-stock button stays disabled until prepare picks the stock kind, and that choice
        // leaves the chart button disabled.
        QVERIFY(!w.sendStockButton()->isEnabled());
        w.prepare(FerryWindow::FileKind::Stock);
        QVERIFY(w.sendStockButton()->isEnabled());
        QVERIFY(!w.sendChartButton()->isEnabled());
        w.loadFiles({file});
        // Three lines, counting the heading line.
        QVERIFY(w.encodingLabel()->text().endsWith(QStringLiteral("3 linier, læst som "
                                                                  "Windows-1252")));
        w.columnBox(0)->setText(QStringLiteral("1"));
        w.columnBox(1)->setText(QStringLiteral("2"));
        w.columnBox(2)->setText(QStringLiteral("3"));
        w.startLineBox()->setText(QStringLiteral("2"));
        // Replaces the question about the price divisor. With 100, the price 1250 is stored as
        // 12.5, as the query below checks.
        w.chooseDivisor = [] { return 100; };
        // The window ends a finished import with this message, counting only records from the
        // start line on: 2 read, 2 imported.
        prompter.expect(
            QString(),
            QStringLiteral("Importen er færdig: 2 poster læst, 2 importeret, 0 afvist."));
        // The result is tested as a bool and dereferenced for its counts.
        const auto r = w.sendFile();
        QVERIFY(r);
        QCOMPARE(r->imported, 2);
        QCOMPARE(store::Sql(*conn, QStringLiteral("SELECT Varebeskrivelse || '=' || Nr1 FROM "
                                                  "Varelager WHERE Varenummer = 'S1'"))
                     .scalar()
                     .toString(),
                 QStringLiteral("Skrue Ø8=12.5"));

        // A column box that is no number is refused before anything is read.
        w.columnBox(3)->setText(QStringLiteral("x"));
        // The window must report the bad column box, and sendFile returns an empty result with
        // nothing read.
        prompter.expect(QString(), QStringLiteral("\"x\" er ikke et søjlenummer"));
        QVERIFY(!w.sendFile());
        QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
    }

    // Pasted supplier columns with a line the register refuses: the user goes on with the rest.
    void supplierLists()
    {
        FerryWindow w(*conn, install.paths, install.paths.standardSet(), session, prompter);
        // The accounts button is hidden on page 0 and shown on page 2.
        w.pages()->setCurrentIndex(0);
        QVERIFY(w.sendAccountsButton()->isHidden());
        w.pages()->setCurrentIndex(2);
        QVERIFY(!w.sendAccountsButton()->isHidden());
        w.suppliersChoice()->setChecked(true);
        w.accountList(0)->setPlainText(QStringLiteral("Alfa A/S\nBeta A/S\nGamma A/S"));
        w.accountList(1)->setPlainText(QStringLiteral("Alfa\n\nGamma"));
        w.accountList(8)->setPlainText(QStringLiteral("8000\n8200\n9000"));
        prompter.expect(QString(),
                        QStringLiteral("1 af 3 poster kan ikke læses:\nLinie 2: Kontonavn "
                                       "mangler !\n\nSkal de 2 øvrige poster importeres?\n(Nej: "
                                       "intet importeres.)"),
                        Answer::Yes);
        prompter.expect(
            QString(),
            QStringLiteral("Importen er færdig: 3 poster læst, 2 importeret, 1 afvist."));
        const auto r = w.sendAccounts();
        QVERIFY(r);
        // Both new suppliers must be numbered between 80000 and 100000 and have the status
        // Leverandør.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE KontonummerN > 80000 "
                                      "AND KontonummerN < 100000 AND KundeLevStatus = "
                                      "'Leverandør'")),
                 2);
        // Gamma's postcode from list 8 lands on the same row as its name, so the lists are joined
        // line for line.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = 'Gamma' AND "
                                      "Postnummerhovedadresse = '9000'")),
                 1);
        QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
    }

    // A file on the customer and journal pages: its fields fill the lists in order; a file
    // whose every record is refused imports nothing and says why, line by line.
    void filesOnTheListPages()
    {
        // Writes the text as UTF-8 in the install folder and returns the file's path.
        const auto write = [&](const char* name, const QString& text) {
            const QString file = install.dir.path() + u'/' + QLatin1String(name);
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(text.toUtf8());
            return file;
        };
        FerryWindow w(*conn, install.paths, install.paths.standardSet(), session, prompter);
        w.pages()->setCurrentIndex(2);
        // Page 2 shows the button for loading a file into the lists.
        QVERIFY(!w.loadColumnsButton()->isHidden());
        // Each line's fields fill the list boxes in field order. A line with fewer fields gives an
        // empty line in the later lists, so list 1 gets "Ærø" followed by an empty line.
        QVERIFY(w.loadColumns(write("kunder.txt", QStringLiteral("Ærø ApS\tÆrø\nBeta ApS\n"))));
        QCOMPARE(w.accountList(0)->toPlainText(), QStringLiteral("Ærø ApS\nBeta ApS"));
        QCOMPARE(w.accountList(1)->toPlainText(), QStringLiteral("Ærø\n"));

        // Page 4 holds the journal lists.
        w.pages()->setCurrentIndex(4);
        QVERIFY(w.loadColumns(
            write("poster.txt", QStringLiteral("4242\t\t01-03-2026\t\t\t\t\t\t\t100,00\n"
                                               "4343\t\t01-03-2026\t\t\t\t\t\t\t\t50,00\n"))));
        QCOMPARE(w.journalList(0)->toPlainText(), QStringLiteral("4242\n4343"));
        // The first line's tenth field lands in list 9. The second line has its amount in the
        // eleventh field, so list 9 holds an empty line for it.
        QCOMPARE(w.journalList(9)->toPlainText(), QStringLiteral("100,00\n"));
        const int rows = count(QStringLiteral("SELECT count(*) FROM Bogtab"));
        // Accounts 4242 and 4343 exist neither in the chart nor in the register, so both records
        // are refused and the window names each line.
        prompter.expect(QString(),
                        QStringLiteral("Intet er importeret: 2 af 2 poster kan ikke læses.\n"
                                       "Linie 1: Konto 4242 findes hverken i kontoplanen eller i "
                                       "kartoteket\nLinie 2: Konto 4343 findes hverken i "
                                       "kontoplanen eller i kartoteket"));
        const auto r = w.sendJournal();
        // The result is present but marked stopped, and Bogtab keeps its row count.
        QVERIFY(r && r->stopped);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Bogtab")), rows);
        QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));

        w.pages()->setCurrentIndex(0);
        // Back on page 0, the load button is hidden again.
        QVERIFY(w.loadColumnsButton()->isHidden());
    }

    // Under the file the page shows the rows the file goes into, and shows them again after
    // sending it.
    void gridShowsTheRowsTheFileGoesInto_data()
    {
        // Each row gives a file kind, its target table, the header of the grid's first column, and
        // the file text.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<QString>("file");
        // Stock lines are number, description and price; the chart line is number, name and type.
        QTest::newRow("stock") << int(FerryWindow::FileKind::Stock) << "Varelager"
                               << "Varenummer"
                               << "N1\tNøgle\t5\nN2\tNål\t1\n";
        QTest::newRow("chart") << int(FerryWindow::FileKind::Chart) << "Finans"
                               << "Kontonummer"
                               << "30010\tImport drift\t0\n";
    }
    void gridShowsTheRowsTheFileGoesInto()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, firstColumn);
        QFETCH(QString, file);
        const QString path = install.dir.path() + QStringLiteral("/rows.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.toUtf8());
        f.close();
        const int before = count(QStringLiteral("SELECT count(*) FROM ") + table);
        // Each file line ends in a newline, so the count of newlines is the number of records.
        const int lines = int(file.count(u'\n'));

        FerryWindow w(*conn, install.paths, install.paths.standardSet(), session, prompter);
        // The window's first QTableView is taken as the grid. It stays hidden until prepare picks
        // a kind.
        auto* grid = w.findChild<QTableView*>();
        QVERIFY(grid && grid->isHidden());
        w.prepare(static_cast<FerryWindow::FileKind>(kind));
        QVERIFY(!grid->isHidden());
        // Before anything is sent, the grid already lists every row of the target table, headed by
        // that table's first column.
        QCOMPARE(grid->model()->rowCount(), before);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), firstColumn);

        w.loadFiles({path});
        // Boxes 0 to 2 take file columns 1 to 3. No start line is set, so every line is a record.
        for (int i = 0; i < 3; ++i)
            w.columnBox(i)->setText(QString::number(i + 1));
        // A divisor of 1 leaves the stock prices as written.
        w.chooseDivisor = [] { return 1; };
        prompter.expect(QString(), QStringLiteral("Importen er færdig: %1 poster læst, %1 "
                                                  "importeret, 0 afvist.")
                                       .arg(lines));
        QVERIFY(w.sendFile());
        // After the send, the grid is filled again and holds the new rows too.
        QCOMPARE(grid->model()->rowCount(), before + lines);
        QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
    }

    void cleanup()
    {
        // The connection is closed before the set's folder is removed.
        conn.reset();
        QDir(install.paths.standardSet()).removeRecursively();
    }
};

// QTEST_MAIN gives the test program its main(). The moc file supplies the Q_OBJECT code of the
// test class.
QTEST_MAIN(FerryWindowTest)
#include "FerryWindowTest.moc"
