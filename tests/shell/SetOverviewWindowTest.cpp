/*
 * Creates a standard set in a temporary folder, gives it a company name through SQL, and checks
 * that the overview window shows the data folder and the company and builds its title from both.
 */
#include "shell/SetOverviewWindow.h"
#include "store/SetDatabase.h"
#include "store/SetInfo.h"
#include "store/StandardSet.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::store;

class SetOverviewWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheOpenSetAndItsCompany()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Kolbrix");
        standardset::create(folder);
        auto conn = setdb::open(folder);
        // A newly created standard set has no company name yet.
        QCOMPARE(setinfo::companyName(*conn), QString());
        Sql(*conn, QStringLiteral("INSERT INTO Firma (Firmanavn) VALUES ('Tømrer Hansen ApS')"))
            .exec();

        // The window is given the name read back from the database, not the literal, so the read
        // path is tested too.
        SetOverviewWindow w(folder, setinfo::companyName(*conn));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.dataFolderText(), folder);
        QCOMPARE(w.companyText(), QString::fromUtf8("Tømrer Hansen ApS"));
        // The title puts three spaces before each part and after the name's full stop, and ends
        // with the folder.
        QCOMPARE(w.windowTitle(),
                 QString::fromUtf8("   Kolbrix - Moradel.   Tømrer Hansen ApS.   ") + folder);
    }
};

QTEST_MAIN(SetOverviewWindowTest)
#include "SetOverviewWindowTest.moc"
