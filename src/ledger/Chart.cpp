/*
 * Reads and edits the chart of accounts in `Finans` and carries each change to the rows that
 * repeat an account's number or name: the `Bogtab` ledger rows, the posting-account columns of
 * `FakFin`, the holding names in `Flag` and the two files for VAT on purchases abroad. Free
 * functions turn stored and typed cell values into numbers, kinds and VAT codes. `ChartEditor`
 * checks each typed value, warns through the `Prompter` when it refuses one, and otherwise writes
 * it inside a `Transaction`. The same file also works out the toolbar buttons, hides zero
 * accounts, builds the account lookup list and holds the plain case-table queries that
 * `CaseGridModel` uses.
 */
#include "ledger/Chart.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/ChartCaptions.h"
#include "store/Collation.h"
#include "store/Connection.h"
#include "store/Initialisation.h"
#include "store/Paths.h"
#include "store/Schema.h"
#include "store/SettingsFile.h"
#include "store/StandardSetContent.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kolbrix::ledger
{

using namespace store;

namespace
{

// Each entry is indexed by its own code, 0 to 3, so `accountKind` can return `kKinds[code]`
// directly. Only code 3 has the sum flag, which `setKind` writes to `Hovedoverskrift` on the
// header row.
constexpr AccountKind kKinds[] = {
    {0, "Drift", "Oskr", false},
    {1, "Status", "Oskr", false},
    {2, "TopOskr", "TopOskr", false},
    {3, "Oskr", "Oskr", true},
};

// Nine spaces that `accountGroup` puts in front of the names of kinds 0 and 1.
const QString kIndent(9, u' ');

// A whole number typed into a cell; blanks around it are allowed.
std::optional<qint64> readWhole(const QString& typed)
{
    // For example, " 42 " gives 42, while "4.2", "" or "abc" give nothing because `toLongLong`
    // fails.
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Accepts a stored value only if it converts to a double with no fraction: 12.0 gives 12, while
// 12.5, null or non-numeric text give nothing.
std::optional<qint64> storedWhole(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || std::floor(d) != d)
        return std::nullopt;
    return qint64(d);
}

// Turns a null into an empty string, so a cell that was never filled compares equal to an empty
// entry in `edit` and in the change checks.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Codes outside 0 to 3 give nothing, so only valid codes ever index `kKinds`.
std::optional<AccountKind> accountKind(int code)
{
    if (code < 0 || code > 3)
        return std::nullopt;
    return kKinds[code];
}

// Kinds 2 and 3 keep the name as it is; every other code is indented. For example, "Salg" with
// kind 0 becomes nine spaces followed by "Salg".
QString accountGroup(const QString& name, int kindCode)
{
    return (kindCode == 2 || kindCode == 3) ? name : kIndent + name;
}

// Codes 1 and 2 give "Nej". Anything else, including a null or fractional stored code, gives "Ja",
// so an account with its code cleared reads as VAT-free.
QString vatFree(const QVariant& vatCode)
{
    const std::optional<qint64> code = storedWhole(vatCode);
    return (code == 1 || code == 2) ? QStringLiteral("Nej") : QStringLiteral("Ja");
}

namespace
{
// Indexed by the `VatCode` value, so the order of these words must match the enum.
constexpr const char* kVatCodeWords[] = {"free",
                                         "input",
                                         "output",
                                         "eu-goods-purchase",
                                         "eu-services-purchase",
                                         "eu-goods-sale",
                                         "eu-services-sale",
                                         "export",
                                         "eu-goods-sale-unlisted"};
}

// The stored value must be a whole number from 0 to `kLastVatCode`, otherwise no code is returned.
std::optional<VatCode> vatCodeOf(const QVariant& stored)
{
    const std::optional<qint64> code = storedWhole(stored);
    if (!code || *code < 0 || *code > kLastVatCode)
        return std::nullopt;
    return VatCode(*code);
}

// Indexes the word table without a range check, so the code must come from `vatCodeOf`,
// `vatCodeFromWord` or the enum itself.
QString vatCodeWord(VatCode code)
{
    return QString::fromLatin1(kVatCodeWords[int(code)]);
}

// Compares the trimmed word with each entry, ignoring case; for example "  Output " gives
// `VatCode(2)`. A word with no match gives nothing.
std::optional<VatCode> vatCodeFromWord(const QString& word)
{
    for (int i = 0; i <= kLastVatCode; ++i)
        if (word.trimmed().compare(QLatin1String(kVatCodeWords[i]), Qt::CaseInsensitive) == 0)
            return VatCode(i);
    return std::nullopt;
}

// A typed account number must be whole and lie between 0 and `kLastChartNumber`, inclusive.
std::optional<qint64> readAccountNumber(const QString& typed)
{
    const std::optional<qint64> n = readWhole(typed);
    if (!n || *n < 0 || *n > kLastChartNumber)
        return std::nullopt;
    return n;
}

// Maps each column to its `Finans` field name. The empty string after the switch is returned only
// for a value outside the enum.
QString fieldName(ChartColumn column)
{
    switch (column) {
    case ChartColumn::Kontonummer:
        return QStringLiteral("Kontonummer");
    case ChartColumn::Kontonavn:
        return QStringLiteral("Kontonavn");
    case ChartColumn::Moms:
        return QStringLiteral("Moms");
    case ChartColumn::DivA1:
        return QStringLiteral("DivA1");
    case ChartColumn::DivA2:
        return QStringLiteral("DivA2");
    case ChartColumn::Typekode:
        return QStringLiteral("Typekode");
    case ChartColumn::Momskode:
        return QStringLiteral("Momskode");
    case ChartColumn::Standardkonto:
        return QStringLiteral("Standardkonto");
    }
    return {};
}

// The stored `Nummersystem` setting holds one of these two index names.
QString indexName(NumberSystem system)
{
    return system == NumberSystem::AlternativeNumber ? QStringLiteral("IndeksKontonralter")
                                                     : QStringLiteral("IndeksKontonummer");
}

// Only the alternative index name, compared after trimming and ignoring case, selects
// `AlternativeNumber`; a missing or unknown value falls back to `AccountNumber`.
NumberSystem readNumberSystem(Initialisation& init)
{
    const QString stored = init.value(QStringLiteral("Nummersystem")).toString().trimmed();
    return stored.compare(indexName(NumberSystem::AlternativeNumber), Qt::CaseInsensitive) == 0
               ? NumberSystem::AlternativeNumber
               : NumberSystem::AccountNumber;
}

void storeNumberSystem(Initialisation& init, NumberSystem system)
{
    init.setValue(QStringLiteral("Nummersystem"), indexName(system));
}

// Returns the cell value in the same column order as `fieldName`. `edit` compares it as text with
// what the user typed.
QVariant ChartRow::value(ChartColumn column) const
{
    switch (column) {
    case ChartColumn::Kontonummer:
        return number;
    case ChartColumn::Kontonavn:
        return name;
    case ChartColumn::Moms:
        return vatRate;
    case ChartColumn::DivA1:
        return formula;
    case ChartColumn::DivA2:
        return balanceKey;
    case ChartColumn::Typekode:
        return kindCode;
    case ChartColumn::Momskode:
        return vatCode;
    case ChartColumn::Standardkonto:
        return standardAccount;
    }
    return {};
}

namespace
{

// A set gets the Standardkonto column with its first mapping; before that it reads as none.
QString chartSelect(Connection& conn)
{
    // When the column is absent a literal NULL takes its place, so `readRow` can always read index
    // 12.
    return QStringLiteral(
               "SELECT Id, Kontonummer, Kontonavn, Moms, DivA1, DivA2, Typekode, Momskode, "
               "KontonrAlter, Systemkonto, Bogfoert, Noter, %1 FROM Finans")
        .arg(conn.columnExists(QStringLiteral("Finans"), QStringLiteral("Standardkonto"))
                 ? QStringLiteral("Standardkonto")
                 : QStringLiteral("NULL"));
}

// The indexes follow the column order of `chartSelect`. Text fields pass through `text`, so nulls
// become empty strings, while number, kind and VAT code keep their raw variant so `storedWhole`
// can tell null from zero.
ChartRow readRow(Sql& q)
{
    ChartRow r;
    r.id = q.value(0).toLongLong();
    r.number = q.value(1);
    r.name = text(q.value(2));
    r.vatRate = text(q.value(3));
    r.formula = text(q.value(4));
    r.balanceKey = text(q.value(5));
    r.kindCode = q.value(6);
    r.vatCode = q.value(7);
    r.alternativeNumber = q.value(8);
    r.systemAccount = q.value(9).toBool();
    r.posted = q.value(10).toBool();
    r.notes = text(q.value(11));
    r.standardAccount = text(q.value(12));
    return r;
}

} // namespace

// Sorts by the number of the chosen system and then by Id, so rows sharing a number keep a fixed
// order between reloads.
std::vector<ChartRow> loadChart(Connection& conn, NumberSystem system)
{
    const QString key = system == NumberSystem::AlternativeNumber ? QStringLiteral("KontonrAlter")
                                                                  : QStringLiteral("Kontonummer");
    Sql q(conn, chartSelect(conn) + QStringLiteral(" ORDER BY %1, Id").arg(key));
    q.exec();
    std::vector<ChartRow> rows;
    while (q.next())
        rows.push_back(readRow(q));
    return rows;
}

// Returns nothing when no row has that Id, for example after another workstation has deleted it.
std::optional<ChartRow> loadChartRow(Connection& conn, qint64 id)
{
    Sql q(conn, chartSelect(conn) + QStringLiteral(" WHERE Id = :Id"));
    q.bind(QStringLiteral(":Id"), id).exec();
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

// --- ChartEditor -------------------------------------------------------------------------

ChartEditor::ChartEditor(Connection& conn, Prompter& prompter, Language lang)
    : conn_(conn), prompter_(prompter), lang_(lang)
{
}

// Looks up a message in the editor's language.
QString ChartEditor::t(const MessageText& text) const
{
    return tr(text, lang_);
}

// Shows the text as a warning with an empty title.
void ChartEditor::refuse(const QString& text)
{
    prompter_.warning(QString(), text);
}

// True when no other chart row has this number. Passing the row's own Id excludes it, so an
// account is never in conflict with itself. Creation passes 0.
bool ChartEditor::numberFree(qint64 number, qint64 exceptId)
{
    return Sql(conn_, QStringLiteral("SELECT count(*) FROM Finans WHERE Kontonummer = :Nr AND "
                                     "Id <> :Id"))
               .bind(QStringLiteral(":Nr"), number)
               .bind(QStringLiteral(":Id"), exceptId)
               .scalar()
               .toLongLong() == 0;
}

// Unlike `numberFree`, this shows the warning itself, naming either the chart or the register as
// the place where the name is taken.
bool ChartEditor::nameFree(const QString& name, qint64 exceptId)
{
    // Compared here rather than in SQL: the engine folds the case of ASCII letters only,
    // and "Øvrige" must meet "øvrige".
    const QString wanted = name.trimmed();
    // A blank name is never reported as taken.
    if (wanted.isEmpty())
        return true;
    Sql chart(conn_, QStringLiteral("SELECT Kontonavn FROM Finans WHERE Id <> :Id"));
    chart.bind(QStringLiteral(":Id"), exceptId).exec();
    while (chart.next())
        if (text(chart.value(0)).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            refuse(t(msg::AccountNameTakenChart).arg(name));
            return false;
        }
    // Only register rows with `Original` = 1 are checked.
    Sql reg(conn_, QStringLiteral("SELECT Kontonavn FROM Kartotek WHERE Original = :Original"));
    reg.bind(QStringLiteral(":Original"), 1).exec();
    while (reg.next())
        if (text(reg.value(0)).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            refuse(t(msg::AccountNameTakenRegister).arg(name));
            return false;
        }
    return true;
}

// The field name is put into the SQL text as it is, so callers pass only the literal column names
// written in this file.
void ChartEditor::setField(qint64 id, const char* field, const QVariant& value)
{
    Sql(conn_, QStringLiteral("UPDATE Finans SET %1 = :NewValue WHERE Id = :Id")
                   .arg(QString::fromLatin1(field)))
        .bind(QStringLiteral(":NewValue"), value)
        .bind(QStringLiteral(":Id"), id)
        .exec();
}

// Returns true only when a value was stored. If the text of the old and the new value is the same,
// nothing is written and false is returned. Each column goes to its own setter, which validates
// the value and warns on refusal.
bool ChartEditor::edit(qint64 id, ChartColumn column, const QVariant& oldValue,
                       const QVariant& newValue)
{
    const QString typed = text(newValue);
    if (text(oldValue) == typed)
        return false;
    switch (column) {
    case ChartColumn::Kontonummer:
        return renumber(id, typed);
    case ChartColumn::Kontonavn:
        return rename(id, typed);
    case ChartColumn::Moms:
        return setVatRate(id, typed);
    case ChartColumn::DivA1:
        return setFormula(id, typed);
    case ChartColumn::DivA2:
        return setBalanceKey(id, typed);
    case ChartColumn::Typekode:
        return setKind(id, typed);
    case ChartColumn::Momskode:
        return setVatCode(id, typed);
    case ChartColumn::Standardkonto:
        return setStandardAccount(id, typed);
    }
    return false;
}

namespace
{

// The number and name columns of the posting-account row (`FakFin`). The cash journal, the
// VAT settlement and the invoice posting read the numbers; the holding names are copied
// into `Flag` (A1-A3) for Konto1-Konto3.
struct SetupColumns {
    // Column in `FakFin` that holds the account number.
    const char* number;
    // Column beside it that holds that account's name; `followRename` keeps it in step with the
    // chart.
    const char* name;
};
// All thirteen pairs are updated by both `followRenumber` and `followRename`.
constexpr SetupColumns kSetupColumns[] = {
    {"Fakturasalgsnr", "Fakturasalgsnavn"},
    {"Fakturamomsnr", "Fakturamomsnavn"},
    {"KoebsmomsNr", "KoebsmomsNavn"},
    {"LeverandoerNr", "LeverandoerNavn"},
    {"FragtEksp", "FragtEkspNavn"},
    {"Momsfrittill", "MomsfrittillNavn"},
    {"MomsafregningNr", "MomsafregningNavn"},
    {"MomsbalanceNr", "MomsbalanceNavn"},
    {"MomsStartNr", "MomsStartNavn"},
    {"Konto1Nr", "Konto1Navn"},
    {"Konto2Nr", "Konto2Navn"},
    {"Konto3Nr", "Konto3Navn"},
    {"KoebsNr", "KoebsNavn"},
};

} // namespace

// Changes only the `FakFin` number columns that hold exactly the old number, so accounts pointing
// elsewhere are left untouched. Called inside the transaction of `renumber`.
void ChartEditor::followRenumber(const QVariant& oldNumber, qint64 newNumber)
{
    // The posting accounts go where the account goes, so their postings keep reaching it.
    for (const SetupColumns& c : kSetupColumns)
        Sql(conn_, QStringLiteral("UPDATE FakFin SET %1 = :NewValue WHERE %1 = :OldValue")
                       .arg(QString::fromLatin1(c.number)))
            .bind(QStringLiteral(":NewValue"), newNumber)
            .bind(QStringLiteral(":OldValue"), oldNumber)
            .exec();
}

// Returns no paths when the connection has no data folder, so the file step of `renumber` is then
// skipped.
std::vector<QString> ChartEditor::abroadVatFiles() const
{
    // The files naming those accounts lie in the set's data folder.
    const QString folder = conn_.dataFolder();
    if (folder.isEmpty())
        return {};
    return {Paths::child(folder, QString::fromLatin1(store::kGoodsAbroadVatFile)),
            Paths::child(folder, QString::fromLatin1(store::kServicesAbroadVatFile))};
}

// Name columns are matched through their number column, not through the old name, so each one
// picks up the new name even if it was out of date before.
void ChartEditor::followRename(const QVariant& number, const QString& oldName,
                               const QString& newName)
{
    for (const SetupColumns& c : kSetupColumns)
        Sql(conn_, QStringLiteral("UPDATE FakFin SET %1 = :NewValue WHERE %2 = :Line")
                       .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.number)))
            .bind(QStringLiteral(":NewValue"), newName)
            .bind(QStringLiteral(":Line"), number)
            .exec();
    // The cash journal finds its holdings by these names; chart names are unique, so the
    // old name can only have meant this account.
    if (oldName.isEmpty())
        return;
    // Any holding whose name equals the old name is renamed.
    for (const char* field : {"A1", "A2", "A3"})
        Sql(conn_, QStringLiteral("UPDATE Flag SET %1 = :NewValue WHERE %1 = :OldValue")
                       .arg(QString::fromLatin1(field)))
            .bind(QStringLiteral(":NewValue"), newName)
            .bind(QStringLiteral(":OldValue"), oldName)
            .exec();
}

// Validates the number, then changes `Finans`, every `Bogtab` row with the old number, the
// `FakFin` columns and the abroad VAT files together. For example, renumbering 1000 to 1010
// rewrites each of these places that held 1000. Returns false without a warning if the row is gone
// or already has that number.
bool ChartEditor::renumber(qint64 id, const QString& typed)
{
    const std::optional<qint64> number = readAccountNumber(typed);
    if (!number) {
        refuse(t(msg::AccountNumberInvalid));
        return false;
    }
    {
        // The row is read again inside the transaction, so the comparison and the free-number
        // check see the same state as the updates.
        Transaction tx(conn_);
        const std::optional<ChartRow> r = row(id);
        if (!r || storedWhole(r->number) == number)
            return false;
        // Two chart rows of one number would share their journal rows from here on.
        if (numberFree(*number, id)) {
            setField(id, "Kontonummer", *number);
            Sql(conn_, QStringLiteral("UPDATE Bogtab SET Kontonummer = :NewValue WHERE "
                                      "Kontonummer = :OldValue"))
                .bind(QStringLiteral(":NewValue"), *number)
                .bind(QStringLiteral(":OldValue"), r->number)
                .exec();
            followRenumber(r->number, *number);
            // The set's files naming the accounts of the VAT on purchases abroad follow too;
            // written beside first and put in place once the database has committed.
            std::vector<std::pair<QString, QString>> staged;
            // Removes the staged copies, leaving the real files unchanged.
            const auto dropStaged = [&] {
                for (const auto& [from, to] : staged)
                    QFile::remove(from);
            };
            for (const QString& file : abroadVatFiles()) {
                bool ok = false;
                // A file is rewritten only when its first line is this account's old number; an
                // unreadable file or another number is skipped.
                const qint64 named = settings::readLine(file).trimmed().toLongLong(&ok);
                if (!ok || storedWhole(r->number) != named)
                    continue;
                const QString beside = settings::stageLines(file, {QString::number(*number)});
                // An empty path means staging failed. Returning here leaves the transaction
                // without a commit, so neither the database nor any file changes.
                if (beside.isEmpty()) {
                    dropStaged();
                    refuse(tr(caption::KontofilIkkeSkrevet, lang_).arg(file));
                    return false;
                }
                staged.emplace_back(beside, file);
            }
            // If the commit throws, the staged copies are dropped before the exception passes on,
            // so the files never name a number that was not stored.
            try {
                tx.commit();
            } catch (...) {
                dropStaged();
                throw;
            }
            // Runs only after a successful commit, so each file is replaced only once the database
            // holds the new number.
            for (const auto& [from, to] : staged)
                settings::commitStaged(from, to);
            return true;
        }
    }
    // Reached only when the number is taken; the transaction block has been left without a commit.
    refuse(t(msg::AccountNumberTaken).arg(*number));
    return false;
}

bool ChartEditor::rename(qint64 id, const QString& name)
{
    // Names longer than 50 characters are refused before anything is read.
    if (name.size() > 50) {
        refuse(t(msg::AccountNameTooLong));
        return false;
    }
    const std::optional<ChartRow> r = row(id);
    // The same name gives false with no warning; `nameFree` warns by itself when it refuses.
    if (!r || r->name == name)
        return false;
    if (!nameFree(name, id))
        return false;
    Transaction tx(conn_);
    setField(id, "Kontonavn", name);
    // Header and postings alike get the bare name.
    Sql(conn_, QStringLiteral("UPDATE Bogtab SET Kontonavn = :NewValue WHERE Kontonummer = :Line"))
        .bind(QStringLiteral(":NewValue"), name)
        .bind(QStringLiteral(":Line"), r->number)
        .exec();
    // Regroups using the current kind; a null or non-whole kind counts as 0, so the name is
    // indented.
    setField(id, "Kontogruppe", accountGroup(name, int(storedWhole(r->kindCode).value_or(0))));
    followRename(r->number, r->name, name);
    tx.commit();
    return true;
}

// Only codes 0 to 3 are accepted. The code and type go to `Finans`, the header art and sum flag to
// `Bogtab`, and the group is recomputed from the current name.
bool ChartEditor::setKind(qint64 id, const QString& typed)
{
    const std::optional<qint64> code = readWhole(typed);
    const std::optional<AccountKind> kind =
        code && *code >= 0 && *code <= 3 ? accountKind(int(*code)) : std::nullopt;
    if (!kind) {
        refuse(t(msg::KindCodeInvalid));
        return false;
    }
    const std::optional<ChartRow> r = row(id);
    if (!r)
        return false;
    Transaction tx(conn_);
    // `Typekode` and `Type` are written together, so the code and its type name stay matched.
    setField(id, "Typekode", kind->code);
    setField(id, "Type", QString::fromLatin1(kind->type));
    // Only the ledger header row carries the kind; it is the account's row without a date.
    // `Hovedoverskrift` follows the kind both ways, so a former sum account does not keep
    // adding its stored totals in the period computation.
    Sql(conn_, QStringLiteral("UPDATE Bogtab SET Art = :Art, Hovedoverskrift = :Hoved WHERE "
                              "Kontonummer = :Line AND Bdato IS NULL"))
        .bind(QStringLiteral(":Art"), QString::fromLatin1(kind->headerArt))
        .bind(QStringLiteral(":Hoved"), kind->sumAccount ? 1 : 0)
        .bind(QStringLiteral(":Line"), r->number)
        .exec();
    // Switching between kinds 0/1 and 2/3 adds or removes the nine-space indent on the stored
    // group.
    setField(id, "Kontogruppe", accountGroup(r->name, kind->code));
    tx.commit();
    return true;
}

// Blank input clears the code to null, which `vatFree` reads as "Ja". Any other input must be a
// whole number from 0 to 8.
bool ChartEditor::setVatCode(qint64 id, const QString& typed)
{
    QVariant code;
    if (!typed.trimmed().isEmpty()) {
        const std::optional<qint64> n = readWhole(typed);
        // Only the codes the posting and the VAT return know.
        if (!n || *n < 0 || *n > 8) {
            refuse(t(msg::VatCodeInvalid));
            return false;
        }
        code = *n;
    }
    if (!row(id))
        return false;
    Transaction tx(conn_);
    // `Momskode` and `Momsfri` are written in one transaction so they never disagree.
    setField(id, "Momskode", code);
    setField(id, "Momsfri", vatFree(code));
    tx.commit();
    return true;
}

// The trimmed formula is written to the chart row and to every `Bogtab` row of the account number.
// An unchanged formula gives false without a write.
bool ChartEditor::setFormula(qint64 id, const QString& text)
{
    const QString formula = text.trimmed();
    const std::optional<ChartRow> r = row(id);
    if (!r || r->formula == formula)
        return false;
    Transaction tx(conn_);
    setField(id, "DivA1", formula);
    Sql(conn_, QStringLiteral("UPDATE Bogtab SET DivA1 = :ValueArt WHERE Kontonummer = :Line"))
        .bind(QStringLiteral(":ValueArt"), formula)
        .bind(QStringLiteral(":Line"), r->number)
        .exec();
    tx.commit();
    return true;
}

// Stores the trimmed text without further checks and changes no `Bogtab` rows. Returns false only
// when the row is missing.
bool ChartEditor::setVatRate(qint64 id, const QString& text)
{
    if (!row(id))
        return false;
    setField(id, "Moms", text.trimmed());
    return true;
}

// Like `setVatRate`, but for `DivA2`.
bool ChartEditor::setBalanceKey(qint64 id, const QString& text)
{
    if (!row(id))
        return false;
    setField(id, "DivA2", text.trimmed());
    return true;
}

// Stored as typed, without trimming. An unchanged note gives false.
bool ChartEditor::setNotes(qint64 id, const QString& text)
{
    const std::optional<ChartRow> r = row(id);
    if (!r || r->notes == text)
        return false;
    setField(id, "Noter", text);
    return true;
}

// Checks length here and leaves the digit check and the kind check to the free
// `setStandardAccount`, then turns each result into its own warning.
bool ChartEditor::setStandardAccount(qint64 id, const QString& typed)
{
    const std::optional<ChartRow> r = row(id);
    const QString nr = typed.trimmed();
    if (!r || r->standardAccount == nr)
        return false;
    const std::optional<qint64> account = storedWhole(r->number);
    if (nr.size() > 20) {
        refuse(tr(caption::StandardkontoUgyldig, lang_).arg(nr));
        return false;
    }
    // A chart number that is not whole is treated as having no posting account, so it gets the
    // matching message.
    switch (account ? ledger::setStandardAccount(conn_, *account, nr)
                    : StandardAccountResult::NoPostingAccount) {
    case StandardAccountResult::Stored:
        return true;
    case StandardAccountResult::NotANumber:
        refuse(tr(caption::StandardkontoUgyldig, lang_).arg(nr));
        return false;
    case StandardAccountResult::NoPostingAccount:
        refuse(tr(caption::StandardkontoKunBogfoering, lang_));
        return false;
    }
    return false;
}

// Returns an empty string when the column has not been added yet. When several rows share the
// number, the one with the lowest Id gives the value.
QString standardAccount(Connection& conn, qint64 account)
{
    if (!conn.columnExists(QStringLiteral("Finans"), QStringLiteral("Standardkonto")))
        return {};
    return text(Sql(conn, QStringLiteral("SELECT Standardkonto FROM Finans WHERE Kontonummer = "
                                         ":Nr ORDER BY Id"))
                    .bind(QStringLiteral(":Nr"), account)
                    .scalar());
}

// Accepts only digits; an empty entry passes and stores null, which clears the mapping. The column
// is added inside the transaction, and only rows of kind 0, 1 or null are updated.
StandardAccountResult setStandardAccount(Connection& conn, qint64 account, const QString& number)
{
    const QString nr = number.trimmed();
    for (const QChar c : nr)
        if (!c.isDigit())
            return StandardAccountResult::NotANumber;
    store::checkFits(u"Finans", u"Standardkonto", nr);
    Transaction tx(conn);
    const store::TableDef* finans = store::findSetTable(u"Finans");
    conn.addColumn(*finans, *finans->field(QStringLiteral("Standardkonto")));
    Sql q(conn, QStringLiteral("UPDATE Finans SET Standardkonto = :Std WHERE Kontonummer = :Nr "
                               "AND (Typekode IN (0, 1) OR Typekode IS NULL)"));
    q.bind(QStringLiteral(":Std"), nr.isEmpty() ? QVariant() : QVariant(nr));
    q.bind(QStringLiteral(":Nr"), account);
    q.exec();
    // Returning before the commit drops the update and also the column added above.
    if (q.rowsAffected() < 1)
        return StandardAccountResult::NoPostingAccount; // nothing kept, the column neither
    tx.commit();
    return StandardAccountResult::Stored;
}

// A new row can be started only from the number column. The `Finans` row and its `Bogtab` header
// row are inserted together with just the number, and the returned Id is the new chart row.
std::optional<qint64> ChartEditor::createAccount(ChartColumn column, const QString& typed)
{
    if (column != ChartColumn::Kontonummer || typed.trimmed().isEmpty()) {
        refuse(t(msg::StartWithAccountNumber));
        return std::nullopt;
    }
    const std::optional<qint64> number = readAccountNumber(typed);
    if (!number) {
        refuse(t(msg::AccountNumberInvalid));
        return std::nullopt;
    }
    if (!numberFree(*number, 0)) {
        refuse(t(msg::AccountNumberTaken).arg(*number));
        return std::nullopt;
    }
    Transaction tx(conn_);
    Sql ins(conn_, QStringLiteral("INSERT INTO Finans (Kontonummer) VALUES (:PKontonummer) "
                                  "RETURNING Id"));
    const qint64 id = ins.bind(QStringLiteral(":PKontonummer"), *number).insertReturningId();
    // The header row gets its name, kind and formula as the other cells are filled.
    Sql(conn_, QStringLiteral("INSERT INTO Bogtab (KontoNummer) VALUES (:PKontonummer)"))
        .bind(QStringLiteral(":PKontonummer"), *number)
        .exec();
    tx.commit();
    return id;
}

// Warns that the number must come first when input is blank, that it is invalid when it cannot be
// read, or that it is taken; otherwise returns the number.
std::optional<qint64> ChartEditor::checkNewNumber(const QString& typed)
{
    const std::optional<qint64> number = readAccountNumber(typed);
    if (!number) {
        refuse(
            t(typed.trimmed().isEmpty() ? msg::StartWithAccountNumber : msg::AccountNumberInvalid));
        return std::nullopt;
    }
    if (!numberFree(*number, 0)) {
        refuse(t(msg::AccountNumberTaken).arg(*number));
        return std::nullopt;
    }
    return number;
}

// Checks the name, the number and whether the name is free before opening the transaction, then
// inserts a kind-0 account with an indented group and a header row that carries the name.
std::optional<qint64> ChartEditor::createNamedAccount(const QString& typedNumber,
                                                      const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        refuse(t(msg::AccountNameMissing));
        return std::nullopt;
    }
    if (wanted.size() > 50) {
        refuse(t(msg::AccountNameTooLong));
        return std::nullopt;
    }
    const std::optional<qint64> number = checkNewNumber(typedNumber);
    if (!number || !nameFree(wanted, 0))
        return std::nullopt;
    std::optional<qint64> id;
    {
        Transaction tx(conn_);
        // Another workstation may have taken the number meanwhile.
        if (numberFree(*number, 0)) {
            Sql ins(conn_,
                    QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, Kontogruppe) "
                                   "VALUES (:PKontonummer, :PKontonavn, :PKontogruppe) "
                                   "RETURNING Id"));
            id = ins.bind(QStringLiteral(":PKontonummer"), *number)
                     .bind(QStringLiteral(":PKontonavn"), wanted)
                     .bind(QStringLiteral(":PKontogruppe"), accountGroup(wanted, 0))
                     .insertReturningId();
            Sql(conn_, QStringLiteral("INSERT INTO Bogtab (KontoNummer, Kontonavn) VALUES "
                                      "(:PKontonummer, :PKontonavn)"))
                .bind(QStringLiteral(":PKontonummer"), *number)
                .bind(QStringLiteral(":PKontonavn"), wanted)
                .exec();
            tx.commit();
        }
    }
    if (!id)
        refuse(t(msg::AccountNumberTaken).arg(*number));
    return id;
}

