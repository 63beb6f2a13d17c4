/*
 * Reads, checks, saves and deletes customer and supplier accounts: one Kartotek row with Original
 * = 1 per account, document rows with Original = 0, and a header row in Bogtab. accountTextFields
 * is the one list of text columns, and its order sets the SELECT columns, the :pN placeholders of
 * inserts and updates, and the binding in bindFields. AccountEditor keeps the shared state: state_
 * (browse, insert or edit), proposed_ (the number proposed for a new account) and copyName_. The
 * cursor's edit markers follow that state. beginNew or beginEdit must run before save, which calls
 * saveLocked under a busy flag; saveLocked checks the row and asks for confirmation, then write
 * does the work in one transaction.
 */
#include "register/Accounts.h"
#include "register/LockedSave.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "register/DueDate.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QDate>
#include <QTime>

namespace kolbrix::reg
{

using store::Connection;
using store::Counters;
using store::Sql;
using store::Transaction;

namespace
{

// Journal rows that carry an account name hold it after this nine-space indent; the rename in
// write matches and rewrites those rows with the indent kept.
const QString kIndent(9, u' ');

// Register numbers: suppliers 80 000 to 99 999, customers from 100 000.
constexpr qint64 kFirstSupplier = 80000;
constexpr qint64 kLastSupplier = 99999;
constexpr qint64 kFirstCustomer = 100000;
// The largest twelve-digit number, which fits the twelve-digit limit that checkNumber puts on a
// typed number.
constexpr qint64 kLastCustomer = 999999999999LL;
// Used both for the length refusal in checkAccountFields and for the cut in copyCompanyNameNow, so
// a copied company name always passes that test.
constexpr int kNameWidth = 50;

// Every column read goes through this, so a NULL column becomes a null QString.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Leading and trailing spaces and letter case are ignored, so " Ørsted " and "ørsted" count as the
// same name in both the register test and the chart test.
bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void writeRow(Connection& conn, const AccountRow& row, const QVariant& rate);
void insertHeaderRow(Connection& conn, NumberFormat format, qint64 number, const QString& name,
                     Sql* prepared = nullptr);

// Names are compared here rather than in SQL: the engine folds the case of ASCII letters
// only, and "Ørsted" must meet "ørsted".
bool nameAmong(Connection& conn, const QString& sql, const QString& name, qint64 exceptId)
{
    Sql q(conn, sql);
    // Only the register query excludes a row; the chart query has no placeholder, so nothing is
    // bound for it.
    if (sql.contains(QStringLiteral(":ExceptId")))
        q.bind(QStringLiteral(":ExceptId"), exceptId);
    q.exec();
    // Reads every returned name in turn and stops at the first one that matches.
    while (q.next())
        if (sameName(text(q.value(0)), name))
            return true;
    return false;
}

// Any status other than the two constants gives no kind, and proposeNumber then proposes nothing;
// write dereferences the result only after checkAccountFields has required one of the two.
std::optional<Counters::AccountKind> kindOf(const QString& status)
{
    if (status == kCustomer)
        return Counters::AccountKind::Customer;
    if (status == kSupplier)
        return Counters::AccountKind::Supplier;
    return std::nullopt;
}

// The default files (stdkun.inf, stdbet.inf, stdfir.inf) are kept at the location
// paths.accFontFile gives for them.
QString settingsFile(const store::Paths& paths, const char* name)
{
    return paths.accFontFile(QString::fromLatin1(name));
}

} // namespace

// An unknown or blank status gives an empty label.
QString statusMirror(const QString& status)
{
    if (status == kCustomer)
        return QStringLiteral("Customer");
    if (status == kSupplier)
        return QStringLiteral("Supplier");
    return {};
}

// The static vector is built on the first call and shared afterwards; entries are added or moved
// only here, because every query builder walks it by index.
const std::vector<TextField>& accountTextFields()
{
    static const std::vector<TextField> fields = {
        {"KundeLevStatus", &AccountRow::status, 15},
        {"Dkstatus", &AccountRow::dkStatus, 15},
        {"Kontonummer-A", &AccountRow::number, 15},
        {"Kontonavn", &AccountRow::accountName, 50},
        {"Firmanavn", &AccountRow::companyName, 100},
        {"Titel", &AccountRow::title, 5},
        {"Stilling", &AccountRow::position, 255},
        {"Fornavn", &AccountRow::firstName, 255},
        {"Mellemnavn", &AccountRow::middleName, 100},
        {"Efternavn", &AccountRow::lastName, 50},
        {"Att", &AccountRow::att, 50},
        {"Adressehoved", &AccountRow::address, 100},
        {"Postnummerhovedadresse", &AccountRow::postCode, 25},
        {"Byhovedadresse", &AccountRow::city, 20},
        {"Landhovedadresse", &AccountRow::country, 20},
        {"Adresse-faktura", &AccountRow::deliveryAddress, 100},
        {"Postnummerfakturanew", &AccountRow::deliveryPostCode, 100},
        {"By-faktura", &AccountRow::deliveryCity, 20},
        {"Land-faktura", &AccountRow::deliveryCountry, 20},
        {"Tlf. firma", &AccountRow::phone, 25},
        {"Tlf.mobil", &AccountRow::mobile, 25},
        {"Email", &AccountRow::email, 30},
        {"Internet", &AccountRow::internet, 30},
        {"Fax", &AccountRow::fax, 25},
        {"Se-nummer", &AccountRow::vatNumber, 20},
        {"Gironew", &AccountRow::giro, 100},
        {"Bankkontonew", &AccountRow::bankAccount, 100},
        {"Betalingsbetingelser", &AccountRow::terms, 30},
        {"A4", &AccountRow::days, 100},
        {"Sag", &AccountRow::caseName, 20},
        {"Debitorgruppe", &AccountRow::customerGroup, 10},
        {"Valuta", &AccountRow::currency, 100},
        {"Bemrkningerkartotek", &AccountRow::remarks, 240},
        {"Iordre", &AccountRow::orderRemark, 240},
    };
    return fields;
}

QString fullContactName(const AccountRow& row)
{
    QStringList parts;
    for (const QString* p : {&row.firstName, &row.middleName, &row.lastName})
        if (!p->trimmed().isEmpty())
            parts << p->trimmed();
    return parts.join(u' ');
}

std::optional<AccountRow> loadAccount(Connection& conn, qint64 id)
{
    // The seven fixed columns follow the text columns, and the reads below take them back in
    // exactly this order.
    QStringList cols;
    for (const TextField& f : accountTextFields())
        cols << Connection::quote(QString::fromLatin1(f.column));
    cols << QStringLiteral("KontonummerN") << QStringLiteral("Rabataftale")
         << QStringLiteral("Rabatsats") << QStringLiteral("Postering") << QStringLiteral("Bogfoert")
         << QStringLiteral("TotalN") << QStringLiteral("Systemkonti");
    // Only the account row itself (Original = 1) is loaded; an id with no such row gives nothing.
    Sql q(conn, QStringLiteral("SELECT %1 FROM Kartotek WHERE ID = :ID AND Original = 1")
                    .arg(cols.join(QStringLiteral(", "))));
    q.bind(QStringLiteral(":ID"), id).exec();
    if (!q.next())
        return std::nullopt;
    AccountRow row;
    row.id = id;
    int i = 0;
    for (const TextField& f : accountTextFields())
        row.*(f.member) = text(q.value(i++));
    // A row whose text number is blank falls back to the numeric column, so a NULL text number
    // with KontonummerN 100245 gives "100245".
    const QVariant number = q.value(i++);
    if (row.number.trimmed().isEmpty() && !number.isNull())
        row.number = QString::number(number.toLongLong());
    // These flags are stored as numbers; any nonzero value counts as true.
    row.discountAgreement = q.value(i++).toDouble() != 0;
    const QVariant rate = q.value(i++);
    // The rate is kept as DK-formatted text; a NULL rate leaves discountRate empty.
    if (!rate.isNull())
        row.discountRate =
            formatAmount(Amount::fromDouble(rate.toDouble()), NumberFormat::DK, false);
    row.hasDocuments = q.value(i++).toDouble() != 0;
    row.posted = q.value(i++).toDouble() != 0;
    const QVariant total = q.value(i++);
    if (!total.isNull())
        row.total = Amount::fromDouble(total.toDouble());
    row.systemAccount = q.value(i++).toDouble() != 0;
    return row;
}

namespace
{

// Builds a fresh AccountRowWriter, and so prepares all three of its statements, on each call.
void writeRow(Connection& conn, const AccountRow& row, const QVariant& rate)
{
    AccountRowWriter(conn).write(row, rate);
}

// The header row has Art 'Oskr' and zero amounts; :Nul is bound to a formatted zero for the text
// amount columns.
const QString kHeaderInsert =
    QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art, Bogpostnr, Bdebet, "
                   "Bkredit, Bsaldo, BdebetA, BkreditA, BsaldoA, Hovedoverskrift, "
                   "Medtag, Div2) VALUES (:Nummer, :Navn, 'Oskr', :Bogpostnr, 0, 0, 0, "
                   ":Nul, :Nul, :Nul, 0, 0, 1)");

// The fields every save writes, after the text fields (bound as :p0, :p1, ...).
const char* const kSavedFields[] = {"Samlefelt", "A5",        "Rabataftale",
                                    "Rabatsats", "GemmeDato", "GemmeTid"};

// A new register row with all its fields in one insert, so that the register's indexes and
// the search index take the row once rather than again at an update.
QString registerInsertText()
{
    // A new row starts with zeroed flags and totals; KontonummerN comes from :Nummer.
    QString cols = QStringLiteral("ID, Original, FakturaKopi, Bogfoert, Postering, TotalN, "
                                  "NettoN, MomsN, Posteringssaldo, Systemkonti, KontonummerN");
    QString values = QStringLiteral(":ID, 1, 0, 0, 0, 0, 0, 0, 0, 0, :Nummer");
    const std::vector<TextField>& fields = accountTextFields();
    // Placeholder :pN has the same index N that bindFields uses, so both follow one list.
    for (size_t i = 0; i < fields.size(); ++i) {
        cols += QStringLiteral(", ") + Connection::quote(QString::fromLatin1(fields[i].column));
        values += QStringLiteral(", :p%1").arg(i);
    }
    // Each saved field uses its own column name as its placeholder, as in the update.
    for (const char* f : kSavedFields) {
        cols += QStringLiteral(", ") + QString::fromLatin1(f);
        values += QStringLiteral(", :") + QString::fromLatin1(f);
    }
    return QStringLiteral("INSERT INTO Kartotek (%1) VALUES (%2)").arg(cols, values);
}

// The fields of a save: the text fields, the contact name, the discount and the time saved.
void bindFields(QSqlQuery& q, const AccountRow& row, const QVariant& rate)
{
    const std::vector<TextField>& fields = accountTextFields();
    for (size_t i = 0; i < fields.size(); ++i)
        q.bindValue(QStringLiteral(":p%1").arg(i), row.*(fields[i].member));
    // A single clock read, so the saved date and time belong to the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    q.bindValue(QStringLiteral(":Samlefelt"), fullContactName(row));
    // A5 receives a copy of the delivery address.
    q.bindValue(QStringLiteral(":A5"), row.deliveryAddress);
    q.bindValue(QStringLiteral(":Rabataftale"), row.discountAgreement ? 1 : 0);
    q.bindValue(QStringLiteral(":Rabatsats"), rate);
    q.bindValue(QStringLiteral(":GemmeDato"), now.date().toString(Qt::ISODate));
    q.bindValue(QStringLiteral(":GemmeTid"), now.time().toString(QStringLiteral("HH:mm:ss")));
}

// `prepared`, when given, holds kHeaderInsert.
void insertHeaderRow(Connection& conn_, NumberFormat format, qint64 number, const QString& name,
                     Sql* prepared)
{
    // Each header row takes a fresh posting number from Counters for Bogpostnr.
    const qint64 run = Counters(conn_).nextPostingId();
    const QString zero = formatAmount(Amount(), format, true);
    // Without a prepared statement, a one-off one is built in this optional and lives only for
    // this call.
    std::optional<Sql> own;
    if (!prepared)
        prepared = &own.emplace(conn_, kHeaderInsert);
    prepared->bind(QStringLiteral(":Nummer"), number)
        .bind(QStringLiteral(":Navn"), name)
        .bind(QStringLiteral(":Bogpostnr"), run)
        .bind(QStringLiteral(":Nul"), zero)
        .exec();
}

} // namespace

