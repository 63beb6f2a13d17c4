/*
 * Tests the voucher-file store: the kind check by name and first bytes, the size limit on reading,
 * attaching files to posted vouchers, cash lines and documents, removal under the five-year
 * keeping rule, the list of posted vouchers without a file, and writing files out. Each test
 * builds a bare set in a temporary directory and adds rows with plain SQL through the fixture's
 * helpers. It then calls the vouchers functions and checks the results by counting rows in
 * Bilagsfil (one per distinct content) and Bilagslink (one per attachment). Refusals are compared
 * by their exact Danish text.
 */
#include "ledger/Vouchers.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::ledger;
namespace v = kolbrix::ledger::vouchers;

namespace
{

// The explicit length of 9 keeps the zero byte and the bytes after it; without it the QByteArray
// would stop at the first zero byte.
const QByteArray kPdf = QByteArray("%PDF-1.7\n") + QByteArray("\x00\xFF\x01"
                                                              "binary",
                                                              9);
// The PNG signature followed by 40 filler bytes.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(40, '\x07');

class VouchersTest : public ::testing::Test
{
protected:
    // Declared before conn, so the directory exists when the set is made in it and is removed only
    // after the connection is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = kolbrix::testing::makeBareSet(dir.path());
    // Taken from the clock, so the keeping dates checked below move with the year the tests run
    // in.
    const QDate today = QDate::currentDate();

    // Posts one debit of 100 on account 1100 under the given voucher and date; Div1 stays NULL
    // when div1 is not given.
    void postRow(const QString& voucher, const QDate& date, const char* div1 = nullptr)
    {
        store::Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bdato, Infonr, Art, "
                                         "Div1, Bdebet) VALUES (1100, :d, :v, '', :div1, 100)"))
            .bind(QStringLiteral(":d"), date.toString(Qt::ISODate))
            .bind(QStringLiteral(":v"), voucher)
            .bind(QStringLiteral(":div1"), div1 ? QVariant(QString::fromLatin1(div1)) : QVariant())
            .exec();
    }
    // Adds a cash-journal line dated today and returns its Id, which attach takes as the first
    // field of its target.
    qint64 cashLine(const QString& number)
    {
        store::Sql q(*conn, QStringLiteral("INSERT INTO Kasse (BilagsNr, OprDato) VALUES (:n, :d) "
                                           "RETURNING Id"));
        return q.bind(QStringLiteral(":n"), number)
            .bind(QStringLiteral(":d"), today)
            .insertReturningId();
    }
    // The table name is joined into the SQL text rather than bound; only literal names from these
    // tests are passed.
    qint64 count(const char* table)
    {
        return store::Sql(*conn,
                          QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table))
            .scalar()
            .toLongLong();
    }
    // Runs f and returns the Danish text of the StoreError it throws, or an empty string when
    // nothing is thrown; any other exception passes through.
    QString refusal(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const store::StoreError& e) {
            return e.text(Language::DK);
        }
        return {};
    }
};

} // namespace

