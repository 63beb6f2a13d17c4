/*
 * Exercises the letter window through its widgets, found by object name: saving letters,
 * remembering the body kind, merging into an office document, mailing, standard texts, printing
 * and PDF output. Each test builds a Fixture, which starts an active set on a temporary install,
 * deletes the original accounts except ID 1, inserts three of its own, then opens and shows the
 * window. Prompts go to a RecordingPrompter, and the expected answers are registered with expect
 * before the click that asks. Opening files, mailing and printing are redirected through
 * setOpener, setMailer and setPageOutput, so the produced files and pages can be inspected.
 */
#include "merge/LetterWindow.h"

#include "core/MessageCatalog.h"
#include "core/Session.h"
#include "merge/OfficeMerge.h"
#include "merge/OfficeOutput.h"
#include "printing/PageLayout.h"
#include "printing/PageOutput.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::merge;
using namespace kolbrix::testing;

namespace
{
// Keeps what would have gone to the printer.
struct PrintRecorder : printing::PageOutput {
    // Appends the pages of every print call to the caller's vector, which must outlive the
    // recorder, and reports success to the window.
    std::vector<printing::Page>* printed;
    explicit PrintRecorder(std::vector<printing::Page>* sink) : printed(sink) {}
    bool print(QWidget*, const std::vector<printing::Page>& pages, const QString&, bool) override
    {
        printed->insert(printed->end(), pages.begin(), pages.end());
        return true;
    }
};
} // namespace

class LetterWindowTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        Session session;
        std::unique_ptr<store::ActiveSet> set;
        std::unique_ptr<LetterWindow> window;

        Fixture()
        {
            // The set must be started before the SQL below runs, and the accounts must exist
            // before the window is created and opened.
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
            // Only this test's accounts.
            store::Sql(set->connection(), QStringLiteral("DELETE FROM Kartotek WHERE Original = 1 "
                                                         "AND ID <> 1"))
                .exec();
            // One customer, one supplier and one account with status Andet. The addressee list
            // must leave out the Andet account.
            account(100001, "Hansen ApS", "Debitor", "Algade 1", "hansen@example.dk");
            account(80001, "Grossisten", "Kreditor", "Havnen 4", "");
            account(5, "Privat", "Andet", "Vej 9", "");
            window = std::make_unique<LetterWindow>(*set, session, prompter);
            window->open();
            window->show();
        }
        // Inserts an original Kartotek row. The same name goes into both the account and company
        // name, with a fixed postcode, city and att.
        void account(qint64 nr, const char* name, const char* status, const char* address,
                     const char* email)
        {
            store::Sql(set->connection(),
                       QStringLiteral("INSERT INTO Kartotek (Original, KontonummerN, Kontonavn, "
                                      "Firmanavn, Dkstatus, Adressehoved, "
                                      "Postnummerhovedadresse, Byhovedadresse, Att, Email) VALUES "
                                      "(1, :nr, :name, :name, :status, :adr, '8000', 'Aarhus', "
                                      "'Jens', :email)"))
                .bind(QStringLiteral(":nr"), nr)
                .bind(QStringLiteral(":name"), QString::fromUtf8(name))
                .bind(QStringLiteral(":status"), QString::fromUtf8(status))
                .bind(QStringLiteral(":adr"), QString::fromUtf8(address))
                .bind(QStringLiteral(":email"), QString::fromUtf8(email))
                .exec();
        }
        QVariant value(const QString& sql) { return store::Sql(set->connection(), sql).scalar(); }
        template <class T> T* child(const char* name) { return named<T>(window.get(), name); }
        // Fails the test if the button is missing or disabled. QVERIFY2 returns only from this
        // helper, so the calling test carries on.
        void click(const char* name)
        {
            QPushButton* b = child<QPushButton>(name);
            QVERIFY2(b && b->isEnabled(), name);
            b->click();
        }
        // A new letter to the account at `index` of the addressee list, saved.
        void writeLetter(int index, const QString& subject, const QString& body)
        {
            click("opretny");
            child<QComboBox>("DBLookupComboBox1")->setCurrentIndex(index);
            child<QLineEdit>("Emne")->setText(subject);
            child<QPlainTextEdit>("Kreditnotatekst")->setPlainText(body);
            prompter.expect(QStringLiteral("Gem"),
                            QStringLiteral("Skal de nye oplysninger gemmes ?"), Answer::Yes);
            click("Gem");
        }
    };

