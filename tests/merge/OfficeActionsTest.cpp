/*
 * Qt tests for the office actions that import a chart of accounts from a CSV sheet and export a
 * stock list and an overview to files. Each test builds a Fixture, which starts an ActiveSet on a
 * temporary install wired to a RecordingPrompter. The test then queues the exact questions and
 * messages it expects, with canned answers, and calls the action with lambdas in place of the file
 * dialog and the opener. Every test ends by requiring prompter.problems to be empty, printing its
 * entries otherwise; table counts or the written files show the outcome.
 */
#include "merge/OfficeActions.h"

#include "core/MessageCatalog.h"
#include "core/Session.h"
#include "merge/ExportCaptions.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::merge;
using namespace kolbrix::testing;

class OfficeActionsTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        // Declared last, so it is destroyed first, before the prompter and the temporary install
        // it was built from.
        std::unique_ptr<store::ActiveSet> set;
        Fixture()
        {
            // Built in the body, after install and prompter exist, because it takes install.paths
            // and the prompter.
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
        }
        // Runs a query that yields one value and returns it as an integer; the tests use it to
        // count rows after an import.
        qint64 count(const char* sql)
        {
            return store::Sql(set->connection(), QString::fromUtf8(sql)).scalar().toLongLong();
        }
    };

    // Writes a semicolon-separated UTF-8 sheet: a first row starting with the given title, then
    // three account rows. Counting the title as row 1, row 3 is account 1020 with type 9, the row
    // the import refuses below, so two of the three accounts can get in.
    static QString writeCsv(const QString& path, const QString& title)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write((title + QStringLiteral(";Navn;Moms;Type\n1010;Salg;2;0\n1020;Køb;1;9\n"
                                        "1030;Renter;0;0\n"))
                    .toUtf8());
        return path;
    }
    // Danish text of a catalog message, so an expected prompt is compared exactly as the action
    // shows it.
    static QString t(const MessageText& m) { return kolbrix::tr(m, Language::DK); }

