/*
 * Drives the "voucher" commands of ledgerctl through a test fixture and follows a file attached to
 * a journal line through posting, listing, retrieval, backup, restore and the partial year-end
 * reset. The fixture adds journal lines straight into the set, writes input files into the
 * temporary folder and reads results back. It also counts rows with read-only SQL, either in the
 * live set or in any other set folder. Run output is checked as whole lines, with the first row of
 * each listing treated as a heading. A second test passes a table of bad inputs and checks each
 * exit code and message, and that no file was stored.
 */
#include "cash/CashLine.h"
#include "ledger/Vouchers.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::cash;
using namespace kolbrix::store;
using kolbrix::testing::CtlRun;

namespace
{

class LedgerctlVoucher : public kolbrix::testing::LedgerctlInstall
{
protected:
    // The base class is initialised before these members, so home is already set when setFolder is
    // built from it.
    const QString setFolder = home + QStringLiteral("/Dbase/Kolbrix");
    // Binary bytes all through, so that any text conversion on the way would show.
    const QByteArray pdf = [] {
        QByteArray b("%PDF-1.7\n");
        for (int i = 0; i < 5000; ++i)
            b.append(char(i * 7 % 256));
        return b;
    }();

    CtlRun voucher(const QStringList& args)
    {
        return run(QStringList{QStringLiteral("voucher")} + args);
    }

    QString file(const QString& name, const QByteArray& content)
    {
        // The QFile is closed when it goes out of scope at return, so the content is on disk
        // before the path is handed to ledgerctl.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }
    QByteArray read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // Gross equals net and the line is VAT-free with the flag "Ja". The date is today, so the
    // retention year asserted later moves with the current year.
    void addLine(const char* number, qint64 kroner)
    {
        auto conn = setdb::open(setFolder);
        CashLine l;
        l.voucher = QString::fromLatin1(number);
        l.kind = Kind::Expense;
        l.date = QDate::currentDate();
        l.toNo = 1410;
        l.toName = QStringLiteral("Annoncer og reklame");
        l.fromNo = 5720;
        l.fromName = QStringLiteral("Bank");
        l.gross = Amount(kroner, 0);
        l.net = Amount(kroner, 0);
        l.vatFree = QStringLiteral("Ja");
        l.text = QStringLiteral("Bilag %1").arg(l.voucher);
        insertLine(*conn, l);
    }
    qint64 count(const QString& folder, const char* sql)
    {
        // Opened read-only so that counting never changes the set being checked.
        auto conn = setdb::open(folder, setdb::Access::ReadOnly);
        return Sql(*conn, QString::fromLatin1(sql)).scalar().toLongLong();
    }
    QStringList lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }
};

} // namespace

