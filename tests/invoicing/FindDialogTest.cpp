/*
 * Exercises the register search dialog and the invoice pick dialog on a bare data set with three
 * accounts. The fixture builds the connection, row writer, session, cursor and dialog in that
 * order. Tests drive the dialogs through named child widgets by choosing search entries, typing,
 * pressing keys and clicking buttons. Results are read back from the cursor and from the session's
 * search field and window marker. They also come from callbacks set on the dialog and from the
 * prompter, whose verdict must be empty.
 */
#include "invoicing/FindDialog.h"

#include "register/RegisterCursor.h"
#include "tests/invoicing/RegisterRowWriter.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TestSets.h"
#include "tests/support/WindowTestKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

class FindDialogTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        // Members initialize in declaration order. The directory comes before the set made in it,
        // the connection before everything using it, and the accounts last.
        QTemporaryDir dir;
        std::unique_ptr<store::Connection> conn = makeBareSet(dir.path());
        RegisterRowWriter rows{*conn};
        Session session;
        RecordingPrompter prompter;
        reg::RegisterCursor cursor{*conn, session};
        FindDialog dialog{*conn, session, prompter};
        qint64 alfa = rows.account(QStringLiteral("Alfa"));
        qint64 tomrer = rows.account(QStringLiteral("Tømrer Jensen"));
        qint64 tonsberg = rows.account(QStringLiteral("Tønsberg Is"));

        Fixture()
        {
            // The accounts are written after the cursor is built, so it is reloaded before
            // standing on Alfa.
            cursor.reload();
            cursor.moveTo(alfa);
        }
        template <class T> T* child(const char* name) { return named<T>(&dialog, name); }
        void open()
        {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        }
        // Selects the one list entry with exactly this text; a missing or doubled entry fails the
        // comparison.
        void chooseEntry(const char* danish)
        {
            auto* list = child<QListWidget>("SoegValg");
            const auto items = list->findItems(QString::fromUtf8(danish), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            list->setCurrentItem(items.front());
        }
        QLineEdit* line() { return child<QLineEdit>("SoegEdit"); }
        QListWidget* dropList() { return child<QListWidget>("SoegListe"); }
    };

