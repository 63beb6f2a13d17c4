/*
 * Drives the start window and the splash window through Qt Test, with a recording prompter
 * standing in for message and input boxes, so each test can check the exact warnings, signals and
 * labels that a code entry produces. Every test builds a fresh Install in a temporary folder. The
 * stored code, wrong-code count and dates are therefore empty unless the test writes them before
 * the window is made. Entries are typed into the Edit3 line edit and confirmed with Return or the
 * Start button. The recorded messages and the accepted and endProgram signals are then counted.
 */
#include "shell/start/StartWindow.h"
#include "core/Prompter.h"
#include "shell/start/SplashWindow.h"
#include "shell/start/StartCode.h"
#include "store/Initialisation.h"
#include "store/Paths.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <memory>
#include <optional>

using namespace kolbrix;
using namespace kolbrix::start;

namespace
{

// Keeps every message the window causes, and answers input boxes from a script.
class RecordingPrompter : public Prompter
{
public:
    // One recorded call to ask, kept in call order so a test can compare the n-th message shown
    // with the n-th entry.
    struct Shown {
        QString caption;
        QString text;
        MessageIcon icon;
        Buttons buttons;
    };

    Answer ask(const QString& caption, const QString& text, MessageIcon icon,
               Buttons buttons) override
    {
        shown.push_back({caption, text, icon, buttons});
        // Answers Cancel only when the caller offered just a Cancel button, and Ok in every other
        // case, so the window's flow never sees a No or Yes from this prompter.
        return buttons == Buttons::Cancel ? Answer::Cancel : Answer::Ok;
    }
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString&) override
    {
        // Caption and prompt are joined with '|' so that one string-list comparison checks both,
        // as changeCodeButtonAsksAndCanEndTheProgram does.
        prompts.push_back(caption + u'|' + prompt);
        // Running out of scripted replies acts as if the user cancelled, so a test that scripts
        // too few replies ends the dialog instead of waiting.
        if (replies.isEmpty())
            return std::nullopt;
        const QString r = replies.takeFirst();
        // Only a null QString cancels; an empty but non-null string is returned as an empty
        // answer.
        if (r.isNull())
            return std::nullopt;
        return r;
    }

    std::vector<Shown> shown;
    QStringList prompts;
    QStringList replies; // a null string cancels the box
};

// The expected window title in every language, and the caption of both the wrong-code and end
// messages.
const QString kTitle = QStringLiteral("Kolbrix - Moradel");
const QString kWrong = QStringLiteral("Forkert kode. Indtastningen er registeret !");
// Shown with an error icon on a fourth wrong code, or when a code change is tried with three wrong
// codes already stored.
const QString kEnd = QStringLiteral("Der er indtastet mindst 3 forkerte koder ! Programmet "
                                    "afsluttes. Kontakt Ternvik eller indtast den rigtige kode !");

// Members are built in declaration order, so the temporary directory exists before paths is built
// from its path, and ini exists before code is given it.
struct Install {
    Install()
    {
        paths.makeFolders();
        // Folders must exist before the initialisation store is opened in them; StartCode is
        // handed that store, so values a test writes through ini are the ones the window sees.
        ini = store::Initialisation::open(paths);
        code = std::make_unique<StartCode>(*ini, Language::DK);
    }
    QTemporaryDir dir;
    store::Paths paths{dir.path() + QStringLiteral("/Kolbrix")};
    std::unique_ptr<store::Initialisation> ini;
    std::unique_ptr<StartCode> code;
};

// Widgets are found by object name, so these tests depend on the window keeping names such as
// Label7, Label14, Edit3 and Startknap.
QLabel* labelOf(QWidget& w, const char* name)
{
    return w.findChild<QLabel*>(QString::fromLatin1(name));
}

