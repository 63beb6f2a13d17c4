#include "sets/YearEnd.h"

#include "core/Amount.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/Posting.h"
#include "ledger/Vouchers.h"
#include "sets/Backup.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QFile>
#include <QHash>
#include <limits>
#include <map>
#include <vector>

namespace kolbrix::sets
{

using namespace store;

std::optional<ResetKind> resetChoice(bool totally, bool partly, Prompter& prompter, Language lang)
{
    if (totally && partly) {
        prompter.information(tr(msg::ResetBothChosenCaption, lang), tr(msg::ResetBothChosen, lang));
        return std::nullopt;
    }
    if (!totally && !partly) {
        prompter.information(tr(msg::ResetNoneChosenCaption, lang), tr(msg::ResetNoneChosen, lang));
        return std::nullopt;
    }
    return totally ? ResetKind::Totally : ResetKind::Partly;
}

namespace
{

// The journal's ledger header rows that a reset always keeps.
const QString kKeptHeaders = QStringLiteral("(80000, 99999, 100000, 999999)");
// Posting rows have an empty kind; a missing one counts as empty.
const QString kPostingRow = QStringLiteral("COALESCE(Art, '') = ''");
// A posted document of a kind that is paid (invoices and credit notes, sales and purchase),
// not paid yet.
const QString kOpenDocument =
    QStringLiteral("FakturaKopi = 1 AND COALESCE(Bogfoert, 0) = 1 AND COALESCE(B1, 0) = 0 AND "
                   "COALESCE(NytTilbud, 0) = 0 AND COALESCE(B3, 0) = 0");

// The register's collective and total rows: header rows only, never posted to.
bool isRegisterFrame(qint64 account)
{
    return account == 80000 || account == 99999 || account == 100000 || account == 999999;
}

// A balance kept per voucher: the open items of a collective account or of a customer or
// supplier account, each carried under the voucher it was posted with so that a payment in
// the new year still finds it.
struct OpenItem {
    qint64 account = 0;
    QString name;
    QString voucher;
    std::optional<qint64> postingNo;
    qint64 net = 0; // ten-thousandths, debit minus credit
};

struct Balances {
    struct Account {
        QString name;
        qint64 net = 0; // ten-thousandths, debit minus credit
    };
    std::map<qint64, Account> status; // balance-sheet accounts of the chart
    qint64 result = 0;                // the operating accounts together
    qint64 other = 0;                 // postings on accounts that are neither
    // Accounts with a balance that cannot be carried: headings, sums, unknown numbers.
    std::map<qint64, qint64> stray;
    std::vector<OpenItem> openItems; // the collective accounts' and the register's
};

// Whole ten-thousandths per row, summed as integers: no drift over a year of rows. BIGINT,
// since a server's INTEGER holds 32 bits (SQLite reads the name as its 64-bit integer).
const QString kNetSum = QStringLiteral("SUM(CAST(ROUND(COALESCE(Bdebet, 0) * 10000) AS BIGINT)) - "
                                       "SUM(CAST(ROUND(COALESCE(Bkredit, 0) * 10000) AS BIGINT))");

qint64 collectiveAccount(const QString& folder, const char* file, qint64 standard)
{
    bool ok = false;
    const qint64 n = settings::readLine(Paths::child(folder, QString::fromLatin1(file)))
                         .trimmed()
                         .toLongLong(&ok);
    return ok ? n : standard;
}

// The open items of the accounts in [from, to], voucher by voucher.
void readOpenItems(Connection& conn, qint64 from, qint64 to, const QHash<qint64, QString>& names,
                   Balances& b)
{
    Sql q(conn, QStringLiteral("SELECT Kontonummer, COALESCE(Infonr, ''), MIN(Posteringsnr), "
                               "MAX(Posteringsnr), MAX(TRIM(Kontonavn)), ") +
                    kNetSum + QStringLiteral(" FROM Bogtab WHERE ") + kPostingRow +
                    QStringLiteral(" AND Kontonummer >= :from AND Kontonummer <= :to "
                                   "GROUP BY Kontonummer, COALESCE(Infonr, '') "
                                   "ORDER BY Kontonummer, MIN(BogID)"));
    q.bind(QStringLiteral(":from"), from).bind(QStringLiteral(":to"), to).exec();
    while (q.next()) {
        const qint64 account = q.value(0).toLongLong();
        const qint64 net = q.value(5).toLongLong();
        if (net == 0)
            continue;
        if (isRegisterFrame(account)) {
            b.stray[account] += net;
            continue;
        }
        OpenItem item;
        item.account = account;
        item.voucher = q.value(1).toString();
        if (!q.value(2).isNull() && q.value(2) == q.value(3))
            item.postingNo = q.value(2).toLongLong();
        item.name = names.value(account, q.value(4).toString());
        item.net = net;
        b.openItems.push_back(std::move(item));
    }
}

Balances readBalances(Connection& conn, const QString& folder)
{
    QHash<qint64, std::pair<QString, int>> chart; // number -> name, kind
    Sql c(conn, QStringLiteral("SELECT Kontonummer, Kontonavn, Typekode FROM Finans "
                               "WHERE Kontonummer >= 0"));
    c.exec();
    while (c.next())
        chart.insert(c.value(0).toLongLong(),
                     {c.value(1).toString(), c.value(2).isNull() ? -1 : c.value(2).toInt()});
    Sql q(conn, QStringLiteral("SELECT Kontonummer, ") + kNetSum +
                    QStringLiteral(" FROM Bogtab WHERE ") + kPostingRow +
                    QStringLiteral(" AND Kontonummer >= 0 AND Kontonummer < 80000 "
                                   "GROUP BY Kontonummer"));
    q.exec();
    Balances b;
    while (q.next()) {
        const qint64 account = q.value(0).toLongLong();
        const qint64 net = q.value(1).toLongLong();
        const auto it = chart.constFind(account);
        const int kind = it == chart.constEnd() ? -1 : it->second;
        if (kind == 1) {
            b.status[account] = {it->first, net};
        } else if (kind == 0) {
            b.result += net;
        } else {
            b.other += net;
            if (net != 0)
                b.stray[account] = net;
        }
    }
    // Balance accounts without postings of their own may still take the result.
    for (auto it = chart.constBegin(); it != chart.constEnd(); ++it)
        if (it->second == 1 && !b.status.count(it.key()))
            b.status[it.key()] = {it->first, 0};

    // The collective accounts are carried voucher by voucher, as the open items they hold.
    QHash<qint64, QString> names;
    for (auto it = chart.constBegin(); it != chart.constEnd(); ++it)
        names.insert(it.key(), it->first);
    for (const qint64 collective : {collectiveAccount(folder, "debitorsum.inf", 5600),
                                    collectiveAccount(folder, "kreditorsum.inf", 6800)}) {
        const auto status = b.status.find(collective);
        if (status == b.status.end())
            continue; // not a balance account of the chart: carried as any other account
        const size_t first = b.openItems.size();
        readOpenItems(conn, collective, collective, names, b);
        qint64 items = 0;
        for (size_t i = first; i < b.openItems.size(); ++i)
            items += b.openItems[i].net;
        // What the items do not cover stays with the account's own opening row (nothing,
        // unless the result is carried onto it).
        status->second.net -= items;
    }
    Sql r(conn, QStringLiteral("SELECT KontonummerN, Kontonavn FROM Kartotek WHERE Original = 1 "
                               "AND KontonummerN IS NOT NULL"));
    r.exec();
    QHash<qint64, QString> registerNames;
    while (r.next())
        registerNames.insert(r.value(0).toLongLong(), r.value(1).toString());
    readOpenItems(conn, 80000, std::numeric_limits<qint64>::max(), registerNames, b);
    return b;
}

QString strayList(const std::map<qint64, qint64>& stray, NumberFormat format)
{
    QStringList lines;
    for (const auto& [account, net] : stray)
        lines << QStringLiteral("%1: %2").arg(account).arg(
            formatAmount(Amount::fromTenThousandths(net), format, true));
    return lines.join(u'\n');
}

QDate defaultOpeningDate(Connection& conn, const QDate& today)
{
    const QVariant last =
        Sql(conn, QStringLiteral("SELECT MAX(Bdato) FROM Bogtab WHERE ") + kPostingRow).scalar();
    const QDate d = QDate::fromString(last.toString().left(10), Qt::ISODate);
    return QDate((d.isValid() ? d : today).year() + 1, 1, 1);
}

class Steps
{
public:
    Steps(Connection& conn, const ResetStepHook& hook, std::function<void()> beforeFirst)
        : conn_(conn), hook_(hook), beforeFirst_(std::move(beforeFirst))
    {
    }
    int run(const QString& statement)
    {
        if (done_ == 0 && beforeFirst_)
            beforeFirst_();
        Sql q(conn_, statement);
        q.exec();
        ++done_;
        if (hook_)
            hook_(done_);
        return q.rowsAffected();
    }
    // A table that this set lacks (an older set without it) is passed over.
    void runIfTable(const QString& table, const QString& statement)
    {
        if (conn_.tableExists(table))
            run(statement);
    }

private:
    Connection& conn_;
    const ResetStepHook& hook_;
    std::function<void()> beforeFirst_;
    int done_ = 0;
};

} // namespace

ResetResult resetSet(ActiveSet& set, const ResetOptions& options, const QDate& today,
                     const std::function<void(int)>& progress, const ResetStepHook& afterStep)
{
    auto gauge = [&](int p) {
        if (progress)
            progress(p);
    };
    Connection& conn = set.connection();
    const bool carry = options.carryBalances;
    if (carry && (options.kind != ResetKind::Partly || !options.keepChart))
        throw ResetRefused(tr(msg::CarryNeedsChart, options.lang));

    ResetResult result;
    gauge(0);
    // The books as they were stay within reach: a backup of their own, which no later
    // backup replaces, made once the reset's checks have passed and before anything goes.
    auto backUp = [&] {
        try {
            result.backupFolder =
                makeResetBackup(set, QDateTime(today, QTime::currentTime())).folder;
        } catch (const StoreError& e) {
            throw StoreError(e.kind(), msg::ResetBackupFailed,
                             {backupRoot(set), e.text(options.lang)}, e.detail());
        }
    };

    const QString folder = set.dataFolder();
    // The counter files' new texts, written beside them and put in place after the commit.
    struct Staged {
        QList<QPair<QString, QString>> files; // staged, file
        ~Staged()
        {
            for (const auto& [staged, file] : files)
                QFile::remove(staged);
        }
    } staged;
    Transaction tx(conn);
    Steps steps(conn, afterStep, backUp);
    const QString zeroHeaders =
        QStringLiteral("UPDATE Bogtab SET Bdebet = 0, BdebetA = '0,00', Bkredit = 0, "
                       "BkreditA = '0,00', Bsaldo = 0, BsaldoA = '0,00' WHERE Art = 'Oskr'");
    const QString dropChartJournal =
        QStringLiteral("DELETE FROM Bogtab WHERE Kontonummer NOT IN ") + kKeptHeaders +
        QStringLiteral(" OR Kontonummer IS NULL OR ") + kPostingRow;
    const QString dropChart = QStringLiteral("DELETE FROM Finans WHERE Kontonummer >= 0");
    const QString clearOverNr =
        QStringLiteral("UPDATE Finans SET SidsteOverNr = 0 WHERE COALESCE(Type, '') = '' AND "
                       "COALESCE(Momsfri, '') = ''");

    // The vouchers' files stay with the old year's books, which the backup above keeps
    // whole. A file that stays in the new year (on a document the reset keeps) first takes
    // its posting date from the journal rows that go, so its keeping time stays known.
    const QString links = QString::fromLatin1(ledger::vouchers::kLinkTable);
    // Once the checks have passed: the first statement makes the backup.
    auto stampVoucherDates = [&] {
        steps.runIfTable(
            links,
            QStringLiteral("UPDATE Bilagslink SET Bilagsdato = (SELECT MAX(b.Bdato) FROM "
                           "Bogtab b WHERE b.Infonr = Bilagslink.Infonr AND "
                           "COALESCE(b.Art, '') = '' AND COALESCE(b.Div1, '') <> '") +
                QString::fromLatin1(kOpeningMark) +
                QStringLiteral("') WHERE Bilagsdato IS NULL AND COALESCE(Infonr, '') <> ''"));
    };
    if (options.kind == ResetKind::Totally) {
        stampVoucherDates();
        steps.run(QStringLiteral("DELETE FROM Kartotek WHERE COALESCE(KontonummerN, -1) "
                                 "NOT IN (100000, 80000)"));
        steps.run(options.keepChart ? QStringLiteral("DELETE FROM Bogtab WHERE ") + kPostingRow
                                    : dropChartJournal);
        gauge(10);
        if (options.keepChart)
            steps.run(QStringLiteral("DELETE FROM Bogtab WHERE (Kontonummer > 79999 AND "
                                     "Kontonummer NOT IN ") +
                      kKeptHeaders + QStringLiteral(") OR ") + kPostingRow);
        steps.run(zeroHeaders);
        if (!options.keepChart)
            steps.run(dropChart);
        gauge(20);
        steps.run(QStringLiteral("UPDATE Finans SET Bogfoert = 0 WHERE Kontonummer >= 0"));
        if (!options.keepChart)
            steps.run(clearOverNr);
        steps.run(QStringLiteral("DELETE FROM Brev WHERE Kontonummer > 0"));
        steps.run(QStringLiteral("DELETE FROM Huskat WHERE ID > 0"));
        gauge(30);
        steps.run(QStringLiteral("DELETE FROM Kasse WHERE Id > 0"));
        steps.runIfTable(QStringLiteral("Kreditnota"),
                         QStringLiteral("DELETE FROM Kreditnota WHERE ID > 0"));
        steps.run(QStringLiteral("DELETE FROM Telefon WHERE Id > 0"));
        gauge(40);
        if (!options.keepStock)
            steps.run(QStringLiteral("DELETE FROM Varelager WHERE ID > 0"));
        const Counters::Values start = Counters::resetValues();
        Sql(conn, QStringLiteral("UPDATE FlagTab SET IDnu = :idnu, Bogpostnr = :bogpostnr, "
                                 "Bilagsnrauto = :bilag, SidsteSalgsFakNr = :faknr, "
                                 "SidsteKundeNr = :kunde, SidsteLeverandoerNr = :lev"))
            .bind(QStringLiteral(":idnu"), start.idnu)
            .bind(QStringLiteral(":bogpostnr"), start.bogpostnr)
            .bind(QStringLiteral(":bilag"), start.bilagsnrauto)
            .bind(QStringLiteral(":faknr"), start.sidsteSalgsFakNr)
            .bind(QStringLiteral(":kunde"), start.sidsteKundeNr)
            .bind(QStringLiteral(":lev"), start.sidsteLeverandoerNr)
            .exec();
        // The counter files are written whole beside their places inside the transaction's
        // span; a full disk stops the reset here with every file as it was.
        for (const DocumentCounterFile& f : kDocumentCounterFiles) {
            const QString file = Paths::child(folder, QString::fromLatin1(f.file));
            const QString ready = settings::stageLines(file, {QStringLiteral("1")});
            if (ready.isEmpty())
                throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {folder});
            staged.files.append({ready, file});
        }
    } else {
        Balances balances;
        QDate opening;
        if (carry) {
            // A registered payment waits in the cash journal: emptying it would leave the
            // invoice paid and its money nowhere.
            const qint64 cashLines =
                Sql(conn, QStringLiteral("SELECT count(*) FROM Kasse")).scalar().toLongLong();
            if (cashLines > 0)
                throw ResetRefused(tr(msg::CarryCashLinesOpen, options.lang).arg(cashLines));
            balances = readBalances(conn, set.dataFolder());
            if (!balances.stray.empty())
                throw ResetRefused(tr(msg::CarryStrayBalances, options.lang)
                                       .arg(strayList(balances.stray, options.format)));
            const auto equity = balances.status.find(options.equityAccount);
            if (equity == balances.status.end())
                throw ResetRefused(
                    tr(msg::CarryEquityNotStatus, options.lang).arg(options.equityAccount));
            qint64 statusSum = 0;
            for (const auto& [number, a] : balances.status)
                statusSum += a.net;
            for (const OpenItem& item : balances.openItems)
                if (item.account < 80000)
                    statusSum += item.net;
            const qint64 difference = statusSum + balances.result + balances.other;
            if (difference != 0)
                throw ResetRefused(tr(msg::CarryUnbalanced, options.lang)
                                       .arg(formatAmount(Amount::fromTenThousandths(difference),
                                                         options.format, false)));
            equity->second.net += balances.result;
            result.yearResult = balances.result;
            opening = options.openingDate.isValid() ? options.openingDate
                                                    : defaultOpeningDate(conn, today);
        }
        stampVoucherDates();
        // Carried open items keep their documents, posted and unpaid, so that they can
        // still be paid.
        const QString notKept =
            carry ? QStringLiteral(" AND NOT (") + kOpenDocument + u')' : QString();
        steps.run(QStringLiteral("DELETE FROM Kartotek WHERE Kontonavn <> 'KUNDER' AND "
                                 "Kontonavn <> 'LEVERANDØRER' AND Original = 0") +
                  notKept);
        gauge(50);
        steps.run(QStringLiteral("DELETE FROM Bogtab WHERE ") + kPostingRow);
        steps.run(zeroHeaders);
        steps.run(QStringLiteral("UPDATE Finans SET Bogfoert = 0 WHERE Kontonummer >= 0"));
        steps.run(QStringLiteral("DELETE FROM Kasse WHERE Id > 0"));
        gauge(60);
        steps.runIfTable(QStringLiteral("Kreditnota"),
                         QStringLiteral("DELETE FROM Kreditnota WHERE ID > 0"));
        steps.run(QStringLiteral("UPDATE Kartotek SET Bogfoert = 0 WHERE ID > 1") + notKept);
        steps.run(QStringLiteral("UPDATE Kartotek SET Postering = 0 WHERE ID > 1") + notKept);
        gauge(80);
        if (!options.keepChart) {
            steps.run(dropChartJournal);
            steps.run(dropChart);
            steps.run(clearOverNr);
        }
        if (carry) {
            ledger::PostingWriter writer(conn, options.format);
            for (const auto& [number, a] : balances.status) {
                if (a.net == 0)
                    continue;
                ledger::PostingRow row;
                row.account = number;
                row.accountName = a.name;
                row.date = opening;
                row.side = a.net > 0 ? ledger::Side::Debit : ledger::Side::Credit;
                row.amount = Amount::fromTenThousandths(a.net > 0 ? a.net : -a.net);
                row.text = QStringLiteral("Primosaldo");
                row.voucher = QStringLiteral("Primo");
                row.opening = true;
                writer.write(row);
                writer.markPosted(number);
                ++result.openingRows;
            }
            for (const OpenItem& item : balances.openItems) {
                ledger::PostingRow row;
                row.account = item.account;
                row.accountName = item.name;
                row.date = opening;
                row.side = item.net > 0 ? ledger::Side::Debit : ledger::Side::Credit;
                row.amount = Amount::fromTenThousandths(item.net > 0 ? item.net : -item.net);
                row.text = QStringLiteral("Primosaldo");
                row.voucher = item.voucher;
                row.postingNo = item.postingNo;
                row.opening = true;
                writer.write(row);
                if (item.account < 80000)
                    writer.markPosted(item.account);
                else
                    Sql(conn, QStringLiteral("UPDATE Kartotek SET Bogfoert = 1 WHERE Original = 1 "
                                             "AND KontonummerN = :nr"))
                        .bind(QStringLiteral(":nr"), item.account)
                        .exec();
                ++result.openingRows;
            }
        }
    }
    // The new year starts without the old year's files: those of the journal rows, cash
    // lines and documents that went. What no link uses any more goes as well.
    steps.runIfTable(links, QStringLiteral("DELETE FROM Bilagslink WHERE DokumentID IS NULL OR "
                                           "DokumentID NOT IN (SELECT ID FROM Kartotek)"));
    steps.runIfTable(QString::fromLatin1(ledger::vouchers::kFileTable),
                     QStringLiteral("DELETE FROM Bilagsfil WHERE SHA256 NOT IN (SELECT SHA256 "
                                    "FROM Bilagslink WHERE SHA256 IS NOT NULL)"));
    tx.commit();
    for (const auto& [ready, file] : staged.files)
        settings::commitStaged(ready, file);
    gauge(100);
    return result;
}

