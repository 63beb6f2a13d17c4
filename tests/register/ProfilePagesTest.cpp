/*
 * Qt Test GUI tests for the company profile page, the phone book page and the main window's way to
 * them, each on a new standard set from SetFixture. The RecordingPrompter is told each expected
 * message and answer before the click that should raise it, and every test needs an empty verdict
 * afterwards. Fields and buttons are found by object name, typed into with real key events, and
 * the results are then read back from the set's tables.
 */
#include "register/ProfilePages.h"
#include "register/RegisterPages.h"
#include "shell/MainWindow.h"
#include "store/ActiveSet.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::reg;
using namespace kolbrix::store;
using namespace kolbrix::testing;

// A fresh standard set and the installation around it.
struct SetFixture {
    // Members are built in declaration order, so the installation and the prompter exist before
    // the constructor hands them to the ActiveSet.
    TempInstall install;
    RecordingPrompter prompter;
    Session session;
    std::unique_ptr<ActiveSet> set;

    SetFixture()
    {
        set = std::make_unique<ActiveSet>(install.paths, prompter, Language::DK);
        set->start(false);
    }
    // Runs a query on the set's own connection and returns the first value of its result.
    QVariant scalar(const QString& sql) { return Sql(set->connection(), sql).scalar(); }
};

// Selecting all and pressing Backspace clears the field first, so the typed text replaces any
// earlier value. If the field is missing, QVERIFY2 fails the test and leaves this helper, and the
// calling test carries on.
static void typeInto(QWidget* page, const char* name, const QString& text)
{
    auto* e = page->findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(e, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Returns null when no button has that name.
static QPushButton* button(QWidget* page, const char* name)
{
    return page->findChild<QPushButton*>(QString::fromLatin1(name));
}

class ProfilePagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before any profile exists the edit button reads Opret, and the save button and the
    // last-invoice-number field stay disabled until it is clicked.
    void profileIsCreatedThenEdited()
    {
        SetFixture f;
        CompanyProfilePage page(*f.set, f.session, f.prompter, [](int) {});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy captions(&page, &CompanyProfilePage::captionChanged);
        QSignalSpy status(&page, &CompanyProfilePage::statusMessage);
        QCOMPARE(button(&page, "FirmaRedigerSB")->text(), QStringLiteral("Opret"));
        QVERIFY(!button(&page, "FirmaGemSB")->isEnabled());
        QVERIFY(!page.findChild<QLineEdit*>(QStringLiteral("DBEditSidsteSalgsFakNr"))->isEnabled());
        QTest::mouseClick(button(&page, "FirmaRedigerSB"), Qt::LeftButton);
        QVERIFY(page.findChild<QLineEdit*>(QStringLiteral("DBEditSidsteSalgsFakNr"))->isEnabled());
        typeInto(&page, "DBEdit36", QStringLiteral("Min Butik"));
        // A comma in the creditor number empties it after the message.
        auto* creditor = page.findChild<QLineEdit*>(QStringLiteral("OCRnrDBEdit66"));
        // The message must be expected before the keys are typed, since the comma raises it at
        // once.
        f.prompter.expect(QString(), QStringLiteral("Her kan kun bruges tal!"));
        QTest::keyClicks(creditor, QStringLiteral("12,"));
        QCOMPARE(creditor->text(), QString());
        // Erasing the field reminds of the 0.
        QTest::keyClicks(creditor, QStringLiteral("9"));
        f.prompter.expect(QString(),
                          QStringLiteral("Brug tallet 0, hvis kreditornummer ikke ønskes!"));
        QTest::keyClick(creditor, Qt::Key_Backspace);
        QTest::keyClicks(creditor, QStringLiteral("47114711"));
        QCOMPARE(f.prompter.verdict(), QString());
        f.prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"),
                          Answer::Yes);
        // Saving after Yes switches the button to Redigér and stores the company name in Firma and
        // the creditor number in B10 of Udskrift.
        QTest::mouseClick(button(&page, "FirmaGemSB"), Qt::LeftButton);
        QCOMPARE(f.prompter.verdict(), QString());
        QCOMPARE(button(&page, "FirmaRedigerSB")->text(), QStringLiteral("Redigér"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT Firmanavn FROM Firma")).toString(),
                 QStringLiteral("Min Butik"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT min(B10) FROM Udskrift")).toDouble(), 47114711.0);
        // The save emits one caption with the company name and the data folder, and one status
        // message starting with the save time text.
        QCOMPARE(captions.size(), 1);
        QCOMPARE(captions.first().first().toString(),
                 QStringLiteral("   Kolbrix - Moradel.   Min Butik.   ") + f.set->dataFolder());
        QCOMPARE(status.size(), 1);
        QVERIFY(status.first().first().toString().startsWith(QStringLiteral("Sidst gemt d. ")));
        QVERIFY(!page.findChild<QLineEdit*>(QStringLiteral("DBEditSidsteSalgsFakNr"))->isEnabled());
    }

    // With no rows the edit button is disabled. A surname alone is refused with a message and the
    // save button stays enabled; once a first name is added the row saves and the lookup shows
    // "Lise Jensen".
    void phoneRowNeedsAName()
    {
        SetFixture f;
        PhoneBookPage page(*f.set, f.session, f.prompter, [](int) {});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!button(&page, "TelefonRedigerSB")->isEnabled());
        QTest::mouseClick(button(&page, "TelefonOpretSB"), Qt::LeftButton);
        typeInto(&page, "DBEditEfternavn", QStringLiteral("Jensen"));
        f.prompter.expect(
            QString(),
            QStringLiteral(
                "Der kan IKKE gemmes nogen poster, hvis der ikke er noget tilhørende navn !"));
        QTest::mouseClick(button(&page, "TelefonGemSB"), Qt::LeftButton);
        QVERIFY(button(&page, "TelefonGemSB")->isEnabled());
        typeInto(&page, "DBEditFornavn", QStringLiteral("Lise"));
        f.prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        QTest::mouseClick(button(&page, "TelefonGemSB"), Qt::LeftButton);
        QCOMPARE(f.prompter.verdict(), QString());
        QCOMPARE(f.scalar(QStringLiteral("SELECT Fornavn FROM Telefon")).toString(),
                 QStringLiteral("Lise"));
        QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox2"))->currentText(),
                 QStringLiteral("Lise Jensen"));
        QVERIFY(button(&page, "TelefonRedigerSB")->isEnabled());
    }

    // The row is deleted through SQL between editing and saving. After the Yes answer the page
    // reports the deletion, keeps both typed fields and the save button enabled, and writes
    // nothing back, so the table stays empty.
    void aContactDeletedElsewhereKeepsWhatWasTyped()
    {
        SetFixture f;
        PhoneBookPage page(*f.set, f.session, f.prompter, [](int) {});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(button(&page, "TelefonOpretSB"), Qt::LeftButton);
        typeInto(&page, "DBEditFirma", QStringLiteral("Kontakt"));
        f.prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"),
                          Answer::Yes);
        QTest::mouseClick(button(&page, "TelefonGemSB"), Qt::LeftButton);
        QTest::mouseClick(button(&page, "TelefonRedigerSB"), Qt::LeftButton);
        typeInto(&page, "DBEditTlfmobil", QStringLiteral("20 20 20 20"));
        // Another workstation deletes the contact meanwhile.
        Sql(f.set->connection(), QStringLiteral("DELETE FROM Telefon")).exec();
        f.prompter.expect(QString(), QStringLiteral("Skal ændringerne til Telefonlisten gemmes ?"),
                          Answer::Yes);
        f.prompter.expect(QString(), QStringLiteral("Posten er slettet fra en anden arbejdsplads, "
                                                    "så intet er gemt. Det indtastede står "
                                                    "stadig i felterne."));
        QTest::mouseClick(button(&page, "TelefonGemSB"), Qt::LeftButton);
        QCOMPARE(f.prompter.verdict(), QString());
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("DBEditTlfmobil"))->text(),
                 QStringLiteral("20 20 20 20"));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("DBEditFirma"))->text(),
                 QStringLiteral("Kontakt"));
        QVERIFY(button(&page, "TelefonGemSB")->isEnabled());
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM Telefon")).toInt(), 0);
    }

    // Without a profile the main window opens on the profile tab with a status hint, and Label76
    // shows only "Firma:   "; after the save it carries the company name.
    void theFirstStartOpensTheProfileAndFirmaFollowsTheSave()
    {
        SetFixture f;
        MainWindow window(*f.set, f.session, f.prompter);
        installRegister(window, *f.set, f.session, f.prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QWidget* page = tabs->currentWidget();
        QCOMPARE(page->objectName(), QStringLiteral("TabShFirma"));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Der er endnu ingen firmaprofil. Udfyld firmaets navn og "
                                "oplysninger her og gem dem: de bruges på fakturaer og "
                                "udskrifter."));
        auto* firma = window.findChild<QLabel*>(QStringLiteral("Label76"));
        QCOMPARE(firma->text(), QStringLiteral("Firma:   "));

        QTest::mouseClick(button(page, "FirmaRedigerSB"), Qt::LeftButton);
        typeInto(page, "DBEdit36", QStringLiteral("Min Butik"));
        f.prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"),
                          Answer::Yes);
        QTest::mouseClick(button(page, "FirmaGemSB"), Qt::LeftButton);
        QCOMPARE(f.prompter.verdict(), QString());
        QCOMPARE(firma->text(), QStringLiteral("Firma:   Min Butik"));

        // Once there is a profile, the main window opens on the register.
        MainWindow again(*f.set, f.session, f.prompter);
        installRegister(again, *f.set, f.session, f.prompter);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.findChild<QTabWidget*>(QStringLiteral("PageControl1"))
                     ->currentWidget()
                     ->objectName(),
                 QStringLiteral("TabShKunde1"));
        // Both windows are ended without the closing question, so no unexpected prompt is raised.
        again.endWithoutQuestion();
        window.endWithoutQuestion();
    }

    // The window is never shown here; the clicks alone move the tab control to the profile, back
    // to the customer tab and then to the phone book.
    void mainWindowLeadsToTheProfileAndThePhoneBook()
    {
        SetFixture f;
        MainWindow window(*f.set, f.session, f.prompter);
        installRegister(window, *f.set, f.session, f.prompter);
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* profile = window.findChild<QToolButton*>(QStringLiteral("FirmaProfilTB"));
        QVERIFY(profile->isEnabled());
        profile->click();
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabShFirma"));
        button(tabs->currentWidget(), "KartotekfirmaSB")->click();
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabShKunde1"));
        auto* phone = window.findChild<QPushButton*>(QStringLiteral("TelefonSB"));
        QVERIFY(phone->isEnabled());
        phone->click();
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabShTelefon"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp file.
QTEST_MAIN(ProfilePagesTest)
#include "ProfilePagesTest.moc"
