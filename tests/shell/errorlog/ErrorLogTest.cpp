/*
 * Tests the error log, its handler, the missing-column repair, error descriptions and the report
 * upload, all against temporary folders. ErrorLogTest gives each test an empty error folder, a
 * data folder, a Session and a ScriptedPrompter that fails on any message not expected in advance.
 * ReportTest builds on it by logging one error in SetUp, so each report test starts with a report
 * folder and the error mark at "1". Upload timing is driven by hand through FakeSender answers and
 * FakeTicker fires. The HttpReportSender tests instead talk to a loopback server and spin the
 * event loop until the callback runs.
 */
#include "shell/errorlog/ErrorLog.h"
#include "core/MessageCatalog.h"
#include "shell/errorlog/ErrorReport.h"
#include "store/StoreError.h"
#include "tests/shell/errorlog/FakeReport.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::errorlog;
using kolbrix::testing::FakeSender;
using kolbrix::testing::FakeTicker;
using kolbrix::testing::ScriptedPrompter;

namespace
{

// Solid-colour RGB32 picture; later checks compare its exact size and, for the lossless bitmap,
// its exact pixel colour.
QImage filled(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Returns only the first line, trimmed of whitespace and the line break; an absent or unreadable
// file gives a marker text no test expects, so the comparison fails rather than the test crashing.
QString firstLine(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readLine()).trimmed();
}

// Pure palette colours survive the JPEG roughly; enough to tell the halves apart.
bool near(QRgb a, QRgb b)
{
    // Each channel must differ by less than 60, so red 255 read back as 210 still matches, while
    // red against blue, 255 apart in two channels, never does.
    return std::abs(qRed(a) - qRed(b)) < 60 && std::abs(qGreen(a) - qGreen(b)) < 60 &&
           std::abs(qBlue(a) - qBlue(b)) < 60;
}

// Networking and queued signals need an application object; one serves every test.
void ensureApp()
{
    // argc and argv are static because QCoreApplication needs them to stay valid for its whole
    // life.
    static int argc = 1;
    static char name[] = "errorlog_tests";
    static char* argv[] = {name, nullptr};
    // The function-local static makes the check run once; if an application already exists, none
    // is created. The object is never deleted and lives until the process ends.
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Gives each test its own temporary error folder and data folder, plus a fresh Session and
// ScriptedPrompter.
class ErrorLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary directory could not be made, every path below would point nowhere.
        ASSERT_TRUE(tmp.isValid());
        // Both folders sit inside the temporary directory, so whatever a test writes disappears
        // with it.
        errors = tmp.filePath(QStringLiteral("ErrorLog"));
        data = tmp.filePath(QStringLiteral("Kolbrix"));
        ASSERT_TRUE(QDir().mkpath(errors));
        ASSERT_TRUE(QDir().mkpath(data));
    }

