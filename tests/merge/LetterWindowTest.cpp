#include "merge/LetterWindow.h"

#include "core/Session.h"
#include "merge/OfficeMerge.h"
#include "merge/OfficeOutput.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::merge;
using namespace kolbrix::testing;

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
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
            // Only this test's accounts.
            store::Sql(set->connection(), QStringLiteral("DELETE FROM Kartotek WHERE Original = 1 "
                                                         "AND ID <> 1"))
                .exec();
            account(100001, "Hansen ApS", "Debitor", "Algade 1", "hansen@example.dk");
            account(80001, "Grossisten", "Kreditor", "Havnen 4", "");
            account(5, "Privat", "Andet", "Vej 9", "");
            window = std::make_unique<LetterWindow>(*set, session, prompter);
            window->open();
            window->show();
        }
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
        template <class T> T* child(const char* name)
        {
            return window->findChild<T*>(QString::fromLatin1(name));
        }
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
        f.prompter.expect(QStringLiteral("Mangler felt"),
                          QStringLiteral("Hvem skal brevet sendes til ?"));
        f.click("Gem");
        QCOMPARE(f.window->state(), LetterWindow::State::Insert);
        QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Brev")).toInt(), 0);
        f.click("Annuler");

        f.writeLetter(1, QStringLiteral("Rykker"), QStringLiteral("Betal venligst."));
        QVERIFY2(f.prompter.problems.isEmpty(), qPrintable(f.prompter.problems.join(u'\n')));
        QCOMPARE(f.window->state(), LetterWindow::State::Browse);
        QCOMPARE(f.value(QStringLiteral("SELECT Adressehoved FROM Brev")).toString(),
                 QStringLiteral("Algade 1"));
        QCOMPARE(f.value(QStringLiteral("SELECT Kontonummer FROM Brev")).toLongLong(), 100001);

        // The account moves; the saved letter keeps the address it was written to.
        store::Sql(f.set->connection(),
                   QStringLiteral("UPDATE Kartotek SET Adressehoved = 'Nyvej 2' WHERE "
                                  "KontonummerN = 100001"))
            .exec();
        f.window->open();
        QCOMPARE(f.value(QStringLiteral("SELECT Adressehoved FROM Brev")).toString(),
                 QStringLiteral("Algade 1"));
    }

    void bodyKindIsRememberedAndTheLetterIsMergedAndMailed()
    {
        Fixture f;
        f.child<QRadioButton>("Billedeformat")->click();
        {
            LetterWindow again(*f.set, f.session, f.prompter);
            again.open();
            QVERIFY(again.findChild<QRadioButton*>(QStringLiteral("Billedeformat"))->isChecked());
        }
        f.writeLetter(1, QStringLiteral("Tilbud"), QStringLiteral("Første linje\nAnden linje"));

        QString opened;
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
        QVERIFY(content.contains(QStringLiteral("Første linje<text:line-break/>Anden linje")));

        QStringList mail;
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
};

QTEST_MAIN(LetterWindowTest)
#include "LetterWindowTest.moc"