// The stored `Bogfoert` flag counts as postings on its own, so the query runs only when the flag
// is false.
bool ChartEditor::hasPostings(const ChartRow& r)
{
    if (r.posted)
        return true;
    // Posting rows carry a date and an empty kind; the header row has neither. A row with
    // either sign counts, so no voucher ever loses one of its sides.
    return Sql(conn_, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = :Line AND "
                                     "(Bdato IS NOT NULL OR Art = '')"))
               .bind(QStringLiteral(":Line"), r.number)
               .scalar()
               .toLongLong() > 0;
}

// Deletes the chart row and every `Bogtab` row of its number, the header row included. It refuses
// if any postings appear.
bool ChartEditor::deleteAccount(qint64 id)
{
    {
        Transaction tx(conn_);
        const std::optional<ChartRow> r = row(id);
        if (!r)
            return false;
        // Asked again here: another workstation may have posted while the questions were open.
        if (!hasPostings(*r)) {
            Sql(conn_, QStringLiteral("DELETE FROM Finans WHERE Id = :Id"))
                .bind(QStringLiteral(":Id"), id)
                .exec();
            Sql(conn_, QStringLiteral("DELETE FROM Bogtab WHERE Kontonummer = :PKontonummer"))
                .bind(QStringLiteral(":PKontonummer"), r->number)
                .exec();
            tx.commit();
            return true;
        }
    }
    refuse(t(msg::AccountHasPostings));
    return false;
}