    QString err(const QString& name) const { return QDir(errors).filePath(name); }
    // Reads the error mark in the data folder; the tests expect "1" after an error is logged and
    // "0" after the report is sent or dismissed.
    QString mark() const { return firstLine(QDir(data).filePath(kErrorMark)); }
    QStringList errorFiles() const
    {
        // Lists folders as well as files, so a report folder left behind also counts as output.
        return QDir(errors).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir tmp;
    QString errors;
    QString data;
    Session session;
    ScriptedPrompter prompter;
};

// Logs three errors in one run after a click picture was saved. It then checks each numbered text,
// bitmap and combined JPEG, the mark, the frozen click picture and the newest report.
TEST_F(ErrorLogTest, ThreeErrorsInOneRunAreNumberedAndCombined)
{
    ErrorLog log(errors, data);
    ErrorHandler handler(log, session, prompter);
    session.actionTrail = QStringLiteral("Kasse,Faktura,");

    // Saved before any error, so every combined picture below gets this 100 by 40 red strip on
    // top.
    ASSERT_TRUE(log.saveClickPicture(filled(100, 40, qRgb(255, 0, 0)), session));

    struct Case {
        const char* message;
        int w, h;
        QRgb colour;
    };
    const Case cases[] = {
        {"Listeindeks er uden for grænserne (5)", 120, 30, qRgb(0, 0, 255)},
        {"Ugyldig værdi", 80, 50, qRgb(0, 255, 0)},
        {"Adgang nægtet", 60, 20, qRgb(255, 255, 0)},
    };
    // Each handled error must bring exactly one message whose text is the shown text; the prompter
    // checks both order and count.
    for (const Case& c : cases)
        prompter.expect(QString(), QString::fromUtf8(c.message));

    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.message);
        // The lambda makes the error picture only when asked, in the size and colour of the case.
        const HandledError h =
            handler.handle({text, text}, [&] { return filled(c.w, c.h, c.colour); });
        EXPECT_EQ(h.outcome, Outcome::Logged);
        EXPECT_TRUE(h.openReport); // the register is the window by default
    }
    prompter.verifyDone();

    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(firstLine(err(numberedName(n, QStringLiteral(".txt")))),
                  QString::fromUtf8(cases[n].message));
        // The bitmap keeps colours exactly, so pixel (1, 1) can be compared for equality, unlike
        // the JPEG.
        const QImage bmp(err(numberedName(n, QStringLiteral(".bmp"))));
        ASSERT_FALSE(bmp.isNull());
        EXPECT_EQ(bmp.size(), QSize(cases[n].w, cases[n].h));
        EXPECT_EQ(bmp.pixel(1, 1), cases[n].colour);
        // Each error has its own combination with the click picture.
        const QImage jpg(err(numberedName(n, QStringLiteral(".jpg"))));
        // The click picture is stacked over the error picture: the width is the wider of the two
        // and the height is their sum. The first case gives max(100, 120) by 40 + 30, that is 120
        // by 70.
        EXPECT_EQ(jpg.size(), QSize(std::max(100, cases[n].w), 40 + cases[n].h));
    }
    // Only three errors were logged, so no fourth numbered text file may exist.
    EXPECT_FALSE(QFileInfo::exists(err(numberedName(3, QStringLiteral(".txt")))));

    const QImage first(err(QStringLiteral("E75420.jpg")));
    ASSERT_EQ(first.size(), QSize(120, 70));
    // Row 20 lies in the top 40 rows taken from the click picture and row 55 in the 30 rows below
    // it. Column 110 is past the 100-pixel-wide click picture, where white fill is expected.
    EXPECT_TRUE(near(first.pixel(50, 20), qRgb(255, 0, 0)));      // before1 on top
    EXPECT_TRUE(near(first.pixel(50, 55), qRgb(0, 0, 255)));      // the first error below
    EXPECT_TRUE(near(first.pixel(110, 20), qRgb(255, 255, 255))); // beside the narrower one

    // After any logged error the mark reads "1", the session is flagged and a report waits to be
    // offered.
    EXPECT_EQ(mark(), QStringLiteral("1"));
    EXPECT_TRUE(session.errorLogged);
    EXPECT_TRUE(reportPending(data));

    // The click picture is frozen once an error is logged.
    EXPECT_FALSE(log.saveClickPicture(filled(300, 300, qRgb(0, 0, 0)), session));
    // The file still holds the first 100 by 40 picture, not the 300 by 300 black one.
    EXPECT_EQ(QImage(err(kBeforePicture)).size(), QSize(100, 40));

    // The newest report folder holds the last error with its details.
    const std::optional<ReportFiles> report = log.latestReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(firstLine(report->textFile), QStringLiteral("Adgang nægtet"));
    // The report picture is the last error's combination: max(100, 60) by 40 + 20 gives 100 by 60.
    EXPECT_EQ(QImage(report->pictureFile).size(), QSize(100, 60));
    QFile details(report->detailsFile);
    ASSERT_TRUE(details.open(QIODevice::ReadOnly));
    const QString d = QString::fromUtf8(details.readAll());
    // Each check prints the whole details text on failure, so the wrong line can be seen.
    EXPECT_TRUE(d.contains(QStringLiteral("Actions: Kasse,Faktura,"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Data folder: ") + data)) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Error: Adgang nægtet"))) << d.toStdString();
}