qint64 proposedEquityAccount(ActiveSet& set)
{
    constexpr qint64 kUsual = 6110;
    Sql q(set.connection(),
          QStringLiteral("SELECT Kontonummer, Kontonavn FROM Finans WHERE Typekode = 1 AND "
                         "Kontonummer >= 0 ORDER BY Kontonummer"));
    q.exec();
    std::optional<qint64> named;
    while (q.next()) {
        const qint64 number = q.value(0).toLongLong();
        if (number == kUsual)
            return kUsual;
        if (!named && q.value(1).toString().trimmed().startsWith(QStringLiteral("Egenkapital"),
                                                                 Qt::CaseInsensitive))
            named = number;
    }
    return named.value_or(kUsual);
}

bool runReset(ActiveSet& set, bool totally, bool partly, ResetOptions options, Prompter& prompter,
              Language lang, const QDate& today, const std::function<void(int)>& progress)
{
    const std::optional<ResetKind> kind = resetChoice(totally, partly, prompter, lang);
    if (!kind)
        return false;
    if (!prompter.yesNo(tr(msg::ResetQuestionCaption, lang), tr(msg::ResetQuestion, lang)))
        return false;
    options.kind = *kind;
    try {
        resetSet(set, options, today, progress);
    } catch (const ResetRefused& e) {
        prompter.warning(QString(), e.text());
        return false;
    } catch (const StoreError& e) {
        // A failed backup says so itself; anything later was rolled back.
        prompter.error(QString(), e.message().dk == msg::ResetBackupFailed.dk
                                      ? e.text(lang)
                                      : tr(msg::ResetFailed, lang).arg(e.text(lang)));
        return false;
    }
    if (*kind == ResetKind::Totally)
        prompter.information(tr(msg::ResetAllCaption, lang), tr(msg::ResetAllDone, lang));
    else
        prompter.information(tr(msg::ResetPartlyCaption, lang), tr(msg::ResetPartlyDone, lang));
    return true;
}

} // namespace kolbrix::sets