// Checks for postings before asking, so the user is not asked about an account that cannot be
// deleted. `deleteAccount` then checks again.
bool ChartEditor::deleteFromGrid(qint64 id)
{
    const std::optional<ChartRow> r = row(id);
    if (!r)
        return false;
    if (hasPostings(*r)) {
        refuse(t(msg::AccountHasPostings));
        return false;
    }
    return confirmGridDelete() && deleteAccount(id);
}

// Same checks as the grid path, but two yes/no questions must both be answered yes.
bool ChartEditor::deleteFromToolbar(qint64 id)
{
    const std::optional<ChartRow> r = row(id);
    if (!r)
        return false;
    if (hasPostings(*r)) {
        refuse(t(msg::AccountHasPostings));
        return false;
    }
    if (!prompter_.yesNo(QString(), t(msg::DeleteAccountQuestion)) ||
        !prompter_.yesNo(QString(), t(msg::DeleteAccountConfirm)))
        return false;
    return deleteAccount(id);
}

bool ChartEditor::confirmGridDelete()
{
    return prompter_.yesNo(QString(), t(msg::GridDeleteQuestion));
}

bool ChartEditor::confirmSave()
{
    return prompter_.yesNo(QString(), t(msg::SaveNewDataQuestion));
}

// Uses a different question for a new row than for an edited one.
bool ChartEditor::confirmCancel(bool newRow)
{
    return prompter_.yesNo(QString(), t(newRow ? msg::CancelNewQuestion : msg::CancelEditQuestion));
}

