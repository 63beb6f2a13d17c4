/*
 * Drives the real StockWindow through QtTest on a standard set started in a temporary install.
 * Widgets and actions are found by the names the window gives them, then clicked, typed into or
 * triggered. Expected prompts and answers go into a RecordingPrompter; checkConversation turns any
 * mismatch into the failure message. Each slot builds its own Fixture, so no state carries over
 * between tests. The slots cover the import hooks and whole-stock deletion, price derivation while
 * typing, the order of save refusals, the switch between browsing and editing, and the bulk price
 * change on selected grid rows.
 */
#include "inventory/StockWindow.h"

#include "core/MessageCatalog.h"
#include "core/NumberInput.h"
#include "inventory/StockCaptions.h"
#include "inventory/StockRegister.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::inventory;
using namespace kolbrix::testing;

class StockWindowTest : public QObject
{
    Q_OBJECT

    // The standard set (sales VAT 25 %) and the stock window on it.
    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<StockWindow> window;

        // The set is started before the window is built on it. The window is shown and waited on
        // until it is active before open() loads the items; if it never becomes active, only a
        // warning is printed and the test goes on.
        Fixture()
        {
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
            window = std::make_unique<StockWindow>(*set, session, prompter);
            window->resize(1100, 760);
            window->show();
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window.get()))
                qWarning("stock window not active");
            window->open();
        }
        void exec(const QString& sql) { store::Sql(set->connection(), sql).exec(); }
        QVariant value(const QString& sql) { return store::Sql(set->connection(), sql).scalar(); }
        template <class T> T* child(const char* name) { return named<T>(window.get(), name); }
        bool enabled(const char* name) { return child<QWidget>(name)->isEnabled(); }
        // A disabled button fails the check with its name instead of taking a click that does
        // nothing.
        void click(const char* name)
        {
            QAbstractButton* b = child<QAbstractButton>(name);
            QVERIFY2(b->isEnabled(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        void type(const char* field, const QString& text)
        {
            QLineEdit* e = child<QLineEdit>(field);
            e->setFocus();
            QTest::keyClicks(e, text);
        }
        QString text(const char* name) { return child<QLineEdit>(name)->text(); }
        // Plain messages are answered with Ok unless the caller gives another answer.
        void expect(const MessageText& m, Answer answer = Answer::Ok)
        {
            prompter.expect(QString(), kolbrix::tr(m, Language::DK), answer);
        }
        // An empty verdict means the prompts matched the script; otherwise its text becomes the
        // failure message.
        void checkConversation()
        {
            QVERIFY2(prompter.verdict().isEmpty(), qPrintable(prompter.verdict()));
        }
    };

private Q_SLOTS:
    // "Importér" and "Importér varelager" start the import tool once the window can; "Slet
    // hele varelageret" asks twice and empties the list.
    void importStartsTheToolAndTheWholeStockCanBeDeleted()
    {
        Fixture f;
        // The import button is disabled until setStartImport supplies a hook. After that, both the
        // button and the menu action call it, hence 2.
        QVERIFY(!f.enabled("ImporterSB"));
        int started = 0;
        f.window->setStartImport([&] { ++started; });
        f.click("ImporterSB");
        f.child<QAction>("Importervarelager1")->trigger();
        QCOMPARE(started, 2);

        f.exec(QStringLiteral("INSERT INTO Varelager (Varenummer, Varebeskrivelse, StkPris) "
                              "VALUES ('1', 'Skrue', 2)"));
        // Reopening reloads the list so the row inserted by SQL appears.
        f.window->open();
        QCOMPARE(f.window->items().size(), std::size_t(1));
        f.expect(caption::LagerSletHeleSpm1, Answer::Yes);
        f.expect(caption::LagerSletHeleSpm2, Answer::Yes);
        f.prompter.expect(QString(),
                          kolbrix::tr(caption::LagerSletHeleFaerdig, Language::DK).arg(1));
        f.child<QAction>("Slethelevarelageret1")->trigger();
        QVERIFY(f.window->items().empty());
        QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Varelager")).toInt(), 0);
        f.checkConversation();
    }

    void derivesTheNetPriceAndPriceInclVatWhileTyping()
    {
        Fixture f;
        f.click("OpretSB");
        // Markup is typed before purchase so the net follows: 100 × 1.25 = 125, and 125 × 1.25 =
        // 156.25 incl. VAT.
        f.type("Nr2", QStringLiteral("25"));
        f.type("Nr1", QStringLiteral("100"));
        // The net price follows the purchase price as it is typed, not its first digit.
        QCOMPARE(f.text("StkPris"), QStringLiteral("125,00"));
        QCOMPARE(f.text("Nr3"), QStringLiteral("156,25"));
        // Typing the first price 80 fills the change: (100 − 80) / 80 = 25,00.
        f.type("Nr4", QStringLiteral("80"));
        QCOMPARE(f.text("Nr5"), QStringLiteral("25,00"));

        // A second comma and a stray minus are refused and the field keeps what it had.
        f.prompter.expect(QString(), QStringLiteral("For mange kommaer! "));
        f.type("Nr3", QStringLiteral(","));
        QCOMPARE(f.text("Nr3"), QStringLiteral("156,25"));
        f.expect(NotANumberTyped);
        f.type("Nr3", QStringLiteral("-"));
        QCOMPARE(f.text("Nr3"), QStringLiteral("156,25"));
        // A thousands separator on its way is kept unread; the whole number is read.
        f.child<QLineEdit>("Nr1")->clear();
        // The point is taken as a thousands separator: after "00" the field reads 1200, and the
        // net becomes 1200 × 1.25 = 1500,00.
        f.type("Nr1", QStringLiteral("1.2"));
        QCOMPARE(f.text("Nr1"), QStringLiteral("1.2"));
        f.type("Nr1", QStringLiteral("00"));
        QCOMPARE(f.text("Nr1"), QStringLiteral("1200"));
        QCOMPARE(f.text("StkPris"), QStringLiteral("1500,00"));
        f.child<QLineEdit>("Nr1")->clear();
        f.type("Nr1", QStringLiteral("100"));
        QCOMPARE(f.text("StkPris"), QStringLiteral("125,00"));
        QCOMPARE(f.text("Nr3"), QStringLiteral("156,25"));

        f.type("Varenummer", QStringLiteral("A-1"));
        f.type("Varebeskrivelse", QStringLiteral("Skruer"));
        f.expect(msg::StockSaveQuestion, Answer::Yes);
        f.click("GemSB");
        f.checkConversation();
        QVERIFY(!f.window->editing());
        QCOMPARE(f.value(QStringLiteral("SELECT StkPris FROM Varelager")).toDouble(), 125.0);
        QCOMPARE(f.value(QStringLiteral("SELECT Nr3 FROM Varelager")).toDouble(), 156.25);
        auto* grid = f.child<QTableView>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 1);
        // Grid column 2 is the net price and column 3 the price incl. VAT.
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("125,00"));
        QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("156,25"));
        // scripts/screenshot.sh takes the window with its item here.
        if (const QString shot = qEnvironmentVariable("KOLBRIX_SCREENSHOT_STOCK");
            !shot.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(f.window->grab().save(shot));
        }

        // Changing the markup of an item whose net price is filled changes neither price.
        f.click("RedigerSB");
        QLineEdit* markup = f.child<QLineEdit>("Nr2");
        markup->selectAll();
        f.type("Nr2", QStringLiteral("40"));
        QCOMPARE(f.text("StkPris"), QStringLiteral("125,00"));
        QCOMPARE(f.text("Nr3"), QStringLiteral("156,25"));
        f.checkConversation();
    }

    void refusesToSaveInOrder()
    {
        Fixture f;
        f.click("OpretSB");
        // The order matches saveItem: net price first, then description, then the question. No
        // keeps the window editing. Yes without a number fails, but the window stays editing and
        // keeps the typed text.
        f.expect(msg::StockNetPriceEmpty); // not the description as well
        f.click("GemSB");
        f.type("StkPris", QStringLiteral("10"));
        f.expect(msg::StockDescriptionEmpty);
        f.click("GemSB");
        f.type("Varebeskrivelse", QStringLiteral("Søm"));
        f.expect(msg::StockSaveQuestion, Answer::No);
        f.click("GemSB");
        QVERIFY(f.window->editing());
        f.expect(msg::StockSaveQuestion, Answer::Yes);
        f.expect(msg::StockSaveFailed); // no number
        f.click("GemSB");
        QVERIFY(f.window->editing());
        QCOMPARE(f.text("Varebeskrivelse"), QStringLiteral("Søm"));
        f.type("Varenummer", QStringLiteral("S-1"));
        f.expect(msg::StockSaveQuestion, Answer::Yes);
        f.click("GemSB");
        f.checkConversation();
        QVERIFY(!f.window->editing());
        QCOMPARE(f.value(QStringLiteral("SELECT Varenummer FROM Varelager")).toString(),
                 QStringLiteral("S-1"));
    }

    void followsTheStatesOfTheTable()
    {
        Fixture f;
        // Nr6 is bought, Nr7 the threshold and Nr8 in stock. Row 1 is at its threshold (5 against
        // 5) and row 2 above it (6 against 5).
        f.exec(QStringLiteral("INSERT INTO Varelager (Varenummer, Varebeskrivelse, StkPris, Nr6, "
                              "Nr7, Nr8) VALUES ('1', 'Søm', 2, 5, 5, 5), ('2', 'Skruer', 3, 5, "
                              "5, 6)"));
        f.window->open();
        auto* low = f.child<QLabel>("LavLabel");
        auto* add = f.child<QLineEdit>("TilfoejAntal");
        // Browsing and editing enable opposite sets of controls. The quantity field is visible
        // only while editing.
        auto browsing = [&](bool yes) {
            for (const char* name :
                 {"OpretSB", "RedigerSB", "SletSB", "ForrigeSB", "NaesteSB", "KartotekSB",
                  "MarkerAltSB", "UdfoerSB", "VisLeverandoerSB", "DBGrid1"})
                QVERIFY2(f.enabled(name) == yes, name);
            for (const char* name : {"GemSB", "AnnullerSB", "OpSB", "NedSB"})
                QVERIFY2(f.enabled(name) != yes, name);
            QVERIFY(add->isVisible() != yes);
        };
        browsing(true);
        QVERIFY(low->isVisible()); // threshold 5, in stock 5
        f.click("NaesteSB");
        QVERIFY(!low->isVisible()); // threshold 5, in stock 6

        f.click("ForrigeSB");
        f.click("RedigerSB");
        browsing(false);
        QVERIFY(!low->isVisible());
        // "Tilføj antal" with 10 on bought 5, in stock 5; then one more with the up button.
        f.type("TilfoejAntal", QStringLiteral("10"));
        // Return adds 10 to both bought and in stock (5 becomes 15) and clears the field. OpSB
        // then adds 1 to in stock.
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(f.text("Nr6"), QStringLiteral("15"));
        QCOMPARE(f.text("Nr8"), QStringLiteral("15"));
        QCOMPARE(add->text(), QString());
        f.click("OpSB");
        QCOMPARE(f.text("Nr8"), QStringLiteral("16"));

        // Yes to the cancel question discards the edit and reloads the stored values, so stock is
        // 5 again and the low label returns.
        f.expect(msg::StockCancelQuestion, Answer::Yes);
        f.click("AnnullerSB");
        browsing(true);
        QCOMPARE(f.text("Nr8"), QStringLiteral("5")); // nothing was stored
        QVERIFY(low->isVisible());

        // Automatic stock control is the check of the menu and B1 of FlagVarer.
        auto* autoStock =
            f.window->findChild<QAction*>(QStringLiteral("Brugautomatisklagerstyring1"));
        QVERIFY(!autoStock->isChecked());
        autoStock->trigger();
        QVERIFY(automaticStockControl(f.set->connection()));
        f.checkConversation();
    }

    void changesThePurchasePriceOfTheMarkedItems()
    {
        Fixture f;
        // Item '1' has purchase 100 and no net, '2' has 40/50 and '3' has 10/20. The grid lists
        // them by number, so rows 0 and 2 are items '1' and '3'.
        f.exec(QStringLiteral("INSERT INTO Varelager (Varenummer, Varebeskrivelse, Nr1, StkPris) "
                              "VALUES ('1', 'Søm', 100, NULL), ('2', 'Skruer', 40, 50), "
                              "('3', 'Bolte', 10, 20)"));
        f.window->open();
        auto* grid = f.child<QTableView>("DBGrid1");
        grid->selectionModel()->select(grid->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->select(grid->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.type("ProcentEdit", QStringLiteral("10"));
        f.expect(msg::StockBulkPriceQuestion, Answer::Yes);
        f.click("UdfoerSB");
        f.checkConversation();
        auto nr1 = [&](const char* number) {
            return f
                .value(QStringLiteral("SELECT Nr1 FROM Varelager WHERE Varenummer = '%1'")
                           .arg(QString::fromLatin1(number)))
                .toDouble();
        };
        // +10 % gives 110 and 11. The unselected item '2' keeps 40.
        QCOMPARE(nr1("1"), 110.0);
        QCOMPARE(nr1("2"), 40.0);
        QCOMPARE(nr1("3"), 11.0);
        // An empty net price was filled from the new purchase price; its price incl. VAT shows.
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("110,00"));
        // The empty markup counts as 0, so the net is 110 and incl. VAT 110 × 1.25 = 137,50.
        QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("137,50"));
    }
};

QTEST_MAIN(StockWindowTest)
#include "StockWindowTest.moc"