TEST_F(ErrorLogTest, PicturesAreKeptInSixteenColours)
{
    ErrorLog log(errors, data);
    // The colour changes in nearly every one of the 256 columns, so a reduced palette shows as
    // repeated colours.
    QImage gradient(256, 8, QImage::Format_RGB32);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 8; ++y)
            gradient.setPixel(x, y, qRgb(x, (x * 7) % 256, 255 - x));

    const LoggedError l = log.write(QStringLiteral("fejl"), gradient, session);
    ASSERT_TRUE(l.logged);
    const QImage bmp(err(QStringLiteral("E75420.bmp")));
    QSet<QRgb> colours;
    // Only row 0 is scanned, since all eight rows hold the same colour in each column.
    for (int x = 0; x < bmp.width(); ++x)
        colours.insert(bmp.pixel(x, 0));
    // At most 16 distinct colours, yet more than two, so the picture was reduced rather than
    // flattened to two tones.
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 2);
}

TEST_F(ErrorLogTest, WithoutBeforePictureTheJpegIsTheErrorPictureAlone)
{
    // With no click picture saved there is no before-picture file, and the JPEG has the error
    // picture's own 90 by 33 size.
    ErrorLog log(errors, data);
    const LoggedError l =
        log.write(QStringLiteral("fejl"), filled(90, 33, qRgb(0, 0, 255)), session);
    ASSERT_TRUE(l.logged);
    // The first error in an empty folder gets number 0.
    EXPECT_EQ(l.number, 0);
    EXPECT_FALSE(QFileInfo::exists(err(kBeforePicture)));
    const QImage jpg(err(QStringLiteral("E75420.jpg")));
    EXPECT_EQ(jpg.size(), QSize(90, 33));
    // The centre pixel, (45, 16), must still be close to the original blue after JPEG compression.
    EXPECT_TRUE(near(jpg.pixel(45, 16), qRgb(0, 0, 255)));
}