// Prepares the update, the register insert and the header insert once, so a series of writes
// through one writer reuses them.
AccountRowWriter::AccountRowWriter(Connection& conn) : conn_(conn)
{
    QStringList sets;
    const std::vector<TextField>& fields = accountTextFields();
    // Builds one "column = :pN" pair per text field, in list order.
    for (size_t i = 0; i < fields.size(); ++i)
        sets << QStringLiteral("%1 = :p%2")
                    .arg(Connection::quote(QString::fromLatin1(fields[i].column)))
                    .arg(i);
    // Builds pairs such as "GemmeDato = :GemmeDato".
    for (const char* f : kSavedFields)
        sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(f));
    update_ = std::make_unique<Sql>(conn_, QStringLiteral("UPDATE Kartotek SET %1 WHERE ID = :ID")
                                               .arg(sets.join(QStringLiteral(", "))));
    // The register's inserts fire the search index's triggers, which makes them costly to
    // prepare.
    insert_ = std::make_unique<Sql>(conn_, registerInsertText());
    headerInsert_ = std::make_unique<Sql>(conn_, kHeaderInsert);
}

AccountRowWriter::~AccountRowWriter() = default;

// Binds the same fields as an insert and then updates only the row with row.id; a missing id
// updates nothing.
void AccountRowWriter::write(const AccountRow& row, const QVariant& rate)
{
    Sql& q = *update_;
    bindFields(q.query(), row, rate);
    q.bind(QStringLiteral(":ID"), row.id).exec();
}