// The kind is the one both the name and the first bytes show; anything else is refused.
TEST_F(VouchersTest, OnlyPdfJpegPngAndEInvoicesWhoseContentMatchesTheirName)
{
    // Each case pairs a file name and its bytes with the expected kind, or with no kind when the
    // file must be refused.
    struct Case {
        const char* name;
        QByteArray content;
        std::optional<v::FileKind> kind;
    };
    // An upper-case ending, a leading UTF-8 byte-order mark with whitespace, a namespace and a
    // prefixed CreditNote root are all accepted. The refused cases cover content of another kind,
    // the right content under a wrong ending, empty content, and XML whose root is neither Invoice
    // nor CreditNote.
    const Case cases[] = {
        {"kvittering.pdf", kPdf, v::FileKind::Pdf},
        {"foto.JPG", QByteArray("\xFF\xD8\xFF\xE0rest", 8), v::FileKind::Jpeg},
        {"scan.jpeg", QByteArray("\xFF\xD8\xFF\xDB", 4), v::FileKind::Jpeg},
        {"scan.png", kPng, v::FileKind::Png},
        {"faktura.xml", "<?xml version=\"1.0\"?><Invoice/>", v::FileKind::Xml},
        {"oioubl.xml", "\xEF\xBB\xBF\n  <Invoice xmlns=\"urn:oasis\">", v::FileKind::Xml},
        {"kredit.xml", "<ubl:CreditNote xmlns:ubl=\"x\">", v::FileKind::Xml},
        {"program.pdf", QByteArray("MZ\x90\x00\x03", 5), std::nullopt},
        {"billede.png", kPdf, std::nullopt}, // a PDF under a picture's name
        {"kvittering.exe", kPdf, std::nullopt},
        {"tom.pdf", QByteArray(), std::nullopt},
        {"noter.xml", "<html><body/></html>", std::nullopt},
        {"Invoices.xml", "<Invoices>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // An accepted file keeps the name it was given as fileName.
        if (c.kind) {
            const v::VoucherFile f = v::checkVoucherFile(name, c.content);
            EXPECT_EQ(f.kind, *c.kind);
            EXPECT_EQ(f.fileName, name);
        } else {
            // Every refused case gives the same message, naming the file and saying that both
            // ending and content were checked.
            EXPECT_EQ(refusal([&] { v::checkVoucherFile(name, c.content); }),
                      QStringLiteral("Filen \"%1\" er hverken en PDF, et JPEG- eller PNG-billede "
                                     "eller en e-faktura i XML (både endelsen og indholdet er "
                                     "kontrolleret); filen er ikke tilknyttet.")
                          .arg(name));
        }
    }
}

TEST_F(VouchersTest, AFileOverTwentyMegabytesIsRefusedBeforeItIsRead)
{
    // The file starts with a PDF header and is then grown, so only its size can cause the refusal.
    QFile big(dir.filePath(QStringLiteral("stor.pdf")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("%PDF-1.4\n");
    // resize fills the rest with zero bytes; 21 * 1024 * 1024 bytes is reported as 21 MB, so the
    // message counts megabytes of 1024 * 1024 bytes.
    ASSERT_TRUE(big.resize(qint64(21) * 1024 * 1024));
    big.close();
    EXPECT_EQ(refusal([&] { v::readVoucherFile(big.fileName()); }),
              QStringLiteral("Filen \"stor.pdf\" fylder 21 MB. Et bilag må højst fylde 20 MB; "
                             "filen er ikke tilknyttet."));
    // Exactly the limit is a voucher still.
    ASSERT_TRUE(QFile::resize(big.fileName(), v::kMaxBytes));
    // A file of exactly kMaxBytes is accepted and read whole, so the limit is inclusive.
    EXPECT_EQ(v::readVoucherFile(big.fileName()).content.size(), v::kMaxBytes);
}

// A set made before the files existed gets their tables when the first file comes, and is not
// incomplete without them.
TEST_F(VouchersTest, AnOlderSetGetsTheTablesWithItsFirstFile)
{
    // Dropping both tables makes the set look like one made before voucher files existed.
    conn->dropTable(QString::fromLatin1(v::kLinkTable));
    conn->dropTable(QString::fromLatin1(v::kFileTable));
    // missingTables reports nothing, so these two tables are not needed for a set to count as
    // complete.
    EXPECT_TRUE(store::setdb::missingTables(*conn).isEmpty());
    // attachments answers with an empty list instead of failing on the absent tables.
    EXPECT_TRUE(v::attachments(*conn).empty());
    postRow(QStringLiteral("Bil.1"), today);
    EXPECT_EQ(v::missingVouchers(*conn), QStringList{QStringLiteral("Bil.1")});

    // The target is {cash line, document, voucher}, and zeros mean neither a cash line nor a
    // document. This first attach creates the tables again, after which Bil.1 is no longer
    // missing.
    v::attach(*conn, {0, 0, QStringLiteral("Bil.1")},
              v::checkVoucherFile(QStringLiteral("a.pdf"), kPdf));
    EXPECT_EQ(v::attachments(*conn).size(), 1u);
    EXPECT_TRUE(v::missingVouchers(*conn).isEmpty());
}

TEST_F(VouchersTest, TheSameContentIsStoredOnceAndANameOncePerVoucher)
{
    postRow(QStringLiteral("Bil.1"), today);
    postRow(QStringLiteral("Bil.2"), today);
    const qint64 line = cashLine(QStringLiteral("3"));
    // One checked file goes to two vouchers and, under another name, to a cash line: the content
    // is stored once and linked three times.
    const v::VoucherFile pdf = v::checkVoucherFile(QStringLiteral("kvittering.pdf"), kPdf);
    v::attach(*conn, {0, 0, QStringLiteral("Bil.1")}, pdf);
    v::attach(*conn, {0, 0, QStringLiteral("Bil.2")}, pdf);
    v::attach(*conn, {line, 0, {}}, v::checkVoucherFile(QStringLiteral("kopi.pdf"), kPdf));
    EXPECT_EQ(count("Bilagsfil"), 1);
    EXPECT_EQ(count("Bilagslink"), 3);

    EXPECT_EQ(
        refusal([&] {
            // The name is what counts per voucher: new content under a name Bil.1 already has is
            // refused.
            v::attach(*conn, {0, 0, QStringLiteral("Bil.1")},
                      v::checkVoucherFile(QStringLiteral("kvittering.pdf"), kPdf + "x"));
        }),
        QStringLiteral("Bilag Bil.1 har allerede en fil ved navn \"kvittering.pdf\"; filen er "
                       "ikke tilknyttet igen."));
    // A voucher that is nowhere, and a line that went meanwhile, take nothing.
    EXPECT_EQ(refusal([&] {
                  v::attach(*conn, {0, 0, QStringLiteral("Bil.9")}, pdf);
              }),
              QStringLiteral("Der er intet bilag Bil.9: det er hverken bogført, i kassekladden "
                             "eller et dokument."));
    // line + 1 lies past the one cash line added here; the test asserts only that some refusal is
    // given.
    EXPECT_FALSE(refusal([&] { v::attach(*conn, {line + 1, 0, {}}, pdf); }).isEmpty());
    // The refused attaches leave both tables as they were.
    EXPECT_EQ(count("Bilagsfil"), 1);
    EXPECT_EQ(count("Bilagslink"), 3);

    const std::vector<v::Attachment> bil1 = v::ofVoucher(*conn, QStringLiteral("Bil.1"));
    ASSERT_EQ(bil1.size(), 1u);
    // content returns the stored bytes, and postingDate comes from the voucher's posting row.
    EXPECT_EQ(v::content(*conn, bil1.front()), kPdf);
    EXPECT_EQ(bil1.front().postingDate, today);
    // 64 characters is the length of a SHA-256 digest written in hex.
    EXPECT_EQ(bil1.front().sha256.size(), 64);
}

// A posted voucher's file stays five years after the end of its year; before posting, a
// cash line's file may go, and the content goes when nothing else uses it.
TEST_F(VouchersTest, APostedVouchersFileIsKeptFiveYearsAfterItsYear)
{
    postRow(QStringLiteral("Bil.1"), today);
    // A posting in year Y is kept until 31-12 of Y + 5. Bil.2 (Y - 6) therefore ran out at the end
    // of last year, while Bil.3 (Y - 5) is kept to the end of this year.
    postRow(QStringLiteral("Bil.2"), QDate(today.year() - 6, 12, 31));
    postRow(QStringLiteral("Bil.3"), QDate(today.year() - 5, 1, 1));
    const qint64 line = cashLine(QStringLiteral("4"));
    for (const char* voucher : {"Bil.1", "Bil.2", "Bil.3"})
        v::attach(*conn, {0, 0, QString::fromLatin1(voucher)},
                  v::checkVoucherFile(QStringLiteral("a.pdf"), kPdf + voucher));
    v::attach(*conn, {line, 0, {}}, v::checkVoucherFile(QStringLiteral("b.png"), kPng));
    // front() is enough because each voucher here has one file.
    auto idOf = [&](const char* voucher) {
        return v::ofVoucher(*conn, QString::fromLatin1(voucher)).front().id;
    };

    // Bil.1, posted this year, is kept until 31-12 of this year plus five, shown as dd-MM-yyyy.
    const QString until = QStringLiteral("31-12-%1").arg(today.year() + 5);
    EXPECT_EQ(refusal([&] { v::remove(*conn, idOf("Bil.1"), today); }),
              QStringLiteral("Bilag Bil.1 er bogført %1 og skal gemmes til og med %2 (fem år "
                             "efter regnskabsårets udløb). Filen \"a.pdf\" kan ikke fjernes.")
                  .arg(today.toString(QStringLiteral("dd-MM-yyyy")), until));
    // Bil.3's last day is 31-12 of this year, so removing its file today is still refused.
    EXPECT_FALSE(refusal([&] { v::remove(*conn, idOf("Bil.3"), today); }).isEmpty());
    // Neither refusal removed anything.
    EXPECT_EQ(count("Bilagslink"), 4);

    // Bil.2's period has ended and the cash line is not posted, so both files may go. No other
    // link uses their contents, so those leave Bilagsfil too, leaving the files of Bil.1 and
    // Bil.3.
    v::remove(*conn, idOf("Bil.2"), today);
    v::remove(*conn, v::ofCashLine(*conn, line).front().id, today);
    EXPECT_EQ(count("Bilagslink"), 2);
    EXPECT_EQ(count("Bilagsfil"), 2);
}

TEST_F(VouchersTest, OnlyPostedVouchersWithoutAFileAreMissing)
{
    postRow(QStringLiteral("Bil.1"), today);
    postRow(QStringLiteral("Bil.2"), today);
    // Bil.2 is posted twice, and its one file covers both rows.
    postRow(QStringLiteral("Bil.2"), today);
    postRow(QStringLiteral("Fak.3"), today);
    postRow(QStringLiteral("Bil.4"), today);
    // A row with an empty voucher number is not listed as missing.
    postRow(QStringLiteral(""), today);
    // Rows marked 'Primo' in Div1 are left out of the missing list.
    postRow(QStringLiteral("Fak.1"), today, "Primo"); // carried from the year before
    v::attach(*conn, {0, 0, QStringLiteral("Bil.2")},
              v::checkVoucherFile(QStringLiteral("a.pdf"), kPdf));
    // The list follows the order in which the vouchers were posted.
    EXPECT_EQ(
        v::missingVouchers(*conn),
        (QStringList{QStringLiteral("Bil.1"), QStringLiteral("Fak.3"), QStringLiteral("Bil.4")}));
    // The second argument names vouchers to leave out of the list.
    EXPECT_EQ(v::missingVouchers(*conn, {QStringLiteral("Bil.4")}),
              (QStringList{QStringLiteral("Bil.1"), QStringLiteral("Fak.3")}));
}

// Writing out never writes over a file, and writes nothing when one content is damaged.
TEST_F(VouchersTest, WritingOutRefusesAnExistingFileAndDamagedContent)
{
    postRow(QStringLiteral("Bil.1"), today);
    v::attach(*conn, {0, 0, QStringLiteral("Bil.1")},
              v::checkVoucherFile(QStringLiteral("a.pdf"), kPdf));
    v::attach(*conn, {0, 0, QStringLiteral("Bil.1")},
              v::checkVoucherFile(QStringLiteral("b.png"), kPng));
    const std::vector<v::Attachment> files = v::ofVoucher(*conn, QStringLiteral("Bil.1"));
    // ud/bilag does not exist yet, so writeOut creates both levels.
    const QString out = dir.filePath(QStringLiteral("ud/bilag"));

    // writeOut returns one entry per file written, and each file takes its attachment's name.
    EXPECT_EQ(v::writeOut(*conn, files, out).size(), 2);
    QFile a(out + QStringLiteral("/a.pdf"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), kPdf);
    a.close();
    // Only b.png is removed, so the second run finds a.pdf in place.
    ASSERT_TRUE(QFile::remove(out + QStringLiteral("/b.png")));
    // Every target is checked before anything is written: the refusal over a.pdf leaves b.png
    // unwritten although its name was free.
    EXPECT_EQ(refusal([&] { v::writeOut(*conn, files, out); }),
              QStringLiteral("%1/a.pdf findes allerede og overskrives ikke; intet er skrevet ud.")
                  .arg(out));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/b.png")));

    // Replaces the stored bytes behind the first attachment, a.pdf, while its SHA256 stays, so the
    // checksum no longer matches.
    store::Sql(*conn, QStringLiteral("UPDATE Bilagsfil SET Indhold = :c WHERE SHA256 = :h"))
        .bind(QStringLiteral(":c"), QByteArray("%PDF-forged"))
        .bind(QStringLiteral(":h"), files.front().sha256)
        .exec();
    const QString other = dir.filePath(QStringLiteral("andet"));
    // Content is checked against SHA256 before writing; on a mismatch not even the output
    // directory is created.
    EXPECT_EQ(refusal([&] { v::writeOut(*conn, files, other); }),
              QStringLiteral("Filen \"a.pdf\" til bilag Bil.1 er beskadiget i regnskabet "
                             "(kontrolsummen passer ikke); den er ikke skrevet ud."));
    EXPECT_FALSE(QFileInfo::exists(other));
}

// A document deleted before it is posted takes its files; a posted voucher keeps its own.
TEST_F(VouchersTest, ADeletedDocumentTakesOnlyItsUnpostedFiles)
{
    // Two documents, ids 501 and 502, serve as the document targets below.
    store::Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, N3) VALUES "
                                     "(501, 0, 1, 3), (502, 0, 1, 4)"))
        .exec();
    // Only Fak.4 is posted; Fak.3 exists only as document 501.
    postRow(QStringLiteral("Fak.4"), today);
    v::attach(*conn, {0, 501, QStringLiteral("Fak.3")},
              v::checkVoucherFile(QStringLiteral("3.pdf"), kPdf));
    v::attach(*conn, {0, 502, QStringLiteral("Fak.4")},
              v::checkVoucherFile(QStringLiteral("4.pdf"), kPdf + "4"));
    // Dropping 501 removes its unposted file together with the content. Dropping 502 leaves
    // Fak.4's file, now tied to the voucher alone with documentId 0.
    v::dropDocumentFiles(*conn, 501);
    v::dropDocumentFiles(*conn, 502);
    const std::vector<v::Attachment> left = v::attachments(*conn);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().voucher, QStringLiteral("Fak.4"));
    EXPECT_EQ(left.front().documentId, 0);
    EXPECT_EQ(left.front().postingDate, today);
    EXPECT_EQ(count("Bilagsfil"), 1);
}
