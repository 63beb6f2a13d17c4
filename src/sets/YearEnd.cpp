#include "sets/YearEnd.h"

#include "core/Amount.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/Posting.h"
#include "sets/Backup.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QFile>
#include <QHash>
#include <map>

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

struct Balances {
    struct Account {
        QString name;
        qint64 net = 0; // ten-thousandths, debit minus credit
    };
    std::map<qint64, Account> status; // balance-sheet accounts of the chart
    qint64 result = 0;                // the operating accounts together
    qint64 other = 0;                 // postings on accounts that are neither
};

Balances readBalances(Connection& conn)
{
    QHash<qint64, std::pair<QString, int>> chart; // number -> name, kind
    Sql c(conn, QStringLiteral("SELECT Kontonummer, Kontonavn, Typekode FROM Finans "
                               "WHERE Kontonummer >= 0"));
    c.exec();
    while (c.next())
        chart.insert(c.value(0).toLongLong(),
                     {c.value(1).toString(), c.value(2).isNull() ? -1 : c.value(2).toInt()});
    // Whole ten-thousandths per row, summed as integers: no drift over a year of rows.
    Sql q(conn, QStringLiteral("SELECT Kontonummer, "
                               "SUM(CAST(ROUND(COALESCE(Bdebet, 0) * 10000) AS INTEGER)) - "
                               "SUM(CAST(ROUND(COALESCE(Bkredit, 0) * 10000) AS INTEGER)) "
                               "FROM Bogtab WHERE ") +
                    kPostingRow +
                    QStringLiteral(" AND Kontonummer >= 0 AND Kontonummer < 80000 "
                                   "GROUP BY Kontonummer"));
    q.exec();
    Balances b;
    while (q.next()) {
        const qint64 account = q.value(0).toLongLong();
        const qint64 net = q.value(1).toLongLong();
        const auto it = chart.constFind(account);
        const int kind = it == chart.constEnd() ? -1 : it->second;
        if (kind == 1)
            b.status[account] = {it->first, net};
        else if (kind == 0)
            b.result += net;
        else
            b.other += net;
    }
    // Balance accounts without postings of their own may still take the result.
    for (auto it = chart.constBegin(); it != chart.constEnd(); ++it)
        if (it->second == 1 && !b.status.count(it.key()))
            b.status[it.key()] = {it->first, 0};
    return b;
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

    if (options.kind == ResetKind::Totally) {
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
            balances = readBalances(conn);
            const auto equity = balances.status.find(options.equityAccount);
            if (equity == balances.status.end())
                throw ResetRefused(
                    tr(msg::CarryEquityNotStatus, options.lang).arg(options.equityAccount));
            qint64 statusSum = 0;
            for (const auto& [number, a] : balances.status)
                statusSum += a.net;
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
        steps.run(QStringLiteral("DELETE FROM Kartotek WHERE Kontonavn <> 'KUNDER' AND "
                                 "Kontonavn <> 'LEVERANDØRER' AND Original = 0"));
        gauge(50);
        steps.run(QStringLiteral("DELETE FROM Bogtab WHERE ") + kPostingRow);
        steps.run(zeroHeaders);
        steps.run(QStringLiteral("UPDATE Finans SET Bogfoert = 0 WHERE Kontonummer >= 0"));
        steps.run(QStringLiteral("DELETE FROM Kasse WHERE Id > 0"));
        gauge(60);
        steps.runIfTable(QStringLiteral("Kreditnota"),
                         QStringLiteral("DELETE FROM Kreditnota WHERE ID > 0"));
        steps.run(QStringLiteral("UPDATE Kartotek SET Bogfoert = 0 WHERE ID > 1"));
        steps.run(QStringLiteral("UPDATE Kartotek SET Postering = 0 WHERE ID > 1"));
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
                writer.write(row);
                writer.markPosted(number);
                ++result.openingRows;
            }
        }
    }
    tx.commit();
    for (const auto& [ready, file] : staged.files)
        settings::commitStaged(ready, file);
    gauge(100);
    return result;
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