TEST_F(ErrorLogTest, NumberingContinuesAfterEarlierRuns)
{
    // The text file under the first error's name is left empty, since only its presence matters.
    // It makes the log continue at number 1.
    QFile old(err(QStringLiteral("E75420.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ErrorLog log(errors, data);
    EXPECT_EQ(log.nextNumber(), 1);
    EXPECT_EQ(log.write(QStringLiteral("fejl"), filled(10, 10, qRgb(0, 0, 0)), session).number, 1);
}

// Neither a missing folder nor a path under a plain file can hold the log. The handler then
// returns NotLogged, shows no message and writes no mark.
TEST_F(ErrorLogTest, UnusableErrorFolderStopsQuietly)
{
    QFile plain(tmp.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString folders[] = {
        tmp.filePath(QStringLiteral("no-such-folder")),
        tmp.filePath(QStringLiteral("plain-file/ErrorLog")), // a file where a folder should be
    };
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        Session s;
        ScriptedPrompter silent; // any message fails the test
        ErrorLog log(folder, data);
        ErrorHandler handler(log, s, silent);
        const HandledError h = handler.handle({QStringLiteral("fejl"), QStringLiteral("fejl")},
                                              [] { return filled(20, 20, qRgb(255, 0, 0)); });
        EXPECT_EQ(h.outcome, Outcome::NotLogged);
        EXPECT_FALSE(h.log.logged);
        // The session is flagged even though nothing was written.
        EXPECT_TRUE(s.errorLogged);
        EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(kErrorMark)));
        // With no usable folder the click picture is not saved either.
        EXPECT_FALSE(log.saveClickPicture(filled(5, 5, qRgb(0, 0, 0)), Session{}));
        silent.verifyDone();
    }
}

// The text about the missing Bankkontonew column starts the repair instead of logging. The user
// gets a restart notice, no picture is taken and no files or mark are written. The row's old
// values are copied into the new columns.
TEST_F(ErrorLogTest, BankkontonewMessageRepairsTheRegisterAndLogsNothing)
{
    // A set without the upgrade, so the register lacks the new columns.
    auto conn = kolbrix::testing::makeBareSet(data, /*upgraded=*/false);
    kolbrix::testing::addAccountRow(*conn, 1, 100001, QStringLiteral("Hansen"));
    store::Sql(*conn, QStringLiteral("UPDATE Kartotek SET Bankkonto = 12345678, Giro = 987, "
                                     "\"Postnummer-faktura\" = 8000 WHERE ID = 1"))
        .exec();
    ASSERT_FALSE(conn->columnExists(QStringLiteral("Kartotek"), QStringLiteral("Bankkontonew")));

    ErrorLog log(errors, data);
    // The fourth argument gives the handler the connection that the repair works on.
    ErrorHandler handler(log, session, prompter, [&] { return conn.get(); });
    prompter.expect(QStringLiteral("Error control"),
                    QStringLiteral("Automatisk fejlretning. Programmet skal startes igen!"));
    bool pictured = false;
    // pictured records whether the picture callback ran; a repair must not take a picture.
    const HandledError h = handler.handle({kBankkontonewMissing, kBankkontonewMissing}, [&] {
        pictured = true;
        return QImage();
    });
    prompter.verifyDone();

    EXPECT_EQ(h.outcome, Outcome::Repaired);
    EXPECT_FALSE(pictured);
    EXPECT_FALSE(session.errorLogged);
    EXPECT_TRUE(errorFiles().isEmpty()) << errorFiles().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(kErrorMark)));

    // The old values 12345678, 987 and 8000 must come back as text in the three new columns.
    store::Sql q(*conn, QStringLiteral("SELECT Bankkontonew, Gironew, Postnummerfakturanew FROM "
                                       "Kartotek WHERE ID = 1"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("12345678"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("987"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("8000"));
}

// A name is returned only when the text names a missing Kartotek column that an upgrade adds.
// Other tables, columns not added by an upgrade, unknown columns and unrelated errors all give an
// empty string. Quotes, a table prefix and the lower-case form all lead to the same name; for
// example, "valuta" gives "Valuta".
TEST(MissingRegisterColumn, ReadsTheEngineTexts)
{
    struct Case {
        const char* text;
        const char* column;
    };
    const Case cases[] = {
        {"Databasefejl i \"Pelorin.sqlite\": no such column: Valuta Unable to execute statement",
         "Valuta"},
        {"table Kartotek has no column named Debitorgruppe", "Debitorgruppe"},
        {"no such column: Kartotek.Enhed", "Enhed"},
        {"no such column: \"Bankkontonew\"", "Bankkontonew"},
        {"ERROR: column \"valuta\" of relation \"kartotek\" does not exist", "Valuta"},
        {"Kartotek: Field 'Gironew' not found", "Gironew"},
        {"no such column: Kasse.Belb", ""},             // another table
        {"table Kasse has no column named Bogfrt", ""}, // another table
        {"no such column: Kontonavn", ""},              // not added by an upgrade
        {"no such column: Fantasi", ""},                // not a column at all
        {"near \"FROM\": syntax error", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingRegisterColumn(QString::fromUtf8(c.text)), QString::fromUtf8(c.column))
            << c.text;
}

// A real StoreError from a query on the missing Valuta column is described and handled. The repair
// adds every missing upgrade column of Kartotek; afterwards the same error is logged as an
// ordinary one.
TEST_F(ErrorLogTest, StoreErrorAboutAMissingRegisterColumnIsRepaired)
{
    auto conn = kolbrix::testing::makeBareSet(data, /*upgraded=*/false);
    ErrorLog log(errors, data);
    ErrorHandler handler(log, session, prompter, [&] { return conn.get(); });

    CaughtError caught;
    try {
        store::Sql(*conn, QStringLiteral("SELECT Valuta FROM Kartotek")).exec();
        // Reached only if the query succeeds, which the bare set without the upgrade should
        // prevent.
        FAIL() << "the column should be missing";
    } catch (const store::StoreError& e) {
        caught = describe(e, Language::DK);
    }
    prompter.expect(QStringLiteral("Error control"),
                    QStringLiteral("Automatisk fejlretning. Programmet skal startes igen!"));
    // No picture callback is passed, since a repair takes no picture.
    EXPECT_EQ(handler.handle(caught, {}).outcome, Outcome::Repaired);
    prompter.verifyDone();
    EXPECT_TRUE(errorFiles().isEmpty());

    // Every missing upgrade column of the register is back, not only the one named.
    for (const char* c : {"Valuta", "Bankkontonew", "Enhed", "Debitorgruppe", "Rabatsats",
                          "Nettobelb", "Bemrkningerfaktura"})
        EXPECT_TRUE(conn->columnExists(QStringLiteral("Kartotek"), QString::fromUtf8(c))) << c;
    // This query threw before; now it must run without an exception.
    store::Sql(*conn, QStringLiteral("SELECT Valuta FROM Kartotek")).exec();

    // The same text while the column exists is an ordinary error.
    prompter.expect(QString(), caught.shown);
    // With the column present the text no longer counts as a missing column. The normal path shows
    // the message and writes the logged form to the first text file.
    EXPECT_EQ(handler.handle(caught, {}).outcome, Outcome::Logged);
    prompter.verifyDone();
    EXPECT_EQ(firstLine(err(QStringLiteral("E75420.txt"))), caught.logged);
}

// The shown text is the catalog message alone. The logged text adds the detail in brackets, with
// its line break turned into a space. A standard exception logs its what() text, and an unknown
// error shows the catalog text in the requested language.
TEST(Describe, StoreErrorShowsItsTextAndLogsItsDetail)
{
    const store::StoreError e(msg::UnknownError, {},
                              QStringLiteral("SELECT x\nFROM y: no such table"));
    const CaughtError c = describe(e, Language::GB);
    EXPECT_EQ(c.shown, QStringLiteral("Unknown error"));
    EXPECT_EQ(c.logged, QStringLiteral("Unknown error (SELECT x FROM y: no such table)"));
    EXPECT_EQ(describe(std::runtime_error("boom"), Language::DK).logged, QStringLiteral("boom"));
    EXPECT_EQ(describeUnknown(Language::DK).shown, QStringLiteral("Ukendt fejl"));
}

// --- the report ---

class ReportTest : public ErrorLogTest
{
protected:
    // Logs one error before each test so a report folder exists and the mark reads "1". The
    // session is flagged first, as a handled error would leave it.
    void SetUp() override
    {
        ErrorLogTest::SetUp();
        ensureApp();
        // Assigned here because the folder paths exist only after the base SetUp has run.
        log = ErrorLog(errors, data);
        session.errorLogged = true;
        ASSERT_TRUE(
            log.write(QStringLiteral("Ugyldig dato"), filled(40, 20, qRgb(0, 0, 255)), session)
                .logged);
        ASSERT_EQ(mark(), QStringLiteral("1"));
    }

    // Built with empty paths only so the member exists; SetUp replaces it with the real log.
    ErrorLog log{QString(), QString()};
    FakeSender sender;
    FakeTicker ticker;
    const QUrl address{QStringLiteral("https://support.example.com/upload")};
};

// begin sends once, clears the session flag and starts a one-second ticker. A success answer
// before the limit then ends in Slut, with one finished signal, a stopped ticker and the mark
// reset to "0".
TEST_F(ReportTest, FinishedUploadEndsTheReport)
{
    ReportUpload upload(log, session, address, sender, ticker);
    int finished = 0;
    QObject::connect(&upload, &ReportUpload::finished, [&] { ++finished; });

    EXPECT_EQ(upload.begin(), ReportUpload::Begun::Sending);
    EXPECT_EQ(stateText(upload.state()), QStringLiteral("Start"));
    // The session flag is cleared as soon as sending starts, not when the answer comes.
    EXPECT_FALSE(session.errorLogged);
    EXPECT_TRUE(ticker.running);
    EXPECT_EQ(ticker.intervalMs, 1000);
    ASSERT_EQ(sender.sends, 1);
    EXPECT_EQ(sender.sentTo, address);
    EXPECT_EQ(firstLine(sender.sent.textFile), QStringLiteral("Ugyldig dato"));
    EXPECT_TRUE(QFileInfo::exists(sender.sent.pictureFile));

    // Asking again while sending does not send twice.
    EXPECT_EQ(upload.begin(), ReportUpload::Begun::Sending);
    EXPECT_EQ(sender.sends, 1);

    // Fifteen ticks without an answer stay within the limit, so the upload keeps waiting.
    for (int i = 0; i < 15; ++i)
        ticker.fire();
    EXPECT_EQ(upload.state(), ReportState::Start);
    sender.answer(true);

    EXPECT_EQ(stateText(upload.state()), QStringLiteral("Slut"));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ticker.running);
    EXPECT_FALSE(session.errorLogged);
    EXPECT_EQ(mark(), QStringLiteral("0"));
}

// Each unanswered tick counts, and the sixteenth gives up. It resets the count, stops the ticker
// and cancels the sender, but keeps the mark and the session flag for a later attempt.
TEST_F(ReportTest, SixteenthTickWithoutAnswerGivesUp)
{
    ReportUpload upload(log, session, address, sender, ticker);
    int gaveUp = 0;
    int finished = 0;
    QObject::connect(&upload, &ReportUpload::gaveUp, [&] { ++gaveUp; });
    QObject::connect(&upload, &ReportUpload::finished, [&] { ++finished; });
    upload.begin();

    for (int i = 0; i < 15; ++i)
        ticker.fire();
    EXPECT_EQ(upload.state(), ReportState::Start);
    EXPECT_EQ(upload.ticks(), 15);
    EXPECT_EQ(gaveUp, 0);

    ticker.fire();
    EXPECT_EQ(upload.state(), ReportState::Idle);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(upload.ticks(), 0);
    EXPECT_FALSE(ticker.running);
    // At least one cancel; the test does not fix how many.
    EXPECT_GE(sender.cancels, 1);
    EXPECT_EQ(mark(), QStringLiteral("1"));
    EXPECT_TRUE(session.errorLogged);

    // An answer that comes after giving up changes nothing.
    sender.answer(true);
    EXPECT_EQ(upload.state(), ReportState::Idle);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(mark(), QStringLiteral("1"));

    // The report can be offered again, with a fresh count.
    EXPECT_EQ(upload.begin(), ReportUpload::Begun::Sending);
    EXPECT_EQ(sender.sends, 2);
    ticker.fire();
    // The count restarted from zero, so one tick makes 1.
    EXPECT_EQ(upload.ticks(), 1);
}

// A failed answer gives up at once without waiting for ticks, and the mark stays "1".
TEST_F(ReportTest, RefusedUploadGivesUpAtOnce)
{
    ReportUpload upload(log, session, address, sender, ticker);
    int gaveUp = 0;
    QObject::connect(&upload, &ReportUpload::gaveUp, [&] { ++gaveUp; });
    upload.begin();
    sender.answer(false);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(upload.state(), ReportState::Idle);
    EXPECT_FALSE(ticker.running);
    EXPECT_EQ(mark(), QStringLiteral("1"));
}

// With an empty address nothing is sent and no ticker runs. The report stays as the newest folder
// inside the error folder, and the state is already Slut.
TEST_F(ReportTest, WithoutAddressTheReportStaysInItsFolder)
{
    ReportUpload upload(log, session, QUrl(), sender, ticker);
    EXPECT_EQ(upload.begin(), ReportUpload::Begun::SavedOnly);
    EXPECT_EQ(sender.sends, 0);
    EXPECT_FALSE(ticker.running);
    EXPECT_EQ(upload.reportFolder(), log.latestReport()->folder);
    EXPECT_TRUE(QFileInfo(upload.reportFolder()).isDir());
    EXPECT_TRUE(upload.reportFolder().startsWith(errors));
    EXPECT_EQ(upload.state(), ReportState::Slut);
    // Saved is not sent: the run stays marked faulty until the user has seen the notice.
    EXPECT_EQ(mark(), QStringLiteral("1"));
    EXPECT_TRUE(session.errorLogged);
    // Only dismissing the notice resets the mark and clears the session flag.
    upload.dismiss();
    EXPECT_EQ(mark(), QStringLiteral("0"));
    EXPECT_FALSE(session.errorLogged);
}

// Only the first line counts, trimmed of spaces, and only http or https addresses with a host are
// taken. Anything else, and a missing file, gives an empty URL.
TEST(UploadAddress, OnlyHttpAddressesFromTheFirstLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("errorupload.inf"));
    EXPECT_TRUE(uploadAddress(file).isEmpty()); // missing file
    struct Case {
        const char* content;
        const char* address;
    };
    const Case cases[] = {
        {"", ""},
        {"https://support.example.com/upload\n", "https://support.example.com/upload"},
        {"  http://10.0.0.5:8080/fejl  \nhttps://other.example.com/\n",
         "http://10.0.0.5:8080/fejl"},
        {"ftp://support.example.com/upload\n", ""},
        {"file:///etc/passwd\n", ""},
        {"support.example.com/upload\n", ""},
        {"https://\n", ""},
    };
    for (const Case& c : cases) {
        // The same file is rewritten with Truncate for each case, so no earlier content remains.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(uploadAddress(file).toString(), QString::fromUtf8(c.address)) << c.content;
    }
}

// A one-request HTTP server on the loopback interface.
class OneShotServer
{
public:
    // Answers a single request: it waits until the headers and the whole body have arrived, then
    // writes the fixed answer and closes the connection.
    explicit OneShotServer(QByteArray answer) : answer_(std::move(answer))
    {
        // No port is given, so the system picks a free one; url() reads it back.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                request += s->readAll();
                // The headers end at the first blank line; until it has arrived, wait for more
                // data.
                const int end = request.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                // Lower-casing lets the Content-Length search ignore how the client spells the
                // header.
                const QByteArray head = request.left(end).toLower();
                const int at = head.indexOf("content-length:");
                // 15 is the length of "content-length:", and the value runs to the next carriage
                // return. With no such header the body length is taken as 0.
                const int length =
                    at < 0 ? 0
                           : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                // The body starts 4 bytes after the blank line's start. Headers ending at 100 with
                // length 50 need at least 154 bytes before the answer is sent.
                if (request.size() - end - 4 < length)
                    return;
                s->write(answer_);
                s->disconnectFromHost();
            });
        });
    }
    QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/upload").arg(server_.serverPort()));
    }
    // The raw request with headers and body, collected across readyRead calls for the test to
    // inspect.
    QByteArray request;