// Runs the tests in a fixed order, and the first failure sets both the message and the field to
// focus. As a side effect it trims the company and account names in the caller's row.
FieldCheck checkAccountFields(AccountRow& row, NumberFormat format)
{
    FieldCheck check;
    auto refuse = [&](const MessageText& text, Field focus) {
        check.refusal = text;
        check.focus = focus;
        return check;
    };
    if (row.status != kCustomer && row.status != kSupplier)
        return refuse(msg::SelectCustomerOrSupplier, Field::Status);
    row.companyName = row.companyName.trimmed();
    row.accountName = row.accountName.trimmed();
    if (row.companyName.isEmpty())
        return refuse(msg::CompanyNameMissing, Field::CompanyName);
    if (row.accountName.isEmpty())
        return refuse(msg::AccountNameMissing, Field::AccountName);
    // The length is measured after trimming: 50 characters pass, 51 are refused.
    if (row.accountName.size() > kNameWidth)
        return refuse(msg::AccountNameTooLong, Field::AccountName);
    // Blank days are allowed; anything else must pass readDays.
    if (!row.days.trimmed().isEmpty() && !readDays(row.days))
        return refuse(msg::WrongEncoding, Field::Days);
    // The rate is read in the session's number format. A warning refuses the row even when a value
    // was produced, and a blank rate leaves check.rate unset.
    if (!row.discountRate.trimmed().isEmpty()) {
        const NumberReadResult r = normalizeTypedNumber(row.discountRate, format);
        if (r.warning || !r.value)
            return refuse(r.warning ? *r.warning : msg::WrongEncoding, Field::DiscountRate);
        check.rate = r.value->toDouble();
    }
    return check;
}

