/*
 * Checks that WindowSwitcher hides the main window while another window is shown, gives a window
 * shown for the first time the main window's size, and on the way back shows the main window again
 * and keeps the other window's last size for its next showing.
 */
#include "shell/WindowSwitcher.h"

#include <QMainWindow>
#include <QtTest>

using namespace kolbrix;

class WindowSwitcherTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowsReplaceOneAnotherAndKeepTheirPlace()
    {
        QMainWindow main;
        main.setGeometry(100, 100, 800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        WindowSwitcher switcher(&main);
        QWidget journal;

        switcher.show(&journal);
        QVERIFY(journal.isVisible());
        QVERIFY(!main.isVisible());
        QCOMPARE(journal.geometry().size(), main.geometry().size());
        QCOMPARE(switcher.current(), &journal);

        // The journal is resized before it is hidden, so the size it had when left is the one
        // kept.
        journal.setGeometry(50, 60, 500, 400);
        switcher.backToMain(&journal);
        QVERIFY(main.isVisible());
        QVERIFY(!journal.isVisible());
        // No window is current once the main window is back.
        QCOMPARE(switcher.current(), nullptr);

        // The next opening comes back where it was left.
        switcher.show(&journal);
        QCOMPARE(journal.geometry().size(), QSize(500, 400));
    }
};

QTEST_MAIN(WindowSwitcherTest)
#include "WindowSwitcherTest.moc"
