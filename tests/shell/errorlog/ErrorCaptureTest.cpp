/*
 * Tests how errors thrown from a slot are handled while the application runs. ErrorCapture,
 * installed on the KolbrixApplication, hands each error to an ErrorHandler. The handler writes a
 * numbered report with pictures through ErrorLog, shows the message through a scripted prompter
 * and asks for a report to be opened. Further cases check that the picture taken on a click is
 * frozen after the first error, and that a known register error ends the program with no question
 * asked. The ErrorReportPanel and ReportUpload cases check the texts for sending and for saving
 * only, and that closing the notice clears the pending report. init gives each test function and
 * data row its own empty error folder and data folder.
 */
#include "shell/errorlog/ErrorCapture.h"
#include "core/MessageCatalog.h"
#include "shell/errorlog/ErrorReportPanel.h"
#include "store/StoreError.h"
#include "tests/shell/errorlog/FakeReport.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::errorlog;

namespace
{

QString firstLine(const QString& file)
{
    QFile f(file);
    // A file that cannot be read gives a marker value, so the comparison fails with a readable
    // result.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readLine()).trimmed();
}

// The scripted prompter reports a wrong or missing message as a GoogleTest failure.
bool conversationFailed()
{
    // Failures reported outside a running GoogleTest test go to the ad hoc test result. Its Failed
    // flag therefore shows whether any expectation of the prompter was broken under QtTest.
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
}

// A window whose button's slot throws what the test gives it.
struct ThrowingWindow {
    QWidget window;
    // The window is the button's parent, so the window owns it.
    QPushButton* button = new QPushButton(QStringLiteral("Bogfør"), &window);
    explicit ThrowingWindow(std::function<void()> thrower)
    {
        // The lambda keeps its own copy of thrower. The button is the context, so the connection
        // ends with the button.
        QObject::connect(button, &QPushButton::clicked, button, [thrower] { thrower(); });
        button->setGeometry(10, 10, 120, 30);
        window.resize(260, 120);
    }
};

// One kind of thrown error for each data row of the slot test.
enum class Thrown { Std, Store, Unknown };

} // namespace