private Q_SLOTS:
    // A sheet from another folder without the title row: both questions, then the refused row
    // reported with the choice to go on.
    void chartImportAsksAndReports()
    {
        Fixture f;
        // Both tables are emptied first so that the final count shows only what the import stored.
        store::Sql(f.set->connection(), QStringLiteral("DELETE FROM Finans")).exec();
        store::Sql(f.set->connection(), QStringLiteral("DELETE FROM Bogtab")).exec();
        // The sheet lives outside the set's data folder, which is what brings the first question.
        QTemporaryDir elsewhere;
        const QString file =
            writeCsv(elsewhere.filePath(QStringLiteral("plan.csv")), QStringLiteral("Konto"));
        // The first cell "Konto" brings the title question, unlike "KONTONR" below. The go-on
        // question is filled with 1, 3, the row report and 2, following the three-row sheet with
        // one row refused; Yes goes on, and the done message reports 2.
        f.prompter.expect(QString(), t(msg::ChartImportOutsideSetQuestion), Answer::Yes)
            .expect(QString(), t(msg::ChartImportTitleQuestion), Answer::Yes)
            .expect(QString(),
                    t(msg::ChartImportGoOnQuestion)
                        .arg(1)
                        .arg(3)
                        .arg(QStringLiteral("Række 3: ") + t(msg::KindCodeInvalid))
                        .arg(2),
                    Answer::Yes)
            .expect(QString(), t(msg::ChartImportDone).arg(2));
        // The lambda returns the file whatever name is offered, standing in for the file dialog.
        QVERIFY(importChartFromFile(*f.set, f.session, f.prompter,
                                    [&](const QString&) { return file; }));
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        QCOMPARE(f.count("SELECT count(*) FROM Finans"), 2);
    }

    // The same file in the set's own folder is taken without the folder question; a file
    // of another type is refused before anything is read.
    void fileInTheSetFolderAndWrongType()
    {
        Fixture f;
        store::Sql(f.set->connection(), QStringLiteral("DELETE FROM Finans")).exec();
        store::Sql(f.set->connection(), QStringLiteral("DELETE FROM Bogtab")).exec();
        // A name ending in .xls that is never created: only the file-format message is expected
        // and the import returns false, so the type is judged by the name.
        const QString wrong = QDir(f.set->dataFolder()).filePath(QStringLiteral("plan.xls"));
        f.prompter.expect(QString(), t(msg::ChartImportFileFormat));
        QVERIFY(!importChartFromFile(*f.set, f.session, f.prompter,
                                     [&](const QString&) { return wrong; }));
        // Written into the set's own folder with "KONTONR" first, so neither the folder question
        // nor the title question is queued.
        const QString file =
            writeCsv(QDir(f.set->dataFolder()).filePath(QStringLiteral("plan.csv")),
                     QStringLiteral("KONTONR"));
        // Answering No to going on leaves nothing stored: the nothing message follows and Finans
        // stays at 0, so the two good rows are not kept either.
        f.prompter
            .expect(QString(),
                    t(msg::ChartImportGoOnQuestion)
                        .arg(1)
                        .arg(3)
                        .arg(QStringLiteral("Række 3: ") + t(msg::KindCodeInvalid))
                        .arg(2),
                    Answer::No)
            .expect(QString(), t(msg::ChartImportNothing));
        QVERIFY(!importChartFromFile(*f.set, f.session, f.prompter,
                                     [&](const QString&) { return file; }));
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        QCOMPARE(f.count("SELECT count(*) FROM Finans"), 0);
    }

    void stockListAsksForTheVariantAndOpensTheList()
    {
        Fixture f;
        // Yes to the value question and No to the price question pick the variant whose file name
        // ends in Lagerværdi.ods.
        f.prompter.expect(QString(), t(msg::StockListValueQuestion), Answer::Yes)
            .expect(QString(), t(msg::StockListPriceQuestion), Answer::No);
        QString opened;
        // The opener records the path it is given and returns true; the test then requires that it
        // received the returned path.
        const QString path = exportStockList(*f.set, f.session, f.prompter, [&](const QString& p) {
            opened = p;
            return true;
        });
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        QCOMPARE(opened, path);
        QVERIFY(path.endsWith(QStringLiteral("Lagerværdi.ods")));
        QVERIFY(QFile::exists(path));
    }

    // "Regneark...": the rows shown go to the file named, which is opened; a name that is
    // taken is refused with a message and the file there is left alone.
    void overviewExportWritesANewFileOnly()
    {
        Fixture f;
        // The whole of 2026; overviewFilter builds from it the row filter for AlleSumKonti.
        const ledger::Period period{QDate(2026, 1, 1), QDate(2026, 12, 31)};
        const ledger::JournalFilter filter =
            ledger::overviewFilter(f.set->connection(), ledger::Overview::AlleSumKonti, period);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("Saldobalance.csv"));
        QString opened;
        const auto open = [&](const QString& p) {
            opened = p;
            return true;
        };
        // On success the chosen path is returned, and the title argument "Saldo" becomes the
        // file's first line.
        QCOMPARE(exportOverview(
                     *f.set, f.session, f.prompter, filter, QStringLiteral("Saldo"), period,
                     [&](const QString&) { return path; }, open),
                 path);
        QCOMPARE(opened, path);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray content = written.readAll();
        // A UTF-8 byte order mark, the title, CRLF, then the semicolon-separated headings.
        QVERIFY(content.startsWith("\xEF\xBB\xBFSaldo\r\nKontonr.;Kontonavn;Debet;Kredit;Saldo (D-K)"));
        // The standard chart's lines follow the headings.
        QVERIFY(content.count('\n') > 10);

        // Exporting again to the same name: only the FindesAllerede message is expected, the
        // result is empty, the opener is not called and the file's bytes stay as they were.
        f.prompter.expect(
            QString(), t(caption::exports::FindesAllerede).arg(QStringLiteral("Saldobalance.csv")));
        opened.clear();
        QVERIFY(exportOverview(
                    *f.set, f.session, f.prompter, filter, QStringLiteral("Andet"), period,
                    [&](const QString&) { return path; }, open)
                    .isEmpty());
        QVERIFY(opened.isEmpty());
        QFile again(path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), content);
        // No name chosen: nothing happens.
        QVERIFY(exportOverview(
                    *f.set, f.session, f.prompter, filter, QString(), period,
                    [](const QString&) { return QString(); }, open)
                    .isEmpty());
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(OfficeActionsTest)
#include "OfficeActionsTest.moc"
