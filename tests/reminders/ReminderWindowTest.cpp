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
};

QTEST_MAIN(ReminderWindowTest)
#include "ReminderWindowTest.moc"
