/*
 * Drives a DateEdit with real key events in a shown window, next to a second field that receives
 * focus when Tab leaves the date. The tests check the displayed form for each program language,
 * and the parsing of typed dates in several separator styles when the field is left or once the
 * typed text forms a complete date. They also check that a bad date is refused through the
 * prompter and the field goes back to its previous date without emitting dateChanged.
 */
#include "widgets/DateEdit.h"

#include "tests/support/RecordingPrompter.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::testing;
using kolbrix::widgets::DateEdit;

class DateEditTest : public QObject
{
    Q_OBJECT

    // A date field and a second field to leave it for, in a shown window.
    struct Fixture {
        RecordingPrompter prompter;
        QWidget window;
        DateEdit* date;
        QLineEdit* other;

        explicit Fixture(Language lang = Language::DK)
        {
            auto* l = new QVBoxLayout(&window);
            date = new DateEdit(prompter, lang, &window);
            other = new QLineEdit(&window);
            l->addWidget(date);
            l->addWidget(other);
            window.show();
            // Focus and Tab only take effect in an active window, so a failed wait is reported by
            // a warning instead of stopping the test.
            if (!QTest::qWaitForWindowActive(&window))
                qWarning("window not active");
            // Day and month are equal, so the two language forms differ only in their separator.
            date->setDate(QDate(2026, 12, 12));
        }
        void typeAndLeave(const QString& text)
        {
            date->setFocus();
            // Selecting all first makes the typed text replace the starting date.
            date->selectAll();
            QTest::keyClicks(date, text);
            QTest::keyClick(date, Qt::Key_Tab);
        }
    };

private Q_SLOTS:
    // The form follows the program's language, under no regional setting as under a
    // Danish desktop's (the suite runs under both).
    void showsTheFormOfTheLanguageWhateverTheLocale()
    {
        Fixture f;
        QCOMPARE(f.date->text(), QStringLiteral("12.12.2026"));
        Fixture gb(Language::GB);
        QCOMPARE(gb.date->text(), QStringLiteral("12/12/2026"));
    }

    void takesAWholeTypedDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("dots") << QStringLiteral("05.12.2026") << QDate(2026, 12, 5);
        QTest::newRow("dashes") << QStringLiteral("05-12-2026") << QDate(2026, 12, 5);
        // Day comes first and the two-digit year 27 is read as 2027.
        QTest::newRow("slashes, short year") << QStringLiteral("5/1/27") << QDate(2027, 1, 5);
        // Eight digits alone are taken as day, month and year, so 01032026 is 1 March 2026.
        QTest::newRow("digits only") << QStringLiteral("01032026") << QDate(2026, 3, 1);
    }
    void takesAWholeTypedDate()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        Fixture f;
        QSignalSpy changed(f.date, &DateEdit::dateChanged);
        f.typeAndLeave(typed);
        QCOMPARE(f.date->date(), expected);
        // Whatever form was typed, the field shows the date again as dd.MM.yyyy.
        QCOMPARE(f.date->text(), expected.toString(QStringLiteral("dd.MM.yyyy")));
        // The signal is emitted once per accepted date, not once per keystroke.
        QCOMPARE(changed.count(), 1);
        QVERIFY(f.other->hasFocus());
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    void aCompleteDateCountsBeforeTheFieldIsLeft()
    {
        Fixture f;
        f.date->setFocus();
        f.date->selectAll();
        QTest::keyClicks(f.date, QStringLiteral("05.12.2026"));
        // No Tab is sent, so the date is already set while focus is still in the field.
        QCOMPARE(f.date->date(), QDate(2026, 12, 5));
    }

    void refusesAnImpossibleDateAndKeepsWhatWasThere()
    {
        Fixture f;
        QSignalSpy changed(f.date, &DateEdit::dateChanged);
        // The prompter is told to expect this exact message, and the test requires its verdict to
        // be empty afterwards.
        f.prompter.expect(QString(), QStringLiteral("\"31.02.2026\" er ikke en gyldig dato. Skriv "
                                                    "datoen som dd.mm.åååå."));
        f.typeAndLeave(QStringLiteral("31.02.2026"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
        QCOMPARE(f.date->date(), QDate(2026, 12, 12));
        QCOMPARE(f.date->text(), QStringLiteral("12.12.2026"));
        QCOMPARE(changed.count(), 0);

        // Letters never get in; an emptied field gets its date back without a word.
        f.typeAndLeave(QStringLiteral("Dec"));
        QCOMPARE(f.date->text(), QStringLiteral("12.12.2026"));
        f.date->setFocus();
        f.date->clear();
        // Committing an empty field returns false and puts the previous date back, without any
        // prompt.
        QCOMPARE(f.date->commit(), false);
        QCOMPARE(f.date->text(), QStringLiteral("12.12.2026"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }
};

// QTEST_MAIN supplies main and runs each private slot, and the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(DateEditTest)
#include "DateEditTest.moc"
