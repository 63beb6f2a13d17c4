#include "merge/OfficeActions.h"

#include "core/MessageCatalog.h"
#include "core/Session.h"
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
        std::unique_ptr<store::ActiveSet> set;
        Fixture()
        {
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
        }
        qint64 count(const char* sql)
        {
            return store::Sql(set->connection(), QString::fromUtf8(sql)).scalar().toLongLong();
        }
    };

    static QString writeCsv(const QString& path, const QString& title)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write((title + QStringLiteral(";Navn;Moms;Type\n1010;Salg;2;0\n1020;Køb;1;9\n"
                                        "1030;Renter;0;0\n"))
                    .toUtf8());
        return path;
    }
    static QString t(const MessageText& m) { return kolbrix::tr(m, Language::DK); }

private Q_SLOTS:
    // A sheet from another folder without the title row: both questions, then the refused row
    // reported with the choice to go on.
    void chartImportAsksAndReports()
    {
        Fixture f;
        store::Sql(f.set->connection(), QStringLiteral("DELETE FROM Finans")).exec();
        store::Sql(f.set->connection(), QStringLiteral("DELETE FROM Bogtab")).exec();
        QTemporaryDir elsewhere;
        const QString file =
            writeCsv(elsewhere.filePath(QStringLiteral("plan.csv")), QStringLiteral("Konto"));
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
        const QString wrong = QDir(f.set->dataFolder()).filePath(QStringLiteral("plan.xls"));
        f.prompter.expect(QString(), t(msg::ChartImportFileFormat));
        QVERIFY(!importChartFromFile(*f.set, f.session, f.prompter,
                                     [&](const QString&) { return wrong; }));
        const QString file =
            writeCsv(QDir(f.set->dataFolder()).filePath(QStringLiteral("plan.csv")),
                     QStringLiteral("KONTONR"));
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
        f.prompter.expect(QString(), t(msg::StockListValueQuestion), Answer::Yes)
            .expect(QString(), t(msg::StockListPriceQuestion), Answer::No);
        QString opened;
        const QString path = exportStockList(*f.set, f.session, f.prompter, [&](const QString& p) {
            opened = p;
            return true;
        });
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        QCOMPARE(opened, path);
        QVERIFY(path.endsWith(QStringLiteral("Lagerværdi.ods")));
        QVERIFY(QFile::exists(path));
    }
};

QTEST_MAIN(OfficeActionsTest)
#include "OfficeActionsTest.moc"