private Q_SLOTS:
    void savingNeedsAnAddresseeAndKeepsTheAddressOfThatTime()
    {
        Fixture f;
        auto* to = f.child<QComboBox>("DBLookupComboBox1");
        QCOMPARE(to->count(), 2); // customers and suppliers only
        QCOMPARE(to->itemText(0), QStringLiteral("80001  Grossisten"));

        f.click("opretny");
        // Saving without an addressee raises the missing-field prompt, and the window stays in
        // Insert with no letter stored.
        f.prompter.expect(QStringLiteral("Mangler felt"),
                          QStringLiteral("Hvem skal brevet sendes til ?"));
        f.click("Gem");
        QCOMPARE(f.window->state(), LetterWindow::State::Insert);
        QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Brev")).toInt(), 0);
        // Annuler abandons the unsaved letter before a real one is written.
        f.click("Annuler");

        f.writeLetter(1, QStringLiteral("Rykker"), QStringLiteral("Betal venligst."));
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        QCOMPARE(f.window->state(), LetterWindow::State::Browse);
        // The letter stores its own copy of the addressee's address at the time it is saved.
        QCOMPARE(f.value(QStringLiteral("SELECT Adressehoved FROM Brev")).toString(),
                 QStringLiteral("Algade 1"));
        QCOMPARE(f.value(QStringLiteral("SELECT Kontonummer FROM Brev")).toLongLong(), 100001);

        // The account moves; the saved letter keeps the address it was written to.
        store::Sql(f.set->connection(),
                   QStringLiteral("UPDATE Kartotek SET Adressehoved = 'Nyvej 2' WHERE "
                                  "KontonummerN = 100001"))
            .exec();
        // After reopening, the letter row still holds the old address even though the account has
        // moved.
        f.window->open();
        QCOMPARE(f.value(QStringLiteral("SELECT Adressehoved FROM Brev")).toString(),
                 QStringLiteral("Algade 1"));
    }

    void bodyKindIsRememberedAndTheLetterIsMergedAndMailed()
    {
        Fixture f;
        // A second window on the same set and session shows the choice checked, so the body kind
        // is stored and not just held in the widget.
        f.child<QRadioButton>("Billedeformat")->click();
        {
            LetterWindow again(*f.set, f.session, f.prompter);
            again.open();
            QVERIFY(again.findChild<QRadioButton*>(QStringLiteral("Billedeformat"))->isChecked());
        }
        f.writeLetter(1, QStringLiteral("Tilbud"), QStringLiteral("Første linje\nAnden linje"));

        QString opened;
        // The opener records the merged file's path instead of opening it, and returns true to
        // report success.
        f.window->setOpener([&](const QString& path) {
            opened = path;
            return true;
        });
        f.click("Word_Open");
        QVERIFY(QFile::exists(opened));
        QVERIFY(opened.endsWith(QStringLiteral(".odt"))); // no office choice: OpenDocument
        const Package pkg = Package::readFile(opened);
        QVERIFY(placeholdersIn(pkg, OfficeFormat::Odt).isEmpty());
        const QString content = QString::fromUtf8(*pkg.find(QStringLiteral("content.xml")));
        QVERIFY(content.contains(QStringLiteral("Hansen ApS")));
        // A newline in the plain body becomes an ODF line break within the text.
        QVERIFY(content.contains(QStringLiteral("Første linje<text:line-break/>Anden linje")));

        QStringList mail;
        // The mailer receives the address, the subject and the file to attach, and returns true to
        // report success.
        f.window->setMailer([&](const QString& a, const QString& s, const QString& file) {
            mail = {a, s, file};
            return true;
        });
        f.click("SendEmailSB");
        QCOMPARE(mail.value(0), QStringLiteral("hansen@example.dk"));
        QCOMPARE(mail.value(1), QStringLiteral("Tilbud"));
        QVERIFY(QFile::exists(mail.value(2)));
        QVERIFY(mail.value(2) != opened); // a new file, the first one kept
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
    }

    // "Gem som PDF" and "Udskriv" lay the letter out on the program's own pages, without an
    // office program: the addressee, the date and the text over as many pages as it needs;
    // each PDF is a new file.
    // A standard text written, saved and put into the letter being written, in whichever
    // body is shown; deleted after the question, it leaves the list.
    void standardTextsAreKeptAndGoIntoTheLetter_data()
    {
        // Runs once per body kind. The rich body is a QTextEdit and the plain one a
        // QPlainTextEdit, so each is read through its own type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("body");
        QTest::newRow("rich body") << "BlandetTekstFormat"
                                   << "Brevtekst";
        QTest::newRow("plain body") << "Billedeformat"
                                    << "Kreditnotatekst";
    }
    void standardTextsAreKeptAndGoIntoTheLetter()
    {
        QFETCH(QString, kind);
        QFETCH(QString, body);
        Fixture f;
        f.child<QRadioButton>(kind.toLatin1().constData())->click();
        auto* panel = f.child<QGroupBox>("StdTxtPanel");
        // The standard-text panel is hidden while no letter is being written.
        QVERIFY(panel->isHidden());
        f.click("opretny");
        QVERIFY(!panel->isHidden());
        // OpretNytxtSB starts a new standard text, and GemTxtSB saves it and selects it in the
        // list.
        f.click("OpretNytxtSB");
        f.child<QLineEdit>("Alpha1")->setText(QStringLiteral("Hilsen"));
        f.child<QTextEdit>("StdTxt1")->setPlainText(QStringLiteral("Med venlig hilsen"));
        f.click("GemTxtSB");
        auto* list = f.child<QComboBox>("StdTxtListe");
        QCOMPARE(list->currentText(), QStringLiteral("Hilsen"));
        QCOMPARE(
            f.value(QStringLiteral("SELECT count(*) FROM StdTxt WHERE Alpha1 = 'Hilsen'")).toInt(),
            1);

        // IndSaetTxtSB inserts the selected text into whichever body is shown.
        f.click("IndSaetTxtSB");
        const QByteArray bodyName = body.toLatin1();
        const QString written = body == u"Brevtekst"
                                    ? f.child<QTextEdit>(bodyName.constData())->toPlainText()
                                    : f.child<QPlainTextEdit>(bodyName.constData())->toPlainText();
        QVERIFY2(written.contains(QStringLiteral("Med venlig hilsen")), qPrintable(written));

        // Deleting asks the catalogue's grid-delete question with an empty title, and the prompter
        // answers Ok.
        f.prompter.expect(QString(), kolbrix::tr(msg::GridDeleteQuestion, Language::DK),
                          Answer::Ok);
        f.click("SletTxtSB");
        QCOMPARE(list->findText(QStringLiteral("Hilsen")), -1);
        QCOMPARE(
            f.value(QStringLiteral("SELECT count(*) FROM StdTxt WHERE Alpha1 = 'Hilsen'")).toInt(),
            0);
        // Annuler hides the panel again.
        f.click("Annuler");
        QVERIFY(panel->isHidden());
        QVERIFY2(f.prompter.verdict().isEmpty(), qPrintable(f.prompter.verdict()));
    }

    void letterPrintsAndBecomesAPdfWithoutAnOfficeProgram()
    {
        Fixture f;
        f.child<QRadioButton>("Billedeformat")->click(); // the plain body
        QStringList body;
        // 120 lines force at least two pages, which the size check below relies on.
        for (int i = 1; i <= 120; ++i)
            body << QStringLiteral("Linje %1 af brevet om kaffeleverancen.").arg(i);
        f.writeLetter(1, QStringLiteral("Levering"), body.join(u'\n'));

        std::vector<printing::Page> printed;
        // setPageOutput replaces the printer with the recorder, so the laid-out pages land in
        // printed.
        f.window->setPageOutput(std::make_unique<PrintRecorder>(&printed));
        f.click("UdskrivBrevSB");
        QVERIFY(printed.size() >= 2);
        const QString first = printed.front().text();
        QVERIFY2(first.contains(QStringLiteral("Hansen ApS")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Linje 1 af brevet")));
        QVERIFY(printed.back().text().contains(QStringLiteral("Linje 120 af brevet")));
        // The last page carries the footer Side n af n, where n is the number of pages printed.
        QVERIFY(
            printed.back().text().contains(QStringLiteral("Side %1 af %1").arg(printed.size())));

        QStringList opened;
        f.window->setOpener([&](const QString& path) {
            opened << path;
            return true;
        });
        // Two PDFs of the same letter get different paths, and each file begins with the %PDF-
        // header.
        f.click("UdskrivKreditNotaSpeedButton1");
        f.click("UdskrivKreditNotaSpeedButton1");
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[0] != opened[1]);
        for (const QString& path : opened) {
            QVERIFY(path.endsWith(QStringLiteral(".pdf")));
            QFile pdf(path);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
        }
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
    }
};

QTEST_MAIN(LetterWindowTest)
#include "LetterWindowTest.moc"