// --- toolbar ------------------------------------------------------------------------------

ToolbarState toolbarState(EditState state, int rows, int current)
{
    // While editing, only save and cancel are enabled. In browse mode, for example rows = 3 and
    // current = 2 enables prior but not next, and current = -1 disables both.
    ToolbarState s;
    if (state != EditState::Browse) {
        s.save = s.cancel = true;
        return s;
    }
    s.insert = true;
    s.edit = s.remove = rows > 0;
    s.prior = rows > 0 && current > 0;
    s.next = rows > 0 && current >= 0 && current < rows - 1;
    return s;
}

// --- zero accounts and lookup lists ------------------------------------------------------

namespace
{
// The switch lives in the file `okonti.inf` that `Paths::accFontFile` resolves.
QString zeroAccountsFile(const Paths& paths)
{
    return paths.accFontFile(QStringLiteral("okonti.inf"));
}
} // namespace

// Reads false when the switch file gives no value.
bool zeroAccountsHidden(const Paths& paths)
{
    return settings::readSwitch(zeroAccountsFile(paths), false);
}

// Writes the switch file, then first marks every `Bogtab` row with number 0 or higher as shown
// (`Div2` = 1). When hiding, it then clears `Div2` on rows whose debit, credit and balance are all
// 0. The return value reports only the file write; the database is updated either way.
bool setZeroAccountsHidden(Connection& conn, const Paths& paths, bool hide)
{
    const bool written = settings::writeSwitch(zeroAccountsFile(paths), hide);
    Transaction tx(conn);
    Sql(conn, QStringLiteral("UPDATE Bogtab SET Div2 = 1 WHERE Kontonummer >= 0")).exec();
    if (hide)
        Sql(conn, QStringLiteral("UPDATE Bogtab SET Div2 = 0 WHERE (Bdebet = 0 AND Bkredit = 0 "
                                 "AND Bsaldo = 0)"))
            .exec();
    tx.commit();
    return written;
}