class ErrorCaptureTest : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // The folder that receives the reports and pictures.
    QString errors;
    // The folder that holds the error mark.
    QString data;

    QString err(const QString& name) const { return QDir(errors).filePath(name); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(tmp.isValid());
        // The folder name combines the test function and the data tag, with spaces made
        // underscores. Report numbering therefore starts afresh in every row.
        errors = tmp.filePath(QStringLiteral("ErrorLog-%1").arg(QTest::currentTestFunction()) +
                              QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        data = errors + QStringLiteral("-data");
        QVERIFY(QDir().mkpath(errors));
        QVERIFY(QDir().mkpath(data));
    }

    // "shown" is the message the user sees and "logged" is the report's first line. A StoreError
    // logs its technical detail in parentheses but shows only the message text. An error of no
    // known type becomes "Ukendt fejl".
    void errorInSlotIsLoggedAndShown_data()
    {
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("logged");
        QTest::newRow("std") << Thrown::Std << QStringLiteral("Bilaget mangler")
                             << QStringLiteral("Bilaget mangler");
        QTest::newRow("store") << Thrown::Store
                               << QStringLiteral("Databasefejl i \"Pelorin.sqlite\": låst")
                               << QStringLiteral(
                                      "Databasefejl i \"Pelorin.sqlite\": låst (UPDATE Kasse: "
                                      "database is locked)");
        QTest::newRow("unknown") << Thrown::Unknown << QStringLiteral("Ukendt fejl")
                                 << QStringLiteral("Ukendt fejl");
    }

    void errorInSlotIsLoggedAndShown()
    {
        QFETCH(Thrown, thrown);
        QFETCH(QString, shown);
        QFETCH(QString, logged);

        // qApp is the KolbrixApplication created in main, so the cast holds.
        auto* app = static_cast<KolbrixApplication*>(qApp);
        Session session;
        session.actionTrail = QStringLiteral("Kasse,");
        kolbrix::testing::ScriptedPrompter prompter;
        prompter.expect(QString(), shown);
        ErrorLog log(errors, data);
        ErrorHandler handler(log, session, prompter);
        ErrorCapture capture(handler);
        capture.install(*app);
        app->setErrorCapture(&capture);
        int reportsOpened = 0;
        // Counts how many times a report is offered. Exactly one offer is expected for each error.
        capture.onOpenReport = [&] { ++reportsOpened; };

        ThrowingWindow w([thrown] {
            switch (thrown) {
            case Thrown::Std:
                throw std::runtime_error("Bilaget mangler");
            case Thrown::Store:
                throw store::StoreError(msg::DatabaseError,
                                        {QStringLiteral("Pelorin.sqlite"), QStringLiteral("låst")},
                                        QStringLiteral("UPDATE Kasse: database is locked"));
            case Thrown::Unknown:
                // An int matches neither the standard nor the store error type.
                throw 42;
            }
        });
        w.window.show();
        w.window.activateWindow();
        // The window must be active so that the click reaches the button.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));

        QTest::mouseClick(w.button, Qt::LeftButton);

        prompter.verifyDone();
        QVERIFY(!conversationFailed());
        QCOMPARE(prompter.lastIcon, MessageIcon::Error);
        QVERIFY(session.errorLogged);
        QCOMPARE(reportsOpened, 1);
        // The first report in an empty folder is numbered E75420.
        QCOMPARE(firstLine(err(QStringLiteral("E75420.txt"))), logged);
        // The error mark in the data folder is set to "1" once an error is logged.
        QCOMPARE(firstLine(QDir(data).filePath(kErrorMark)), QStringLiteral("1"));

        // The click before the error pictured the window; the error picture carries the
        // banner above the window.
        const QImage before(err(kBeforePicture));
        // The picture taken before the click is the size of the window itself.
        QCOMPARE(before.size(), w.window.grab().size());
        const QImage picture(err(QStringLiteral("E75420.bmp")));
        QVERIFY(picture.height() > before.height());
        // A black top-left pixel shows that the banner was drawn above the window.
        QCOMPARE(picture.pixel(1, 1), qRgb(0, 0, 0));
        const QImage combined(err(QStringLiteral("E75420.jpg")));
        // The combined picture stacks the picture taken before the click on top of the error
        // picture.
        QCOMPARE(combined.height(), before.height() + picture.height());

        // The capture is a local about to be destroyed, so the application must stop using it.
        app->setErrorCapture(nullptr);
    }

    void clickPictureFreezesAfterTheFirstError()
    {
        auto* app = static_cast<KolbrixApplication*>(qApp);
        Session session;
        kolbrix::testing::ScriptedPrompter prompter;
        // The two errors must be shown in this order.
        prompter.expect(QString(), QStringLiteral("en")).expect(QString(), QStringLiteral("to"));
        ErrorLog log(errors, data);
        ErrorHandler handler(log, session, prompter);
        ErrorCapture capture(handler);
        capture.install(*app);
        app->setErrorCapture(&capture);

        int count = 0;
        ThrowingWindow w([&count] { throw std::runtime_error(++count == 1 ? "en" : "to"); });
        w.window.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTest::mouseClick(w.button, Qt::LeftButton);
        // The size of the first click picture, kept so it can be checked later.
        const QSize firstSize = QImage(err(kBeforePicture)).size();

        // After the resize a new picture would have a different size, so an unchanged size shows
        // no second picture was taken.
        w.window.resize(400, 200);
        QTest::mouseClick(w.button, Qt::LeftButton);

        prompter.verifyDone();
        QVERIFY(!conversationFailed());
        QCOMPARE(QImage(err(kBeforePicture)).size(), firstSize);
        // The second error gets the next number, E75421.
        QCOMPARE(firstLine(err(QStringLiteral("E75421.txt"))), QStringLiteral("to"));
        app->setErrorCapture(nullptr);
    }

    void knownRegisterErrorEndsWithoutQuestion()
    {
        auto* app = static_cast<KolbrixApplication*>(qApp);
        Session session;
        kolbrix::testing::ScriptedPrompter prompter;
        prompter.expect(QStringLiteral("Error control"),
                        QStringLiteral("Automatisk fejlretning. Programmet skal startes igen!"));
        ErrorLog log(errors, data);
        ErrorHandler handler(log, session, prompter);
        ErrorCapture capture(handler);
        app->setErrorCapture(&capture);
        int ended = 0;
        capture.onEndWithoutQuestion = [&] { ++ended; };

        // This text is recognised as a register error. The handler then asks for a restart under
        // its own caption instead of logging.
        ThrowingWindow w(
            [] { throw std::runtime_error("Kartotek: Field 'Bankkontonew' not found"); });
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTest::mouseClick(w.button, Qt::LeftButton);

        prompter.verifyDone();
        QVERIFY(!conversationFailed());
        QCOMPARE(ended, 1);
        QVERIFY(!session.errorLogged);
        // Nothing is logged: the run is not marked, and the error folder stays empty.
        QVERIFY(QDir(errors).isEmpty());
        app->setErrorCapture(nullptr);
    }

    void panelSaysHowTheReportGoes()
    {
        Session session;
        ErrorLog log(errors, data);
        // The panel needs a report already written to the log.
        QVERIFY(log.write(QStringLiteral("fejl"), QImage(), session).logged);
        kolbrix::testing::FakeSender sender;
        kolbrix::testing::FakeTicker ticker;

        ReportUpload upload(log, session, QUrl(QStringLiteral("https://support.example.com/u")),
                            sender, ticker);
        ErrorReportPanel panel(upload, Language::DK);
        // With an address the upload starts sending at once. The panel cannot be closed until the
        // sender answers.
        QCOMPARE(panel.start(), ReportUpload::Begun::Sending);
        QCOMPARE(panel.windowTitle(), QStringLiteral("Error Log"));
        QCOMPARE(panel.text(), QStringLiteral("Et øjeblik, fejlrapporten sendes til support."));
        QVERIFY(!panel.canClose());
        // A successful answer turns the text into thanks and allows closing.
        sender.answer(true);
        QCOMPARE(panel.text(), QStringLiteral("Tak for hjælpen."));
        QVERIFY(panel.canClose());

        // Without an upload address the panel says where the report lies.
        QVERIFY(log.write(QStringLiteral("fejl igen"), QImage(), session).logged);
        session.errorLogged = true; // as the capture marks the run
        // An empty address means the report is only saved, and the panel names its folder in the
        // chosen language.
        ReportUpload local(log, session, QUrl(), sender, ticker);
        ErrorReportPanel english(local, Language::GB);
        QCOMPARE(english.start(), ReportUpload::Begun::SavedOnly);
        QCOMPARE(english.text(), QStringLiteral("The error report has been saved in the folder ") +
                                     QDir::toNativeSeparators(log.latestReport()->folder));
        ErrorReportPanel danish(local, Language::DK);
        danish.start();
        QCOMPARE(danish.text(), QStringLiteral("Fejlrapporten er gemt i mappen ") +
                                    QDir::toNativeSeparators(log.latestReport()->folder));
        // Only closing the notice counts the error as reported.
        QVERIFY(session.errorLogged);
        // Closing the notice is what clears the session's errorLogged flag.
        danish.reject();
        QVERIFY(!session.errorLogged);
    }

    // At the next start the mark still says "1" while the new run has logged nothing; a
    // report closed with "Luk" then is not offered again, saved only or not sent at all.
    void closedReportIsNotOfferedAgain()
    {
        // The same steps are run without an address, where the report is saved only, and with one,
        // where sending fails.
        for (const bool withAddress : {false, true}) {
            Session earlier;
            ErrorLog log(errors, data);
            // An earlier session's report leaves the report pending in the data folder.
            QVERIFY(log.write(QStringLiteral("fejl"), QImage(), earlier).logged);
            QVERIFY(reportPending(data));

            Session session;
            kolbrix::testing::FakeSender sender;
            kolbrix::testing::FakeTicker ticker;
            ReportUpload upload(
                log, session,
                withAddress ? QUrl(QStringLiteral("https://support.example.com/u")) : QUrl(),
                sender, ticker);
            ErrorReportPanel panel(upload, Language::DK);
            panel.start();
            if (withAddress) {
                QVERIFY(!panel.canClose());
                // A failed answer allows closing but leaves the report pending.
                sender.answer(false);
            }
            QVERIFY(panel.canClose());
            QVERIFY(reportPending(data));
            panel.reject();
            // Only closing the panel clears the pending report, so it is not offered at the next
            // start.
            QVERIFY(!reportPending(data));
        }
    }
};

// A main of its own creates the KolbrixApplication that the tests cast qApp to and install the
// capture on.
int main(int argc, char** argv)
{
    KolbrixApplication app(argc, argv);
    ErrorCaptureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ErrorCaptureTest.moc"