bool sameAccountName(const QString& a, const QString& b)
{
    return sameName(a, b);
}

// The key is the trimmed, case-folded name.
QString accountNameKey(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// Sets dkStatus and the text number from the given number before inserting. insertRegisterRow
// calls the callback with each id it offers, the callback reports through execUnlessDuplicate, and
// the id it returns becomes row.id. The header row then takes the account name.
void storeNewAccount(Connection& conn, NumberFormat format, AccountRow& row, qint64 number,
                     const QVariant& rate, AccountRowWriter* writer)
{
    row.dkStatus = row.status == kCustomer ? kDebtor : kCreditor;
    row.number = QString::number(number);
    std::optional<Sql> own;
    Sql& insert = writer ? *writer->insert_ : own.emplace(conn, registerInsertText());
    row.id = Counters(conn).insertRegisterRow([&](qint64 newId) {
        insert.bind(QStringLiteral(":ID"), newId).bind(QStringLiteral(":Nummer"), number);
        bindFields(insert.query(), row, rate);
        return insert.execUnlessDuplicate();
    });
    insertHeaderRow(conn, format, number, row.accountName,
                    writer ? writer->headerInsert_.get() : nullptr);
}

// No file means no default, so beginNew leaves the status blank; content that is neither status is
// overwritten with customer, and customer is returned.
std::optional<QString> readStatusDefault(const store::Paths& paths)
{
    const QString file = settingsFile(paths, "stdkun.inf");
    if (!store::settings::exists(file))
        return std::nullopt;
    const QString line = store::settings::readLine(file).trimmed();
    if (line == kCustomer || line == kSupplier)
        return line;
    store::settings::writeLine(file, kCustomer);
    return kCustomer;
}

std::optional<QString> readTermsDefault(const store::Paths& paths)
{
    const QString file = settingsFile(paths, "stdbet.inf");
    if (!store::settings::exists(file))
        return std::nullopt;
    const QString line = store::settings::readLine(file).trimmed();
    // Terms that termsFromText rejects give an empty string rather than no value, so beginNew
    // still clears row.terms.
    return termsFromText(line) ? line : QString();
}

// ---------------------------------------------------------------------------------------

AccountEditor::AccountEditor(Connection& conn, const store::Paths& paths, RegisterCursor& cursor,
                             Prompter& prompter, Session& session, store::BusyFlag::Sleeper sleeper)
    : conn_(conn), paths_(paths), cursor_(cursor), prompter_(prompter), session_(session),
      busy_(conn, std::move(sleeper))
{
}

QString AccountEditor::t(const MessageText& text) const
{
    return tr(text, session_.language);
}

// Only shows the warning and marks the result; the caller must still return.
void AccountEditor::refuse(const MessageText& text, Field focus, SaveResult& result)
{
    prompter_.warning(QString(), t(text));
    result.outcome = SaveOutcome::Refused;
    result.focus = focus;
}

// Copying is on when the file exists and its line is anything but "0".
void AccountEditor::readCopyOption()
{
    const QString file = settingsFile(paths_, "stdfir.inf");
    copyName_ = store::settings::exists(file) &&
                store::settings::readLine(file).trimmed() != QStringLiteral("0");
}

// The current row is remembered first so that cancel can move back to it. The old proposal is
// dropped before a new one is made, and a number is proposed only when a default status exists.
// The New marker is set last.
AccountRow AccountEditor::beginNew()
{
    cursor_.setEditMarker(editmark::None);
    cursor_.remember(cursor_.currentId());
    state_ = EditState::Insert;
    proposed_.reset();
    AccountRow row;
    if (const std::optional<QString> status = readStatusDefault(paths_)) {
        row.status = *status;
        if (const std::optional<qint64> n = proposeNumber(row.status))
            row.number = QString::number(*n);
    }
    if (const std::optional<QString> terms = readTermsDefault(paths_))
        row.terms = *terms;
    readCopyOption();
    cursor_.setEditMarker(editmark::New);
    return row;
}

// The proposal is kept in proposed_, where checkNumber and write use it to tell a kept proposal
// from a typed number; an unknown status leaves proposed_ as it was.
std::optional<qint64> AccountEditor::proposeNumber(const QString& status)
{
    const std::optional<Counters::AccountKind> kind = kindOf(status);
    if (!kind)
        return std::nullopt;
    proposed_ = Counters(conn_).proposeAccountNumber(*kind);
    return proposed_;
}

// No id, no stored row, or the reserved id all give the same NothingToEdit notice. The cursor
// changes to the edit filter and reloads before the Edit marker is set.
std::optional<AccountRow> AccountEditor::beginEdit(std::optional<qint64> id)
{
    std::optional<AccountRow> row = id ? loadAccount(conn_, *id) : std::nullopt;
    if (!row || row->id == kReservedId) {
        prompter_.information(QString(), t(msg::NothingToEdit));
        return std::nullopt;
    }
    cursor_.setEditMarker(editmark::None);
    readCopyOption();
    state_ = EditState::Edit;
    cursor_.remember(row->id);
    cursor_.setFilterMode(filter::Edit);
    cursor_.reload();
    cursor_.setEditMarker(editmark::Edit);
    return row;
}

// With speak off, only the result is set and no dialog opens, which lets write recheck the names
// quietly.
bool AccountEditor::checkNames(const AccountRow& row, bool speak, SaveResult& result)
{
    const bool insert = state_ == EditState::Insert;
    const QString name = row.accountName.trimmed();
    const QString oldName =
        insert ? QString()
               : text(Sql(conn_, QStringLiteral("SELECT Kontonavn FROM Kartotek WHERE ID = :ID"))
                          .bind(QStringLiteral(":ID"), row.id)
                          .scalar());
    // A name that differs from the stored one only in letter case is not tested again.
    if (!insert && sameName(name, oldName))
        return true;
    auto helpDialog = [&](const MessageText& caption) {
        if (speak)
            prompter_.ask(t(caption), t(msg::AccountNamesMustDiffer), MessageIcon::Warning,
                          Buttons::Ok);
        result.outcome = SaveOutcome::Refused;
        result.focus = Field::AccountName;
        return false;
    };
    // On insert saveLocked has set row.id to 0, so the exclusion skips only the edited account's
    // own row.
    if (nameAmong(
            conn_,
            QStringLiteral("SELECT Kontonavn FROM Kartotek WHERE Original = 1 AND ID <> :ExceptId"),
            name, row.id))
        return helpDialog(msg::AccountNameExistsRegisterCaption);
    // Account names also must not match any name in the chart of accounts (Finans).
    if (nameAmong(conn_, QStringLiteral("SELECT Kontonavn FROM Finans"), name, 0))
        return helpDialog(msg::AccountNameExistsChartCaption);
    return true;
}

// The typed number must be one to twelve digits; anything else becomes -1, which fails every
// range. "0100000" gives 100000 and passes for a customer, "12a" is refused, and 100000 is refused
// for a supplier.
bool AccountEditor::checkNumber(const AccountRow& row, qint64& number, SaveResult& result)
{
    const QString typed = row.number.trimmed();
    bool ok = !typed.isEmpty();
    for (QChar c : typed)
        ok = ok && c >= u'0' && c <= u'9';
    number = ok && typed.size() <= 12 ? typed.toLongLong() : -1;
    const bool customer = row.status == kCustomer;
    const bool inRange = customer ? number >= kFirstCustomer && number <= kLastCustomer
                                  : number >= kFirstSupplier && number <= kLastSupplier;
    if (!inRange) {
        refuse(msg::RegisterNumberInvalid, Field::Number, result);
        return false;
    }
    auto used = [this](qint64 n) {
        return Sql(conn_, QStringLiteral("SELECT count(*) FROM Kartotek WHERE KontonummerN = "
                                         ":PKontonummer AND Original = 1"))
                   .bind(QStringLiteral(":PKontonummer"), n)
                   .scalar()
                   .toLongLong() > 0;
    };
    // The journal's own rows (the range totals) hold some numbers without an account row.
    auto journalHas = [this](qint64 n) {
        return Sql(conn_, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = :Nummer "
                                         "AND COALESCE(Art, '') <> ''"))
                   .bind(QStringLiteral(":Nummer"), n)
                   .scalar()
                   .toLongLong() > 0;
    };
    // A kept proposal moves on to the next free number when it is saved; a number the user
    // typed is taken as it is or refused.
    const bool proposal = proposed_ && *proposed_ == number;
    if ((used(number) && !proposal) || journalHas(number)) {
        prompter_.warning(QString(), t(msg::RegisterNumberTaken).arg(number));
        result.outcome = SaveOutcome::Refused;
        result.focus = Field::Number;
        return false;
    }
    return true;
}

