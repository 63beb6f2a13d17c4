/*
 * Loads, checks and saves the posting-account setup. This covers the FakFin row of thirteen
 * number/name column pairs, the three holding names in Flag, and two collective account numbers
 * kept as one-line files in the data folder. postingAccountFields drives every column list and
 * loop, so the SELECT, the write and the refusal check all walk the fields in one order. A chosen
 * account is checked against the Finans chart by refusal when it is picked, and again inside the
 * save transaction. A save checks the collective texts first, then writes the database, then the
 * files.
 */
#include "invoicing/PostingAccounts.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "invoicing/PostingAccountsCaptions.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"

#include <QStringList>

namespace kolbrix::invoicing
{

qint64 readCollectiveAccount(const QString& file, qint64 standard, const MessageText& repaired,
                             Prompter& prompter, Language lang)
{
    bool ok = false;
    // The file must exist and hold a parseable whole number. Otherwise the user is told and the
    // file is rewritten with the standard number, so the next load finds it valid; a debtor file
    // holding "abc" becomes 5600.
    const qint64 n = store::settings::readLine(file).trimmed().toLongLong(&ok);
    if (store::settings::exists(file) && ok)
        return n;
    prompter.information(QString(), tr(repaired, lang));
    store::settings::writeLine(file, QString::number(standard));
    return standard;
}

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

constexpr qint64 kStandardDebtor = 5600;
constexpr qint64 kStandardCreditor = 6800;

QString debtorFile(const QString& folder)
{
    return store::Paths::child(folder, QStringLiteral("debitorsum.inf"));
}
QString creditorFile(const QString& folder)
{
    return store::Paths::child(folder, QStringLiteral("kreditorsum.inf"));
}

// Trims before parsing, so " 42 " gives 42, while "12.5", "" and "abc" give nothing.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Checks both texts, saying what is wrong; nothing when one of them is no whole number.
std::optional<std::pair<qint64, qint64>>
collectiveNumbers(const QString& debtor, const QString& creditor, Prompter& prompter, Language lang)
{
    const std::optional<qint64> d = wholeNumber(debtor);
    const std::optional<qint64> k = wholeNumber(creditor);
    // Both texts are checked before returning, so a user with two bad entries gets both warnings
    // at once.
    if (!d)
        prompter.warning(QString(), tr(msg::DebtorAccountInvalid, lang));
    if (!k)
        prompter.warning(QString(), tr(msg::CreditorAccountInvalid, lang));
    if (!d || !k)
        return std::nullopt;
    return std::pair{*d, *k};
}

bool writeCollective(const QString& folder, qint64 debtor, qint64 creditor, Prompter& prompter,
                     Language lang)
{
    // The debtor file is written before the creditor file, and the loop stops at the first
    // failure. A failed creditor write therefore leaves the new debtor value already on disk.
    for (auto [file, value] :
         {std::pair{debtorFile(folder), debtor}, std::pair{creditorFile(folder), creditor}}) {
        if (!store::settings::writeLine(file, QString::number(value))) {
            prompter.error(QString(), tr(msg::PostingAccountsFileNotWritten, lang).arg(file));
            return false;
        }
    }
    return true;
}

} // namespace

const std::array<PostingAccountField, kPostingAccountCount>& postingAccountFields()
{
    // The order must match the PostingAccount enum: loadPostingAccounts stores column pair i into
    // accounts[i], while the other loops index by f.which. Koebs has no caption of its own.
    static const std::array<PostingAccountField, kPostingAccountCount> fields = {{
        {PostingAccount::Fakturasalg, "Fakturasalgsnr", "Fakturasalgsnavn", caption::PaFakturasalg},
        {PostingAccount::Salgsmoms, "Fakturamomsnr", "Fakturamomsnavn", caption::PaSalgsmoms},
        {PostingAccount::KoebsmomsFraBilag, "KoebsmomsNr", "KoebsmomsNavn", caption::PaKoebsmoms},
        {PostingAccount::Koebsfaktura, "LeverandoerNr", "LeverandoerNavn", caption::PaKoebsfaktura},
        {PostingAccount::FragtEksp, "FragtEksp", "FragtEkspNavn", caption::PaFragtEksp},
        {PostingAccount::Momsfrittill, "Momsfrittill", "MomsfrittillNavn", caption::PaMomsfrittill},
        {PostingAccount::Momsafregning, "MomsafregningNr", "MomsafregningNavn",
         caption::PaMomsafregning},
        {PostingAccount::Momsbalance, "MomsbalanceNr", "MomsbalanceNavn", caption::PaMomsbalance},
        {PostingAccount::Momsstart, "MomsStartNr", "MomsStartNavn", caption::PaMomsstart},
        {PostingAccount::Konto1, "Konto1Nr", "Konto1Navn", caption::PaKonto1},
        {PostingAccount::Konto2, "Konto2Nr", "Konto2Navn", caption::PaKonto2},
        {PostingAccount::Konto3, "Konto3Nr", "Konto3Navn", caption::PaKonto3},
        {PostingAccount::Koebs, "KoebsNr", "KoebsNavn", caption::PaNoCaption},
    }};
    return fields;
}