void typeAndEnter(StartWindow& w, const QString& text)
{
    auto* edit = w.findChild<QLineEdit*>(QStringLiteral("Edit3"));
    QVERIFY(edit);
    // keyClicks sends one key event per character, then Return submits the entry as a user would.
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class StartWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each wrong entry shows one warning, clears the edit and raises the visible count, e.g. after
    // the second wrong entry Label14 reads "2 gang(e)"; the right code then emits accepted once
    // and resets wrongCount to 0.
    void threeWrongCodesWarnThenTheRightOneStarts()
    {
        Install in;
        in.code->setCode(QStringLiteral("hemlig"));
        // Boolean2 set to 0 comes back as the accepted signal's argument, which the test expects
        // as false.
        in.ini->setValue(QStringLiteral("Boolean2"), 0);
        RecordingPrompter prompter;
        StartWindow w(*in.code, prompter, Language::DK);
        QSignalSpy accepted(&w, &StartWindow::accepted);
        QSignalSpy ended(&w, &StartWindow::endProgram);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("Edit3"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);

        for (int n = 1; n <= 3; ++n) {
            typeAndEnter(w, QStringLiteral("forkert"));
            QCOMPARE(int(prompter.shown.size()), n);
            const auto& m = prompter.shown.back();
            QCOMPARE(m.caption, kTitle);
            QCOMPARE(m.text, kWrong);
            QCOMPARE(m.icon, MessageIcon::Warning);
            QCOMPARE(m.buttons, Buttons::Cancel);
            QCOMPARE(edit->text(), QString());
            QVERIFY(w.isVisible());
            QVERIFY(labelOf(w, "Label14")->isVisible());
            QCOMPARE(labelOf(w, "Label14")->text(),
                     QString::number(n) + QStringLiteral(" gang(e)"));
            // The last-use label stays hidden while the wrong-code notice is shown.
            QVERIFY(!labelOf(w, "Label7")->isVisible());
        }
        QCOMPARE(accepted.count(), 0);

        typeAndEnter(w, QStringLiteral("hemlig"));
        // Still three messages: the right code adds none.
        QCOMPARE(prompter.shown.size(), size_t(3));
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.at(0).at(0).toBool(), false); // Brutto, from Boolean2
        QCOMPARE(ended.count(), 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(in.code->lastUse().wrongCount, 0);
    }

    // Entries one to three warn; the fourth shows kEnd with an error icon, emits endProgram and
    // hides the window, and accepted is never emitted.
    void fourthWrongCodeEndsTheProgram()
    {
        Install in;
        in.code->setCode(QStringLiteral("hemlig"));
        RecordingPrompter prompter;
        StartWindow w(*in.code, prompter, Language::DK);
        QSignalSpy accepted(&w, &StartWindow::accepted);
        QSignalSpy ended(&w, &StartWindow::endProgram);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        for (int n = 1; n <= 4; ++n)
            typeAndEnter(w, QStringLiteral("x"));
        QCOMPARE(prompter.shown.size(), size_t(4));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(prompter.shown[i].text, kWrong);
        QCOMPARE(prompter.shown[3].caption, kTitle);
        QCOMPARE(prompter.shown[3].text, kEnd);
        QCOMPARE(prompter.shown[3].icon, MessageIcon::Error);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(!w.isVisible());
    }

    // With no code stored, clicking the default Start button on an empty edit accepts at once with
    // true and shows no message.
    void startButtonChecksTheEntry()
    {
        Install in; // no code: an empty entry starts
        RecordingPrompter prompter;
        StartWindow w(*in.code, prompter, Language::DK);
        QSignalSpy accepted(&w, &StartWindow::accepted);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* start = w.findChild<QPushButton*>(QStringLiteral("Startknap"));
        QVERIFY(start);
        QCOMPARE(start->text(), QStringLiteral("Start"));
        QVERIFY(start->isDefault());
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.at(0).at(0).toBool(), true);
        QVERIFY(prompter.shown.empty());
    }

    // Rows cover no stored wrong codes, where only the last-use labels show, and one or three,
    // where the wrong-code labels show with the count text.
    void notice_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("wrongNotice");
        QTest::addColumn<QString>("countText");
        QTest::newRow("no wrong codes") << 0 << false << QString();
        QTest::newRow("one") << 1 << true << QStringLiteral("1 gang(e)");
        QTest::newRow("three") << 3 << true << QStringLiteral("3 gang(e)");
    }
    void notice()
    {
        QFETCH(int, count);
        QFETCH(bool, wrongNotice);
        QFETCH(QString, countText);
        Install in;
        in.ini->setValue(QStringLiteral("SidsteRigtigeKodeDato"),
                         QStringLiteral("01.02.2024 10:00:00"));
        in.ini->setValue(QStringLiteral("SidsteForkerteKodeDato"),
                         QStringLiteral("03.02.2024 11:30:00"));
        // The count is written as a double.
        in.ini->setValue(QStringLiteral("AntalForkerteKoder"), double(count));
        RecordingPrompter prompter;
        StartWindow w(*in.code, prompter, Language::DK);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QCOMPARE(labelOf(w, "Label7")->isVisible(), !wrongNotice);
        QCOMPARE(labelOf(w, "Label8")->isVisible(), !wrongNotice);
        // Label texts are the same whether shown or hidden; only visibility depends on the count.
        QCOMPARE(labelOf(w, "Label7")->text(), QStringLiteral("Anvendt sidste gang"));
        QCOMPARE(labelOf(w, "Label8")->text(), QStringLiteral("01.02.2024 10:00:00"));
        for (const char* name : {"Label11", "Label12", "Label13", "Label14"})
            QCOMPARE(labelOf(w, name)->isVisible(), wrongNotice);
        QCOMPARE(labelOf(w, "Label11")->text(), QStringLiteral("Forkert kode brugt"));
        QCOMPARE(labelOf(w, "Label13")->text(), QStringLiteral("   Forkert kode er anvendt    "));
        // The date and count texts are checked only when visible, since the zero row carries no
        // count text.
        if (wrongNotice) {
            QCOMPARE(labelOf(w, "Label12")->text(), QStringLiteral("03.02.2024 11:30:00"));
            QCOMPARE(labelOf(w, "Label14")->text(), countText);
        }
    }

    // The GB row expects a shorter product label, while DK and D share one; the window title stays
    // kTitle in all three.
    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("change");
        QTest::newRow("DK") << Language::DK << QStringLiteral("Kolbrix - Moradel")
                            << QStringLiteral("Skift kode");
        QTest::newRow("GB") << Language::GB << QStringLiteral("Kolbrix")
                            << QStringLiteral("Change password");
        QTest::newRow("D") << Language::D << QStringLiteral("Kolbrix - Moradel")
                           << QString::fromUtf8("Passwort ändern");
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(Language, lang);
        QFETCH(QString, product);
        QFETCH(QString, change);
        Install in;
        RecordingPrompter prompter;
        StartWindow w(*in.code, prompter, lang);
        QCOMPARE(w.windowTitle(), kTitle);
        QCOMPARE(labelOf(w, "ProductLabel")->text(), product);
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Skiftkode1"))->text(), change);

        // The splash must show the same product text as the start window for each language.
        SplashWindow splash(lang);
        QCOMPARE(splash.productText(), product);
    }

    // The hint to press Enter appears only while no code exists; after setCode, refreshLastUse
    // must be called for the window to drop it.
    void anEmptyCodeEntrySaysWhatToDoUntilACodeIsSet()
    {
        Install in;
        RecordingPrompter prompter;
        StartWindow w(*in.code, prompter, Language::DK);
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("Edit3"));
        QCOMPARE(edit->placeholderText(), QStringLiteral("Ingen kode endnu: tryk Enter"));
        in.code->setCode(QStringLiteral("ny"));
        w.refreshLastUse();
        QCOMPARE(edit->placeholderText(), QString());
    }

    // Three wrong codes are already stored; all three prompts are still asked before the wrong old
    // code is judged, and then kEnd is the only message and the program ends.
    void changeCodeButtonAsksAndCanEndTheProgram()
    {
        Install in;
        in.code->setCode(QStringLiteral("gammel"));
        in.ini->setValue(QStringLiteral("AntalForkerteKoder"), 3.0);
        RecordingPrompter prompter;
        prompter.replies = {QStringLiteral("forkert"), QStringLiteral("ny"), QStringLiteral("ny")};
        StartWindow w(*in.code, prompter, Language::DK);
        QSignalSpy ended(&w, &StartWindow::endProgram);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Skiftkode1")), Qt::LeftButton);
        QCOMPARE(prompter.prompts,
                 QStringList({QStringLiteral("Skift kodeord|Indtast gammel kode"),
                              QStringLiteral("Skift kodeord|Indtast ny kode"),
                              QStringLiteral("Skift kodeord|Indtast ny kode igen")}));
        QCOMPARE(prompter.shown.size(), size_t(1));
        QCOMPARE(prompter.shown[0].text, kEnd);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!w.isVisible());
    }

    // Percentages below 10 get a leading space, e.g. 0 gives " 0 %", while 10, 50 and 100 are
    // printed as they are.
    void splashProgress_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral(" 0 %");
        QTest::newRow("10") << 10 << QStringLiteral("10 %");
        QTest::newRow("50") << 50 << QStringLiteral("50 %");
        QTest::newRow("100") << 100 << QStringLiteral("100 %");
    }
    void splashProgress()
    {
        QFETCH(int, percent);
        QFETCH(QString, text);
        SplashWindow splash(Language::DK);
        splash.setProgress(percent);
        QCOMPARE(splash.progressLabelText(), text);
    }

    // A splash made without an area starts at " 0 %" with no frame. Given an area, its centre must
    // land within one pixel of the area's centre, e.g. (2559, 511) for a 1280x1024 area at x 1920,
    // because QRect::center rounds down.
    void splashIsBorderlessAndCentred()
    {
        SplashWindow fresh(Language::DK);
        QCOMPARE(fresh.progressLabelText(), QStringLiteral(" 0 %"));
        QVERIFY(fresh.windowFlags() & Qt::FramelessWindowHint);

        const QRect area(1920, 0, 1280, 1024);
        SplashWindow splash(Language::DK, area);
        QVERIFY(qAbs(splash.geometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(splash.geometry().center().y() - area.center().y()) <= 1);
    }
};

// QTEST_MAIN makes the QApplication that widgets need and runs each private slot; the moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(StartWindowTest)
#include "StartWindowTest.moc"
