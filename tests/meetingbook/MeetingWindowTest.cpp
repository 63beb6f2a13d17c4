/*
 * Drives the meeting window on a fresh install: an appointment and remark entered for one day must
 * show again, at the same time, in a window opened afresh on a reopened book. The inner block
 * destroys the first window and book before the second pair is opened, which stands for a restart.
 * The recording prompter's verdict must stay empty throughout.
 */
#include "meetingbook/MeetingWindow.h"
#include "store/StandardSet.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::meetingbook;

class MeetingWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What is typed into a slot and its remark is shown again by a new start of the program.
    void appointmentAndRemarkAfterRestart()
    {
        testing::TempInstall install;
        store::standardset::create(install.paths.standardSet());
        Session session;
        testing::RecordingPrompter prompter;
        const QDate day(2026, 6, 1);
        {
            auto book = AppointmentBook::open(install.paths);
            MeetingWindow w(*book, session, prompter);
            w.showDay(day);
            // An empty day opens at the start time.
            QCOMPARE(w.grid()->item(w.grid()->currentRow(), 0)->text(), QStringLiteral("08:00"));
            QCOMPARE(w.promptLine()->text(),
                     QStringLiteral("Indsæt, Indtast tekst og tryk Enter for at gemme."));
            // Two rows below the 08:00 start is 09:00, so the grid shows one row per half hour.
            const int row = w.grid()->currentRow() + 2; // 09:00
            w.grid()->setCurrentCell(row, 1);
            // The text is set straight on the grid item; finding it after the reopen shows that
            // this edit is saved.
            w.grid()->item(row, 1)->setText(QStringLiteral("Kunde: Æbleø ApS"));
            w.remarkEditor()->setPlainText(QStringLiteral("Tag tilbuddet med"));
            // The remark is saved by commitRemark, not by setting the editor's text.
            w.commitRemark();
        }
        auto book = AppointmentBook::open(install.paths);
        MeetingWindow w(*book, session, prompter);
        w.showDay(day);
        int found = -1;
        // The slot is found by its text, so the check below proves it was stored at 09:00 instead
        // of assuming the row.
        for (int r = 0; r < w.grid()->rowCount(); ++r)
            if (w.grid()->item(r, 1)->text() == QStringLiteral("Kunde: Æbleø ApS"))
                found = r;
        QVERIFY(found >= 0);
        QCOMPARE(w.grid()->item(found, 0)->text(), QStringLiteral("09:00"));
        w.grid()->setCurrentCell(found, 1);
        // Selecting a filled slot loads its remark and switches the prompt from Indsæt to Rediger.
        QCOMPARE(w.remarkEditor()->toPlainText(), QStringLiteral("Tag tilbuddet med"));
        QCOMPARE(w.promptLine()->text(),
                 QStringLiteral("Rediger, Indtast tekst og tryk Enter for at gemme."));
        // When the verdict is not empty, its text becomes the failure message.
        QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
    }
};

QTEST_MAIN(MeetingWindowTest)
#include "MeetingWindowTest.moc"