// After a save, the proposal is cleared, the cursor goes back to original rows and moves to the
// saved id, and the marker shows Saved. Other outcomes change none of these.
SaveResult AccountEditor::save(AccountRow& row)
{
    SaveResult result;
    result.outcome = saveUnderBusyFlag(state_, busy_, prompter_, session_.language, [&] {
        saveLocked(row, result);
        return result.outcome;
    });
    if (result.outcome == SaveOutcome::Saved) {
        proposed_.reset();
        cursor_.setFilterMode(filter::Original);
        cursor_.reload();
        cursor_.moveTo(result.id);
        cursor_.setEditMarker(editmark::Saved);
    }
    return result;
}

// The order is fixed: restore status and number on edit, check the fields, warn about the company
// name, check the names, check the number on insert, ask, then write.
bool AccountEditor::saveLocked(AccountRow& row, SaveResult& result)
{
    const bool insert = state_ == EditState::Insert;
    if (insert) {
        row.id = 0;
    } else {
        // The status and the number of an existing account stay as they were created.
        const std::optional<AccountRow> stored = loadAccount(conn_, row.id);
        if (!stored) {
            prompter_.information(QString(), t(msg::NothingToEdit));
            return false;
        }
        row.status = stored->status;
        row.number = stored->number;
        // No usable number for the stored account refuses the save before any question is asked.
        if (!cascadeNumber(*stored)) {
            prompter_.warning(QString(),
                              t(msg::RegisterAccountWithoutNumber).arg(stored->accountName));
            result.outcome = SaveOutcome::Refused;
            return false;
        }
    }
    FieldCheck check = checkAccountFields(row, session_.numberFormat);
    if (check.refusal) {
        refuse(*check.refusal, check.focus, result);
        return false;
    }
    const QVariant rate = check.rate;
    // An existing company name only warns; the save goes on.
    if (insert &&
        nameAmong(conn_, QStringLiteral("SELECT Firmanavn FROM Kartotek WHERE Original = 1"),
                  row.companyName, 0))
        prompter_.ask(t(msg::CompanyNameExistsCaption), t(msg::CompanyNameExistsText),
                      MessageIcon::Warning, Buttons::Ok);
    if (!checkNames(row, true, result))
        return false;
    qint64 number = 0;
    if (insert && !checkNumber(row, number, result))
        return false;

    // A declined save puts the focus back on the company name.
    if (!prompter_.yesNo(QString(), t(msg::RegisterSaveQuestion))) {
        result.outcome = SaveOutcome::Declined;
        result.focus = Field::CompanyName;
        return false;
    }

    // Maps each write outcome to a message and result; NameTaken runs checkNames again with speak
    // on, so the dialog shows and the focus moves to the account name.
    switch (write(row, number, rate)) {
    case WriteOutcome::Done:
        result.outcome = SaveOutcome::Saved;
        result.id = row.id;
        return true;
    case WriteOutcome::NameTaken:
        checkNames(row, true, result);
        return false;
    case WriteOutcome::NumberTaken:
        prompter_.warning(QString(), t(msg::RegisterNumberTaken).arg(number));
        result.outcome = SaveOutcome::Refused;
        result.focus = Field::Number;
        return false;
    case WriteOutcome::NoNumber:
        prompter_.warning(QString(), t(msg::RegisterAccountWithoutNumber).arg(row.accountName));
        result.outcome = SaveOutcome::Refused;
        return false;
    case WriteOutcome::Gone:
        prompter_.warning(QString(), t(msg::RowDeletedElsewhere));
        result.outcome = SaveOutcome::Refused;
        return false;
    }
    return false;
}

