/*
 * Drives the SAF-T export from its dialog through to the file. A timer fills in the modal period
 * dialog, and a chooser lambda records each suggested name and always answers with the same path.
 * A temporary install and active set supply the connection, and the recording prompter is told
 * before each export which message it must see. Three exports in a row check a written file, a
 * refused overwrite and a reversed period. At the end the prompter must hold no problems and no
 * steps.
 */
#include "merge/SaftDialog.h"

#include "store/ActiveSet.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "widgets/DateEdit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::testing;

class SaftDialogTest : public QObject
{
    Q_OBJECT

    // Fills the period into the dialog as soon as it shows, and accepts it.
    static void answerPeriod(QDate from, QDate to)
    {
        // The zero-delay timer fires only once an event loop runs, which is inside the modal
        // dialog that exportSaftFile opens, so the answer has to be queued before that call.
        QTimer::singleShot(0, [=] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Inside the lambda a failing QVERIFY returns from the lambda only, not from the test
            // slot.
            QVERIFY(d && d->objectName() == u"SaftDialog");
            // Both date fields are found by object name, so these names are part of what the test
            // depends on in the dialog.
            d->findChild<widgets::DateEdit*>(QStringLiteral("SaftFra"))->setDate(from);
            d->findChild<widgets::DateEdit*>(QStringLiteral("SaftTil"))->setDate(to);
            d->accept();
        });
    }

private Q_SLOTS:
    // The conversation: the period, the file, and what came of it.
    void periodFileAndOutcome()
    {
        TempInstall install;
        RecordingPrompter prompter;
        store::ActiveSet set(install.paths, prompter, Language::DK);
        set.start(false);
        const QString path = QDir(install.dir.path()).filePath(QStringLiteral("saft.xml"));
        QStringList suggested;
        // Only the file name of each suggestion is kept, and the answer is always the same path,
        // so the second export aims at the file the first one wrote.
        const auto chooser = [&](const QString& name) {
            suggested << QFileInfo(name).fileName();
            return path;
        };

        // Written, and said so.
        prompter.expect(QStringLiteral("SAF-T Financial"),
                        QStringLiteral("0 bilag er skrevet til %1.")
                            .arg(QDir::toNativeSeparators(path)));
        // The set has no entries, so zero vouchers are written; the suggested name joins the
        // period's dates as yyyyMMdd, giving SAF-T_20260101_20261231.xml for 2026-01-01 to
        // 2026-12-31.
        answerPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31));
        merge::exportSaftFile(nullptr, set.connection(), prompter, Language::DK, "1", chooser);
        QVERIFY(QFile::exists(path));
        QCOMPARE(suggested, QStringList{QStringLiteral("SAF-T_20260101_20261231.xml")});

        // The same file again is refused and stays as it was.
        const qint64 size = QFileInfo(path).size();
        // The size was taken before the second export, so an equal size afterwards shows the
        // existing file was left untouched.
        prompter.expect(QStringLiteral("SAF-T Financial"),
                        QStringLiteral("Filen saft.xml findes allerede. Den bliver ikke "
                                       "overskrevet; vælg et andet navn."));
        answerPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31));
        merge::exportSaftFile(nullptr, set.connection(), prompter, Language::DK, "1", chooser);
        QCOMPARE(QFileInfo(path).size(), size);

        // A period that ends before it starts asks for no file.
        prompter.expect(QStringLiteral("SAF-T Financial"),
                        QStringLiteral("Perioden slutter, før den begynder."));
        // The dates are reversed, so the dialog is accepted but the export stops before the
        // chooser is asked.
        answerPeriod(QDate(2026, 12, 31), QDate(2026, 1, 1));
        merge::exportSaftFile(nullptr, set.connection(), prompter, Language::DK, "1", chooser);
        // There are two suggestions, not three, because the reversed period never reached the
        // chooser.
        QCOMPARE(suggested.size(), 2);
        // Any message that did not match what was expected shows up in problems and is printed on
        // failure.
        QVERIFY2(prompter.problems.isEmpty(), qPrintable(prompter.problems.join(u'\n')));
        QVERIFY(prompter.steps.empty());
    }
};

QTEST_MAIN(SaftDialogTest)
#include "SaftDialogTest.moc"