// Combines register names with chart names in the chosen number system. `UNION` drops duplicate
// name/number pairs, and the list is sorted by name in Danish order with nulls first, then by
// number. A number that is not whole becomes 0.
std::vector<LookupEntry> accountLookup(Connection& conn, NumberSystem system)
{
    const QString chartNumber = system == NumberSystem::AlternativeNumber
                                    ? QStringLiteral("KontonrAlter")
                                    : QStringLiteral("Kontonummer");
    // The excluded chart numbers are the fixed total lines of the older standard charts.
    Sql q(conn, QStringLiteral("SELECT Navn, Nr FROM (SELECT Kontonavn AS Navn, KontonummerN "
                               "AS Nr FROM Kartotek WHERE KontonummerN <> 0 AND KontonummerN "
                               "<> 1000 UNION SELECT Kontonavn, %1 FROM Finans WHERE Kontonavn "
                               "<> '' AND Kontonummer NOT IN (3001, 4001, 5001, 6001, 8001, "
                               "9001)) AS Opslag ORDER BY %2")
                    .arg(chartNumber, conn.nullsFirst(conn.danishOrder(QStringLiteral("Navn")) +
                                                      QStringLiteral(", Nr"))));
    q.exec();
    std::vector<LookupEntry> list;
    while (q.next())
        list.push_back({text(q.value(0)), storedWhole(q.value(1)).value_or(0)});
    return list;
}