private Q_SLOTS:
    void typingReachesTheAccountAndCancelKeepsIt()
    {
        Fixture f;
        f.dialog.startRegister(f.cursor);
        f.open();
        QVERIFY(!f.child<QLabel>("SoegPrompt")->isVisible());
        f.chooseEntry("Firmanavn");
        QCOMPARE(f.session.searchedField, QStringLiteral("Firmanavn"));
        QVERIFY(f.child<QLabel>("SoegPrompt")->isVisible());
        QVERIFY(!f.child<QPushButton>("GaaTilSB")->isVisible());
        // The drop list offers all three accounts before anything is typed.
        QCOMPARE(f.dropList()->count(), 3);

        // Typing moves the cursor at once. "tø" first matches Tømrer Jensen, and Down steps to the
        // next name, Tønsberg Is.
        QTest::keyClicks(f.line(), QStringLiteral("tø"));
        QCOMPARE(f.cursor.currentId(), std::optional<qint64>(f.tomrer));
        QTest::keyClick(f.line(), Qt::Key_Down);
        QCOMPARE(f.cursor.currentId(), std::optional<qint64>(f.tonsberg));

        // Cancel rejects the dialog but leaves the cursor where typing put it. It also restores
        // the original filter and window marker.
        QTest::mouseClick(f.child<QPushButton>("FortrydSB"), Qt::LeftButton);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.cursor.currentId(), std::optional<qint64>(f.tonsberg));
        QCOMPARE(f.cursor.filterMode(), reg::filter::Original);
        QCOMPARE(f.session.windowMarker, QStringLiteral("KartotekUnit"));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    void goingToAnOfferOpensItThroughItsAccount()
    {
        Fixture f;
        const qint64 offer =
            f.rows.document(f.tonsberg, QStringLiteral("NytTilbud"), 7, QStringLiteral("Kaj 1"));
        // This invoice must not appear in the offer search, whose drop list below has one row.
        f.rows.document(f.alfa, QString(), 8, QStringLiteral("Vej 2")); // an invoice
        std::vector<std::tuple<qint64, DocumentKind, qint64>> opened;
        int shown = 0;
        // The callback only records each request, so nothing is actually opened here.
        f.dialog.setOpenDocument([&](qint64 account, DocumentKind kind, qint64 document) {
            opened.emplace_back(account, kind, document);
        });
        f.dialog.setRegisterShown([&] { ++shown; });
        f.dialog.startRegister(f.cursor);
        f.open();
        f.chooseEntry("Tilbudsnr. (alle)");
        QCOMPARE(f.cursor.filterMode(), QStringLiteral("VisKunTilbud"));
        QCOMPARE(f.session.windowMarker, QStringLiteral("FakturaUnit"));
        auto* goTo = f.child<QPushButton>("GaaTilSB");
        QVERIFY(goTo->isVisible());
        // Go-to stays disabled until a row is chosen in the drop list.
        QVERIFY(!goTo->isEnabled());
        QCOMPARE(f.dropList()->count(), 1);

        f.dropList()->setCurrentRow(0);
        QVERIFY(goTo->isEnabled());
        QTest::mouseClick(goTo, Qt::LeftButton);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(opened.size(), size_t(1));
        // The offer is opened through its own account, not the one the cursor started on, and the
        // register is shown exactly once.
        QCOMPARE(opened.front(), std::make_tuple(f.tonsberg, DocumentKind::Offer, offer));
        QCOMPARE(shown, 1);
        QCOMPARE(f.cursor.filterMode(), reg::filter::Original);
        QCOMPARE(f.session.windowMarker, QStringLiteral("KartotekUnit"));
        QCOMPARE(f.cursor.currentId(), std::optional<qint64>(f.tonsberg));
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    void aFieldSearchDropsItsListAfterHalfASecond()
    {
        Fixture f;
        f.cursor.moveTo(f.tomrer);
        // Passing a field skips the entry list and searches that field directly.
        f.dialog.startRegister(f.cursor, QStringLiteral("Kontonavn"));
        f.open();
        QVERIFY(!f.child<QListWidget>("SoegValg")->isVisible());
        QVERIFY(!f.dropList()->isVisible());
        // The drop list appears only after a delay, so QTRY polls for up to 2000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(f.dropList()->isVisible(), 2000);
        QCOMPARE(f.dropList()->count(), 3);
        QTest::keyClicks(f.line(), QStringLiteral("alf"));
        // Return accepts the dialog with the account reached by typing.
        QTest::keyClick(f.line(), Qt::Key_Return);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.cursor.currentId(), std::optional<qint64>(f.alfa));
    }

    void thePickDialogReturnsTheInvoiceReachedOnCancelToo()
    {
        Fixture f;
        f.rows.document(f.alfa, QString(), 101, QStringLiteral("A"));
        const qint64 second = f.rows.document(f.tonsberg, QString(), 102, QStringLiteral("B"));
        f.rows.document(f.tonsberg, QStringLiteral("NytTilbud"), 103, QStringLiteral("C"));
        CopyPickDialog pick(*f.conn, f.session, f.prompter);
        pick.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pick));
        auto* list = pick.findChild<QListWidget*>(QStringLiteral("SoegListe"));
        QVERIFY(list->isVisible());
        // Only the two invoices are listed; the offer numbered 103 is left out.
        QCOMPARE(list->count(), 2);
        QTest::keyClicks(pick.findChild<QLineEdit*>(QStringLiteral("SoegEdit")),
                         QStringLiteral("102"));
        // Even on cancel, the dialog reports the invoice reached by typing "102".
        QTest::mouseClick(pick.findChild<QPushButton*>(QStringLiteral("CancelBtn")),
                          Qt::LeftButton);
        QCOMPARE(pick.reachedInvoice(), std::optional<qint64>(second));
    }
};

QTEST_MAIN(FindDialogTest)
#include "FindDialogTest.moc"