// The file given before posting follows the line onto its voucher and comes back byte for
// byte after the posting, a backup and its restore, and from the old year's books after the
// year-end reset, which leaves the new year without it.
TEST_F(LedgerctlVoucher, AFileAttachedBeforePostingLastsThroughBackupRestoreAndReset)
{
    addLine("7", 125);
    addLine("8", 250);
    addLine("9", 40);
    const QString receipt = file(QStringLiteral("kvittering.pdf"), pdf);
    // The voucher is given as "Bil.007" but reported as "Bil.7", so leading zeros in the number
    // are dropped.
    CtlRun r = voucher({QStringLiteral("attach"), QStringLiteral("Bil.007"), receipt});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(
        QStringLiteral("Bil.7: kvittering.pdf (PDF, 5009 bytes) tilknyttet kassekladden")))
        << r.out.toStdString();
    // The same file again, for another voucher: stored once.
    ASSERT_EQ(voucher({QStringLiteral("attach"), QStringLiteral("Bil.8"), receipt}).exitCode, 0);
    // The second attach reuses the stored content. One Bilagsfil row is shared by two Bilagslink
    // rows.
    EXPECT_EQ(count(setFolder, "SELECT count(*) FROM Bilagsfil"), 1);
    EXPECT_EQ(count(setFolder, "SELECT count(*) FROM Bilagslink"), 2);

    ASSERT_EQ(
        run({QStringLiteral("cash"), QStringLiteral("post"), QStringLiteral("--all")}).exitCode, 0);
    r = voucher({QStringLiteral("list")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList listed = lines(r.out);
    // The heading, Bil.7 and Bil.8. Bil.9 has no file and is therefore not listed.
    ASSERT_EQ(listed.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(listed[1].startsWith(QStringLiteral("Bil.7        Bogført   ") +
                                     QDate::currentDate().toString(Qt::ISODate) +
                                     QStringLiteral(" PDF        5009 ")))
        << listed[1].toStdString();
    EXPECT_TRUE(listed[1].endsWith(QStringLiteral(" kvittering.pdf")));
    EXPECT_TRUE(listed[2].startsWith(QStringLiteral("Bil.8 ")));

    // Exactly the posted vouchers without a file.
    r = voucher({QStringLiteral("list"), QStringLiteral("--missing")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(lines(r.out), QStringList{QStringLiteral("Bil.9")});

    const QString out = dir.filePath(QStringLiteral("ud"));
    ASSERT_EQ(
        voucher({QStringLiteral("get"), QStringLiteral("Bil.7"), QStringLiteral("--out"), out})
            .exitCode,
        0);
    // The retrieved file must equal the input byte for byte, so any text conversion of the binary
    // content would fail here.
    EXPECT_EQ(read(out + QStringLiteral("/kvittering.pdf")), pdf);
    // A second time would write over the first: refused.
    r = voucher({QStringLiteral("get"), QStringLiteral("Bil.7"), QStringLiteral("--out"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("findes allerede og overskrives ikke")));

    // A voucher of this year cannot lose its file.
    r = voucher(
        {QStringLiteral("remove"), QStringLiteral("Bil.7"), QStringLiteral("kvittering.pdf")});
    // With today's date the expected message names 31-12 of the current year plus five.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("skal gemmes til og med 31-12-%1").arg(QDate::currentDate().year() + 5)))
        << r.err.toStdString();

    const QString backup = dir.filePath(QStringLiteral("kopi"));
    // The backup is taken while Bil.9 still has no file.
    ASSERT_EQ(run({QStringLiteral("backup"), QStringLiteral("--to"), backup}).exitCode, 0);
    // A file given after the backup is not in it, and the restore takes it away again.
    ASSERT_EQ(voucher({QStringLiteral("attach"), QStringLiteral("Bil.9"),
                       file(QStringLiteral("bon.png"), QByteArray("\x89PNG\r\n\x1A\n-", 9))})
                  .exitCode,
              0);
    // With the PNG on Bil.9, no posted voucher lacks a file.
    EXPECT_TRUE(
        lines(voucher({QStringLiteral("list"), QStringLiteral("--missing")}).out).isEmpty());
    // "--over" restores over the existing set. Bil.9 is missing its file again afterwards, because
    // the file was attached after the backup.
    r = run({QStringLiteral("restore"), backup, QStringLiteral("--over")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(lines(voucher({QStringLiteral("list"), QStringLiteral("--missing")}).out),
              QStringList{QStringLiteral("Bil.9")});
    const QString restored = dir.filePath(QStringLiteral("hentet"));
    ASSERT_EQ(
        voucher({QStringLiteral("get"), QStringLiteral("Bil.7"), QStringLiteral("--out"), restored})
            .exitCode,
        0);
    EXPECT_EQ(read(restored + QStringLiteral("/kvittering.pdf")), pdf);

    // After the partial reset the new year has no vouchers and no stored files.
    r = run({QStringLiteral("reset"), QStringLiteral("--partly")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(lines(voucher({QStringLiteral("list")}).out).size(), 1); // the heading alone
    EXPECT_TRUE(
        lines(voucher({QStringLiteral("list"), QStringLiteral("--missing")}).out).isEmpty());
    EXPECT_EQ(count(setFolder, "SELECT count(*) FROM Bilagsfil"), 0);

    // The reset leaves exactly one automatic backup folder whose name starts with "Før
    // nulstilling". That folder holds the old year's books.
    const QStringList resetBackups =
        QDir(Paths(home).autoBackup()).entryList({QStringLiteral("Før nulstilling *")}, QDir::Dirs);
    ASSERT_EQ(resetBackups.size(), 1);
    auto old = setdb::open(Paths(home).autoBackup() + u'/' + resetBackups.front(),
                           setdb::Access::ReadOnly);
    // The old year's copy is read directly through the vouchers library, not through ledgerctl.
    const std::vector<ledger::vouchers::Attachment> kept =
        ledger::vouchers::ofVoucher(*old, QStringLiteral("Bil.7"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ledger::vouchers::content(*old, kept.front()), pdf);
}

TEST_F(LedgerctlVoucher, WrongFilesAndUnknownVouchersAreRefused)
{
    addLine("1", 100);
    const QString big = file(QStringLiteral("stor.pdf"), "%PDF-1.4\n");
    // Grows the file to 21 MiB, so its size is reported as 21 MB against the 20 MB limit.
    ASSERT_TRUE(QFile::resize(big, qint64(21) * 1024 * 1024));
    // The length is given explicitly because the content contains zero bytes, at which the
    // C-string constructor would stop.
    const QString exe = file(QStringLiteral("faktura.pdf"), QByteArray("MZ\x90\x00\x03\x00", 6));
    struct Case {
        QStringList args;
        int code;
        QString said;
    };
    // Each case gives its arguments, the expected exit code and a piece of the expected error
    // text. Code 2 with "usage:" is for a missing argument, and code 1 is for a refused input or
    // an unknown voucher such as Fak.4.
    const Case cases[] = {
        {{QStringLiteral("attach"), QStringLiteral("Bil.1"), big},
         1,
         QStringLiteral("Filen \"stor.pdf\" fylder 21 MB. Et bilag må højst fylde 20 MB")},
        {{QStringLiteral("attach"), QStringLiteral("Bil.1"), exe},
         1,
         QStringLiteral("Filen \"faktura.pdf\" er hverken en PDF")},
        {{QStringLiteral("attach"), QStringLiteral("Fak.4"), file(QStringLiteral("a.pdf"), "%PDF")},
         1,
         QStringLiteral("Der er intet bilag Fak.4")},
        {{QStringLiteral("get"), QStringLiteral("Bil.1"), QStringLiteral("--out"), dir.path()},
         1,
         QStringLiteral("voucher Bil.1 has no files")},
        {{QStringLiteral("attach"), QStringLiteral("Bil.1")}, 2, QStringLiteral("usage:")},
        {{QStringLiteral("get"), QStringLiteral("Bil.1")}, 2, QStringLiteral("usage:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CtlRun r = voucher(c.args);
        EXPECT_EQ(r.exitCode, c.code);
        // A refused command prints nothing on stdout.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
    }
    // No case stored a file, even though some inputs were valid files.
    EXPECT_EQ(count(setFolder, "SELECT count(*) FROM Bilagsfil"), 0);
}