// The text number must parse to at least 80000. When the stored KontonummerN is already in range,
// the text number is returned. Otherwise it is returned only if no other account row holds it, so
// "100245" with a NULL KontonummerN and no other holder gives 100245.
std::optional<qint64> AccountEditor::cascadeNumber(const AccountRow& stored)
{
    bool ok = false;
    const qint64 shown = stored.number.trimmed().toLongLong(&ok);
    if (!ok || shown < kFirstSupplier)
        return std::nullopt;
    const QVariant own = Sql(conn_, QStringLiteral("SELECT KontonummerN FROM Kartotek WHERE ID = "
                                                   ":ID"))
                             .bind(QStringLiteral(":ID"), stored.id)
                             .scalar();
    if (!own.isNull() && qint64(own.toDouble()) >= kFirstSupplier)
        return shown;
    // The number it shows must be its own to be written back.
    const qint64 others = Sql(conn_, QStringLiteral("SELECT count(*) FROM Kartotek WHERE "
                                                    "KontonummerN = :Nummer AND Original = 1 "
                                                    "AND ID <> :ID"))
                              .bind(QStringLiteral(":Nummer"), shown)
                              .bind(QStringLiteral(":ID"), stored.id)
                              .scalar()
                              .toLongLong();
    if (others > 0)
        return std::nullopt;
    return shown;
}