private:
    QTcpServer server_;
    QByteArray answer_;
};

// Posts the newest report to a loopback server for three answers: only 200 gives true, while 500
// and a redirect give false. Each request must be a multipart POST to /upload carrying the text,
// the details and the JPEG picture.
TEST_F(ReportTest, HttpSenderPostsTheReportAndAcceptsOnlySuccess)
{
    struct Case {
        const char* answer;
        bool ok;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", true},
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         false},
        // A redirect is not followed: the report goes to the configured address only.
        {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n"
         "Connection: close\r\n\r\n",
         false},
    };
    // One report, sent once for each case to a fresh server.
    const ReportFiles files = *log.latestReport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        OneShotServer server(c.answer);
        HttpReportSender http;
        std::optional<bool> result;
        http.send(server.url(), files, [&](bool ok) { result = ok; });
        QElapsedTimer t;
        t.start();
        // Spins the event loop in 20 ms steps for at most 10 seconds, until the callback has set a
        // result.
        while (!result && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.ok);
        EXPECT_TRUE(server.request.startsWith("POST /upload HTTP/1.1"));
        EXPECT_TRUE(server.request.contains("name=\"text\""));
        EXPECT_TRUE(server.request.contains("Ugyldig dato"));
        EXPECT_TRUE(server.request.contains("name=\"details\""));
        EXPECT_TRUE(server.request.contains("name=\"picture\"; filename=\"E75420.jpg\""));
        EXPECT_TRUE(server.request.contains("\xFF\xD8\xFF")); // the JPEG itself
    }
}

// A non-http address is refused before send returns: the callback has already run with false,
// without the event loop.
TEST_F(ReportTest, HttpSenderRefusesOtherSchemes)
{
    HttpReportSender http;
    std::optional<bool> result;
    http.send(QUrl(QStringLiteral("file:///tmp/x")), *log.latestReport(),
              [&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
}

} // namespace