// --- cases --------------------------------------------------------------------------------

QStringList caseNames(Connection& conn, bool withNoCase)
{
    // Names are trimmed. Blanks, `kNoCase` and repeats are skipped, and the rest are sorted in
    // Danish order before `kNoCase` is optionally put first.
    QStringList names;
    Sql q(conn, QStringLiteral("SELECT Sag FROM Sag"));
    q.exec();
    while (q.next()) {
        const QString c = q.value(0).toString().trimmed();
        if (!c.isEmpty() && c != QLatin1String(kNoCase) && !names.contains(c))
            names << c;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return store::compareDanish(a, b) < 0; });
    if (withNoCase)
        names.prepend(QString::fromLatin1(kNoCase));
    return names;
}

// Returns false when no row has the Id, refuses the `kNoCase` case with an error, and deletes only
// after a yes. The name is not checked for use elsewhere.
bool deleteCase(Connection& conn, Prompter& prompter, Language lang, qint64 id)
{
    const QVariant name = Sql(conn, QStringLiteral("SELECT Sag FROM Sag WHERE Id = :Id"))
                              .bind(QStringLiteral(":Id"), id)
                              .scalar();
    if (!name.isValid())
        return false;
    if (name.toString().trimmed() == QLatin1String(kNoCase)) {
        prompter.error(QString(), tr(msg::SystemCaseNotDeletable, lang));
        return false;
    }
    if (!prompter.yesNo(QString(), tr(msg::CaseDeleteQuestion, lang)))
        return false;
    Sql(conn, QStringLiteral("DELETE FROM Sag WHERE Id = :Id"))
        .bind(QStringLiteral(":Id"), id)
        .exec();
    return true;
}

// Rows come back in Id order, so the grid keeps insertion order and a new case appears last after
// a reload.
std::vector<CaseRow> loadCases(Connection& conn)
{
    std::vector<CaseRow> cases;
    Sql q(conn, QStringLiteral("SELECT Id, Sag FROM Sag ORDER BY Id"));
    q.exec();
    while (q.next())
        cases.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return cases;
}

// Inserts the name as given, with no trimming, duplicate check or `kNoCase` check.
void addCase(Connection& conn, const QString& name)
{
    Sql(conn, QStringLiteral("INSERT INTO Sag (Sag) VALUES (:Sag)"))
        .bind(QStringLiteral(":Sag"), name)
        .exec();
}

// Like `addCase`, the name is stored as given, with no checks.
void renameCase(Connection& conn, qint64 id, const QString& name)
{
    Sql(conn, QStringLiteral("UPDATE Sag SET Sag = :Sag WHERE Id = :Id"))
        .bind(QStringLiteral(":Sag"), name)
        .bind(QStringLiteral(":Id"), id)
        .exec();
}

} // namespace kolbrix::ledger