// Everything runs in one transaction, and each early return leaves without committing it.
AccountEditor::WriteOutcome AccountEditor::write(AccountRow& row, qint64 number,
                                                 const QVariant& rate)
{
    const bool insert = state_ == EditState::Insert;
    Transaction tx(conn_);
    // Another program may have taken the name while the question was open.
    SaveResult quiet;
    if (!checkNames(row, false, quiet))
        return WriteOutcome::NameTaken;
    const std::optional<AccountRow> stored = insert ? std::nullopt : loadAccount(conn_, row.id);
    // Another workstation may have deleted the account while the question was open.
    if (!insert && !stored)
        return WriteOutcome::Gone;
    const QString oldName = stored ? stored->accountName : QString();
    const QString oldCompany = stored ? stored->companyName : QString();
    // dkStatus is derived from the status on every write, both insert and edit.
    row.dkStatus = row.status == kCustomer ? kDebtor : kCreditor;
    if (insert) {
        Counters counters(conn_);
        // -1 stands for no proposal; kindOf cannot fail here because checkAccountFields allowed
        // only the two statuses.
        const std::optional<qint64> settled =
            counters.settleAccountNumber(*kindOf(row.status), number, proposed_.value_or(-1));
        if (!settled)
            return WriteOutcome::NumberTaken;
        number = *settled;
        storeNewAccount(conn_, session_.numberFormat, row, number, rate);
    } else {
        // Every cascade below goes by this number; an older row without its own gets the
        // one it shows, and a row without any is refused rather than saved as number 0.
        const std::optional<qint64> own = cascadeNumber(*stored);
        if (!own)
            return WriteOutcome::NoNumber;
        number = *own;
        // Fills in KontonummerN only where it is NULL or below the register range, so a valid
        // stored number is never overwritten.
        Sql(conn_, QStringLiteral("UPDATE Kartotek SET KontonummerN = :Nummer WHERE ID = :ID AND "
                                  "(KontonummerN IS NULL OR KontonummerN < :Foerste)"))
            .bind(QStringLiteral(":Nummer"), number)
            .bind(QStringLiteral(":ID"), row.id)
            .bind(QStringLiteral(":Foerste"), kFirstSupplier)
            .exec();
        writeRow(conn_, row, rate);
    }

    // Documents of the account carry its company name.
    if (!insert && row.companyName != oldCompany)
        Sql(conn_, QStringLiteral("UPDATE Kartotek SET Firmanavn = :NytNavn WHERE KontonummerN = "
                                  ":Nummer AND Original = 0"))
            .bind(QStringLiteral(":NytNavn"), row.companyName)
            .bind(QStringLiteral(":Nummer"), number)
            .exec();

    // The account's name travels to its ledger header row, its postings and its documents.
    Sql(conn_, QStringLiteral("UPDATE Bogtab SET Kontonavn = :NytNavn WHERE Kontonummer = :Nummer "
                              "AND Art = 'Oskr'"))
        .bind(QStringLiteral(":NytNavn"), row.accountName)
        .bind(QStringLiteral(":Nummer"), number)
        .exec();
    // Only a changed name on edit is carried further.
    if (!insert && row.accountName != oldName) {
        // Renames journal lines holding the indented old name, keeping the indent.
        if (!oldName.isEmpty())
            Sql(conn_,
                QStringLiteral("UPDATE Bogtab SET Kontonavn = :NytNavn WHERE Kontonavn = :GlNavn"))
                .bind(QStringLiteral(":NytNavn"), kIndent + row.accountName)
                .bind(QStringLiteral(":GlNavn"), kIndent + oldName)
                .exec();
        // Every Kartotek row with this number, documents included, takes the new name.
        Sql(conn_,
            QStringLiteral("UPDATE Kartotek SET Kontonavn = :NytNavn WHERE KontonummerN = :Nummer"))
            .bind(QStringLiteral(":NytNavn"), row.accountName)
            .bind(QStringLiteral(":Nummer"), number)
            .exec();
        // Rows with exactly the old name are renamed whatever their number.
        if (!oldName.isEmpty())
            Sql(conn_, QStringLiteral(
                           "UPDATE Kartotek SET Kontonavn = :NyPar WHERE Kontonavn = :GammelPar"))
                .bind(QStringLiteral(":NyPar"), row.accountName)
                .bind(QStringLiteral(":GammelPar"), oldName)
                .exec();
    }
    // Only a full run reaches the commit.
    tx.commit();
    return WriteOutcome::Done;
}

// In browse mode this returns false without asking. On yes, the original rows are shown again and
// the cursor moves back to the remembered row if there is one.
bool AccountEditor::cancel()
{
    if (state_ == EditState::Browse)
        return false;
    if (!prompter_.yesNo(QString(), t(msg::RegisterCancelQuestion)))
        return false;
    state_ = EditState::Browse;
    proposed_.reset();
    cursor_.setFilterMode(filter::Original);
    cursor_.reload();
    if (const std::optional<qint64> id = cursor_.rememberedId())
        cursor_.moveTo(*id);
    cursor_.setEditMarker(editmark::Cancelled);
    return true;
}

// Any of three sources counts: the row's own flag, posted documents found by parent id or account
// name, or journal rows with a blank Art under a register number.
bool AccountEditor::hasPostedEntries(const AccountRow& row)
{
    if (row.posted)
        return true;
    const qint64 number = row.number.toLongLong();
    const qint64 postedDocuments =
        Sql(conn_,
            QStringLiteral("SELECT count(*) FROM Kartotek WHERE Original = 0 AND Bogfoert = 1 "
                           "AND (ParentID = :ID OR Kontonavn = :Navn)"))
            .bind(QStringLiteral(":ID"), row.id)
            .bind(QStringLiteral(":Navn"), row.accountName)
            .scalar()
            .toLongLong();
    if (postedDocuments > 0)
        return true;
    // Amounts put straight into the journal ("Indsæt beløb") are postings too.
    return number >= kFirstSupplier &&
           Sql(conn_, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = :Nummer AND "
                                     "COALESCE(Art, '') = ''"))
                   .bind(QStringLiteral(":Nummer"), number)
                   .scalar()
                   .toLongLong() > 0;
}