PostingAccounts loadPostingAccounts(Connection& conn, const QString& dataFolder, Prompter& prompter,
                                    Language lang)
{
    PostingAccounts v;
    QStringList columns;
    for (const PostingAccountField& f : postingAccountFields())
        columns << QString::fromLatin1(f.numberField) << QString::fromLatin1(f.nameField);
    // Only the first row is read. With no row, every account keeps number 0 and an empty name,
    // which the rest of the code treats as an empty field.
    Sql q(conn, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM FakFin"));
    q.exec();
    if (q.next()) {
        for (int i = 0; i < kPostingAccountCount; ++i) {
            // The number is read through a double and truncated. A NULL column gives 0, matching
            // writeSetup, which stores 0 as NULL.
            v.accounts[i].number = qint64(q.value(2 * i).toDouble());
            v.accounts[i].name = q.value(2 * i + 1).toString();
        }
    }
    // Each file read may show its own repair message, the debtor's first.
    v.debtorText = QString::number(readCollectiveAccount(
        debtorFile(dataFolder), kStandardDebtor, msg::DebtorAccountRepaired, prompter, lang));
    v.creditorText = QString::number(readCollectiveAccount(
        creditorFile(dataFolder), kStandardCreditor, msg::CreditorAccountRepaired, prompter, lang));
    return v;
}

bool takesPostings(PostingAccount field)
{
    // These two fields may therefore name headings and sum accounts, as chartAccounts and refusal
    // both allow.
    return field != PostingAccount::Momsstart && field != PostingAccount::Momsbalance;
}

namespace
{

// Headings and sum accounts, by the kind text the chart and the journal go by.
const QString kPostable = QStringLiteral("COALESCE(Type, '') NOT IN ('TopOskr', 'Oskr')");

// Why a field cannot take the account; nothing when it can.
std::optional<QString> refusal(Connection& conn, PostingAccount field, qint64 number, QString& name,
                               Language lang)
{
    // The second column is the postable test on Type, returned as a boolean; a NULL Type counts as
    // postable. An unknown number gives no row. The name is filled in before the postable check,
    // so a refused account still sets it.
    Sql q(
        conn,
        QStringLiteral("SELECT Kontonavn, %1 FROM Finans WHERE Kontonummer = :nr").arg(kPostable));
    q.bind(QStringLiteral(":nr"), number).exec();
    if (!q.next())
        return tr(msg::PostingAccountUnknown, lang).arg(number);
    name = q.value(0).toString();
    if (takesPostings(field) && !q.value(1).toBool())
        return tr(msg::PostingAccountNotPostable, lang).arg(number).arg(name);
    return std::nullopt;
}

} // namespace

std::vector<AccountRef> chartAccounts(Connection& conn, PostingAccount field)
{
    // For a field that takes no postings, every numbered account is listed, headings and sum
    // accounts included.
    Sql q(conn, QStringLiteral("SELECT Kontonummer, Kontonavn FROM Finans WHERE Kontonummer IS NOT "
                               "NULL%1 ORDER BY Kontonummer")
                    .arg(takesPostings(field) ? QStringLiteral(" AND ") + kPostable : QString()));
    q.exec();
    std::vector<AccountRef> list;
    while (q.next())
        list.push_back({qint64(q.value(0).toDouble()), q.value(1).toString()});
    return list;
}

bool chooseAccount(Connection& conn, PostingAccounts& values, PostingAccount field, qint64 number,
                   Prompter& prompter, Language lang)
{
    QString name;
    // On refusal the field is left untouched. On success both the number and the chart's current
    // name replace the old value.
    if (const std::optional<QString> no = refusal(conn, field, number, name, lang)) {
        prompter.warning(QString(), *no);
        return false;
    }
    values[field] = {number, name};
    return true;
}

namespace
{

// The first field whose account the chart no longer lets it take.
std::optional<QString> firstRefusal(Connection& conn, const PostingAccounts& v, Language lang)
{
    for (const PostingAccountField& f : postingAccountFields()) {
        QString name;
        // Fields with number 0 are skipped, so empty fields never block a save. The first refusal
        // in table order is the one reported.
        if (const qint64 n = v[f.which].number)
            if (std::optional<QString> no = refusal(conn, f.which, n, name, lang))
                return no;
    }
    return std::nullopt;
}

void writeSetup(Connection& conn, const PostingAccounts& v)
{
    // The UPDATE has no WHERE clause and so sets every Flag row. A row is inserted only when none
    // was affected.
    Sql flag(conn, QStringLiteral("UPDATE Flag SET A1 = :a1, A2 = :a2, A3 = :a3"));
    flag.bind(QStringLiteral(":a1"), v[PostingAccount::Konto1].name)
        .bind(QStringLiteral(":a2"), v[PostingAccount::Konto2].name)
        .bind(QStringLiteral(":a3"), v[PostingAccount::Konto3].name)
        .exec();
    if (flag.rowsAffected() < 1)
        Sql(conn, QStringLiteral("INSERT INTO Flag (A1, A2, A3) VALUES (:a1, :a2, :a3)"))
            .bind(QStringLiteral(":a1"), v[PostingAccount::Konto1].name)
            .bind(QStringLiteral(":a2"), v[PostingAccount::Konto2].name)
            .bind(QStringLiteral(":a3"), v[PostingAccount::Konto3].name)
            .exec();

    QStringList sets, columns, params;
    for (const PostingAccountField& f : postingAccountFields()) {
        const QString nr = QString::fromLatin1(f.numberField);
        const QString name = QString::fromLatin1(f.nameField);
        sets << nr + QStringLiteral(" = :") + nr << name + QStringLiteral(" = :") + name;
        columns << nr << name;
        params << u':' + nr << u':' + name;
    }
    // FakFin is handled as one row: every existing row is updated, or a row is inserted when the
    // table is empty. Both statements use the same ":column" parameter names, so one bind loop
    // serves either.
    const bool exists =
        Sql(conn, QStringLiteral("SELECT count(*) FROM FakFin")).scalar().toLongLong() > 0;
    Sql row(conn, exists ? QStringLiteral("UPDATE FakFin SET ") + sets.join(QStringLiteral(", "))
                         : QStringLiteral("INSERT INTO FakFin (") +
                               columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                               params.join(QStringLiteral(", ")) + u')');
    for (const PostingAccountField& f : postingAccountFields()) {
        const AccountRef& a = v[f.which];
        // A number of 0 is stored as NULL, which loads back as 0.
        row.bind(u':' + QString::fromLatin1(f.numberField),
                 a.number ? QVariant(a.number) : QVariant())
            .bind(u':' + QString::fromLatin1(f.nameField), a.name);
    }
    row.exec();
}

} // namespace

bool savePostingAccounts(Connection& conn, const QString& dataFolder, const PostingAccounts& v,
                         Prompter& prompter, Language lang)
{
    // The collective texts are checked before anything is written, so a bad text stops the save
    // with nothing changed.
    const auto numbers = collectiveNumbers(v.debtorText, v.creditorText, prompter, lang);
    if (!numbers)
        return false;
    std::optional<QString> refused;
    {
        // The holding names and the row go together: the cash journal finds its holdings
        // by these names and posts to these numbers. The chart is looked at again here, as
        // it may have changed since the accounts were chosen.
        Transaction tx(conn);
        // The chart is read inside the same transaction as the writes. When a field is refused,
        // writeSetup is skipped and commit is never called.
        refused = firstRefusal(conn, v, lang);
        if (!refused) {
            writeSetup(conn, v);
            tx.commit();
        }
    }
    // The warning is shown only after the transaction's scope has ended.
    if (refused) {
        prompter.warning(QString(), *refused);
        return false;
    }
    // The files are written after the commit. A file failure returns false even though the
    // database part is already stored.
    if (!writeCollective(dataFolder, numbers->first, numbers->second, prompter, lang))
        return false;
    prompter.information(tr(msg::PostingAccountsSavedCaption, lang),
                         tr(msg::PostingAccountsSaved, lang));
    return true;
}

bool saveCollectiveAccounts(const QString& dataFolder, const QString& debtorText,
                            const QString& creditorText, Prompter& prompter, Language lang)
{
    // Touches only the two files; the database is not read or written.
    const auto numbers = collectiveNumbers(debtorText, creditorText, prompter, lang);
    if (!numbers)
        return false;
    return writeCollective(dataFolder, numbers->first, numbers->second, prompter, lang);
}

} // namespace kolbrix::invoicing
