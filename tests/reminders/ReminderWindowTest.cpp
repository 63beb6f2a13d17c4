#include "reminders/ReminderWindow.h"

#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TestSets.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::reminders;
using namespace kolbrix::testing;

class ReminderWindowTest : public QObject
{
    Q_OBJECT

    qint64 records(store::Connection& conn)
    {
        return store::Sql(conn, QStringLiteral("SELECT count(*) FROM Huskat"))
            .scalar()
            .toLongLong();
    }

private Q_SLOTS:
    // A new set shows an empty note; closing it keeps one record though nothing was typed.
    void firstOpeningMakesTheRecord()
    {
        QTemporaryDir dir;
        auto conn = makeBareSet(dir.path());
        RecordingPrompter prompter;
        {
            ReminderWindow note(*conn, prompter, Language::DK);
            QCOMPARE(note.windowTitle(), QStringLiteral("  HuskAt"));
            QVERIFY(note.editor()->toPlainText().isEmpty());
            note.show();
            note.close();
        }
        QCOMPARE(records(*conn), 1);
    }

    // Typed text is there after closing by the close box and after losing the activation,
    // each time in the one record.
    void textSurvivesClosingAndDeactivation()
    {
        QTemporaryDir dir;
        auto conn = makeBareSet(dir.path());
        RecordingPrompter prompter;
        {
            ReminderWindow note(*conn, prompter, Language::DK);
            note.show();
            QTest::keyClicks(note.editor(), QStringLiteral("Ring til revisor æøå"));
            note.close();
        }
        {
            ReminderWindow note(*conn, prompter, Language::DK);
            QCOMPARE(note.editor()->toPlainText(), QStringLiteral("Ring til revisor æøå"));
            note.show();
            note.editor()->appendPlainText(QStringLiteral("Moms 1. marts"));
            // Another window takes the activation: the text is kept at once.
            QEvent deactivated(QEvent::ActivationChange);
            QCoreApplication::sendEvent(&note, &deactivated);
            QCOMPARE(
                store::Sql(*conn, QStringLiteral("SELECT Huskat FROM Huskat")).scalar().toString(),
                QStringLiteral("Ring til revisor æøå\nMoms 1. marts"));
            note.hide();
        }
        QCOMPARE(records(*conn), 1);
    }

    // A note that could not be read is shown empty and never stored: closing the window
    // leaves the text as it was.
    void aNoteThatCouldNotBeReadIsNotWrittenBack()
    {
        QTemporaryDir dir;
        auto conn = makeBareSet(dir.path());
        RecordingPrompter prompter;
        store::Sql(*conn, QStringLiteral("ALTER TABLE Huskat RENAME TO HuskatGemt")).exec();
        {
            ReminderWindow note(*conn, prompter, Language::DK);
            QVERIFY(note.editor()->toPlainText().isEmpty());
            QVERIFY(note.editor()->isReadOnly());
            // The table is back with its text before the window closes.
            store::Sql(*conn, QStringLiteral("ALTER TABLE HuskatGemt RENAME TO Huskat")).exec();
            store::Sql(*conn, QStringLiteral("INSERT INTO Huskat (Huskat) VALUES ('Husk moms')"))
                .exec();
            note.show();
            QVERIFY(!note.keep());
            note.close();
        }
        QCOMPARE(store::Sql(*conn, QStringLiteral("SELECT Huskat FROM Huskat")).scalar().toString(),
                 QStringLiteral("Husk moms"));
        QCOMPARE(records(*conn), 1);
        QCOMPARE(prompter.shown.size(), 1); // the reading's failure, said once
    }
};

QTEST_MAIN(ReminderWindowTest)
#include "ReminderWindowTest.moc"