// Either the row's flag or any document row found by parent id or account name counts.
bool AccountEditor::hasDocumentRows(const AccountRow& row)
{
    return row.hasDocuments ||
           Sql(conn_, QStringLiteral("SELECT count(*) FROM Kartotek WHERE Original = 0 AND "
                                     "(ParentID = :ID OR Kontonavn = :Navn)"))
                   .bind(QStringLiteral(":ID"), row.id)
                   .bind(QStringLiteral(":Navn"), row.accountName)
                   .scalar()
                   .toLongLong() > 0;
}

// With documents, it also deletes document rows matched by account name or parent id, all in the
// same transaction as the header row.
void AccountEditor::deleteAccount(const AccountRow& row, bool withDocuments)
{
    Transaction tx(conn_);
    if (withDocuments)
        Sql(conn_, QStringLiteral("DELETE FROM Kartotek WHERE ID = :ID OR (Original = 0 AND "
                                  "(Kontonavn = :Navn OR ParentID = :ID))"))
            .bind(QStringLiteral(":ID"), row.id)
            .bind(QStringLiteral(":Navn"), row.accountName)
            .exec();
    else
        Sql(conn_, QStringLiteral("DELETE FROM Kartotek WHERE ID = :ID"))
            .bind(QStringLiteral(":ID"), row.id)
            .exec();
    // The header row goes by the account's number; a damaged row without a register number
    // never touches a chart account's header.
    const qint64 number = row.number.toLongLong();
    if (number >= kFirstSupplier)
        Sql(conn_,
            QStringLiteral("DELETE FROM Bogtab WHERE Kontonummer = :Nummer AND Art = 'Oskr'"))
            .bind(QStringLiteral(":Nummer"), number)
            .exec();
    else
        Sql(conn_, QStringLiteral("DELETE FROM Bogtab WHERE Kontonavn = :Navn AND Art = 'Oskr'"))
            .bind(QStringLiteral(":Navn"), row.accountName)
            .exec();
    tx.commit();
}

// Refusals come in a fixed order: missing or reserved row, system account, posted entries. An
// account with documents needs one yes; one without needs a yes and then Ok.
bool AccountEditor::remove(std::optional<qint64> id)
{
    const std::optional<AccountRow> row = id ? loadAccount(conn_, *id) : std::nullopt;
    if (!row || row->id == kReservedId) {
        prompter_.information(QString(), t(msg::NothingToDelete));
        return false;
    }
    if (row->systemAccount) {
        prompter_.warning(QString(), t(msg::SystemCaseNotDeletable));
        return false;
    }
    if (hasPostedEntries(*row)) {
        prompter_.warning(QString(), t(msg::RegisterAccountPosted));
        return false;
    }
    if (hasDocumentRows(*row)) {
        // Suppliers go the same way as customers: the answer covers all their documents.
        if (!prompter_.yesNo(QString(), t(msg::DeleteInvoicesQuestion)))
            return false;
        deleteAccount(*row, true);
    } else {
        if (!prompter_.yesNo(QString(), t(msg::CaseDeleteQuestion)))
            return false;
        if (prompter_.ask(QString(), t(msg::DeletePermanently), MessageIcon::Warning,
                          Buttons::OkCancel) != Answer::Ok)
            return false;
        deleteAccount(*row, false);
    }
    cursor_.reload();
    cursor_.setEditMarker(editmark::Deleted);
    return true;
}

// Yes stores the current status and No stores the other one; a current status of Supplier answered
// No writes customer. Any status other than supplier counts as customer.
void AccountEditor::storeStatusDefault(const QString& currentStatus)
{
    const bool yes = prompter_.yesNo(QString(), t(msg::UseAsDefaultQuestion));
    const QString current = currentStatus == kSupplier ? kSupplier : kCustomer;
    const QString other = current == kCustomer ? kSupplier : kCustomer;
    store::settings::writeLine(settingsFile(paths_, "stdkun.inf"), yes ? current : other);
}

// A yes with valid terms stores them; everything else writes an empty line, which readTermsDefault
// turns into empty terms.
void AccountEditor::storeTermsDefault(const QString& currentTerms)
{
    const bool yes = prompter_.yesNo(QString(), t(msg::UseAsDefaultQuestion));
    store::settings::writeLine(settingsFile(paths_, "stdbet.inf"),
                               yes && termsFromText(currentTerms) ? currentTerms : QString());
}

// The first 50 characters are copied at once whatever the answer; the answer only sets whether
// copying stays on, and it is written to the settings file.
bool AccountEditor::copyCompanyNameNow(AccountRow& row)
{
    if (state_ == EditState::Browse) {
        prompter_.information(QString(), t(msg::ClickNewOrEditFirst));
        return false;
    }
    row.accountName = row.companyName.left(kNameWidth);
    copyName_ = prompter_.yesNo(QString(), t(msg::CopyCompanyNameQuestion));
    store::settings::writeSwitch(settingsFile(paths_, "stdfir.inf"), copyName_);
    return true;
}

// Blank days are accepted without a warning.
bool AccountEditor::checkDays(const QString& days)
{
    if (days.trimmed().isEmpty() || readDays(days))
        return true;
    prompter_.warning(QString(), t(msg::WrongEncoding));
    return false;
}

void AccountEditor::refuseTypedTerms()
{
    prompter_.information(QString(), t(msg::TermsFromListOnly));
}

} // namespace kolbrix::reg
