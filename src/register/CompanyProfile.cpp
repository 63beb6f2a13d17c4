/*
 * Loads, checks and saves the company profile, the single keyless row of `Firma`, together with
 * the last sales invoice number kept in `FlagTab` and the creditor number kept in `B10` of the
 * print-settings rows. `beginEdit` loads the row and remembers the invoice and creditor numbers as
 * shown. `save` runs `saveLocked` under the busy flag. `saveLocked` checks the typed fields and
 * asks the user, then `write` stores the profile, the invoice counter and the creditor number in
 * one transaction. Helpers read creditor and CVR numbers, and the last two functions post a typed
 * opening amount as a debit entry on a chosen account.
 */
#include "register/CompanyProfile.h"
#include "register/LockedSave.h"

#include "core/MessageCatalog.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "ledger/Posting.h"
#include "register/RegisterCaptions.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Schema.h"

#include <QRegularExpression>

#include <QSet>

namespace kolbrix::reg
{

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

// A NULL column reads as an empty field rather than as the text of a null variant.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Rounds a stored number to a whole number: 1234.6 becomes "1235", and NULL becomes an empty
// string.
QString wholeText(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(qRound64(v.toDouble()));
}

// Accepts ASCII digits only, and an empty string is false, so callers must treat an empty field on
// their own.
bool onlyDigits(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// A whole number typed into a field; an empty field is nothing, anything else is refused.
bool readWhole(const QString& typed, QVariant& value)
{
    // A field of blanks is also empty: `value` becomes a null variant and the field is accepted.
    if (typed.trimmed().isEmpty()) {
        value = QVariant();
        return true;
    }
    // Invoice numbers run past the five digits of a day count.
    const QString t = typed.trimmed();
    // Twelve digits at most keeps `toLongLong` within range, and leading zeros are allowed:
    // "00042" is stored as 42.
    if (t.size() > 12 || !onlyDigits(t))
        return false;
    value = t.toLongLong();
    return true;
}

} // namespace

// Exactly eight digits, not starting with zero: "12345678" passes, while "01234567" and "1234567"
// do not.
bool isCreditorNumber(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() == 8 && onlyDigits(t) && t.front() != u'0';
}

// Only a blank field or "0" means no creditor number, so "00" is neither this nor a creditor
// number, and a save refuses it.
bool isNoCreditorNumber(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"0";
}

// Trims the text, drops a leading "DK" in any letter case, then removes every blank: "dk 12 34 56
// 78" gives "12345678".
std::optional<QString> cvrNumber(const QString& typed)
{
    QString t = typed.trimmed();
    if (t.startsWith(QStringLiteral("DK"), Qt::CaseInsensitive))
        t = t.mid(2);
    t.remove(u' ');
    if (t.size() != 8 || !onlyDigits(t))
        return std::nullopt;
    return t;
}

// The one eight-digit number in a free text. A run of another length is skipped, the same run
// found twice is still accepted, and two different eight-digit runs give nothing. For example, "SE
// 1234 5678" joins into "12345678".
std::optional<QString> cvrInText(const QString& text)
{
    // Runs of digits, blanks between digits joined ("12 34 56 78").
    static const QRegularExpression digits(QStringLiteral("\\d(?:[ ]?\\d)*"));
    std::optional<QString> found;
    for (auto it = digits.globalMatch(text); it.hasNext();) {
        QString run = it.next().captured();
        run.remove(u' ');
        if (run.size() != 8)
            continue;
        if (found && *found != run)
            return std::nullopt;
        found = run;
    }
    return found;
}

// The order of this list fixes both the column order that `loadProfile` reads and the `:pN`
// placeholders that `write` binds.
const std::vector<ProfileTextField>& profileTextFields()
{
    static const std::vector<ProfileTextField> fields = {
        {"Firmanavn", &ProfileRow::companyName, 50},
        {"Ved", &ProfileRow::ved, 30},
        {"Adresse", &ProfileRow::address, 100},
        {"Postnr", &ProfileRow::postCode, 30},
        {"By", &ProfileRow::city, 30},
        {"Land", &ProfileRow::country, 37},
        {"Telefon", &ProfileRow::phone, 37},
        {"Mobil", &ProfileRow::mobile, 37},
        {"Fax", &ProfileRow::fax, 37},
        {"Email", &ProfileRow::email, 37},
        {"Bankkonto", &ProfileRow::bankAccount, 50},
        {"SEnr", &ProfileRow::seNumber, 30},
        {"CVRnr", &ProfileRow::cvr, 20},
        {"Gironr", &ProfileRow::giro, 50},
        {"PBSnr", &ProfileRow::pbs, 50},
        {"Fodnote", &ProfileRow::footnote, 90},
        {"Notat", &ProfileRow::notes, 240},
        {"Logo1", &ProfileRow::logo, 100},
        {"Font1", &ProfileRow::font, 100},
    };
    return fields;
}

// When `Firma` has no row, `withoutProfile` still receives the invoice and creditor numbers read
// first, and the result is nothing.
std::optional<ProfileRow> loadProfile(Connection& conn, ProfileRow* withoutProfile)
{
    ProfileRow row;
    row.lastInvoiceNumber =
        wholeText(Sql(conn, QStringLiteral("SELECT SidsteSalgsFakNr FROM FlagTab")).scalar());
    // The company's creditor number, whichever print-settings row carries it.
    row.creditorNumber = wholeText(
        Sql(conn, QStringLiteral("SELECT B10 FROM Udskrift WHERE B10 IS NOT NULL ORDER BY "
                                 "B10 <> 0 DESC LIMIT 1"))
            .scalar());
    // A set from before the CVR field has no such column until the profile is saved.
    const bool hasCvr = conn.columnExists(QStringLiteral("Firma"), QStringLiteral("CVRnr"));
    // Selecting NULL in place of a missing `CVRnr` keeps every later column at the index that the
    // read loop below expects.
    QStringList cols;
    for (const ProfileTextField& f : profileTextFields())
        cols << (hasCvr || f.member != &ProfileRow::cvr
                     ? Connection::quote(QString::fromLatin1(f.column))
                     : QStringLiteral("NULL"));
    // These columns follow the text fields in this order: the font size, the four logo numbers
    // (`Div3N` and `Div4N` holding height and width), the fit flag, then the saved date and time.
    cols << QStringLiteral("Font1size") << QStringLiteral("LogoFraTop")
         << QStringLiteral("LogoFraVenstre") << QStringLiteral("Div3N") << QStringLiteral("Div4N")
         << QStringLiteral("Div5L") << QStringLiteral("\"Gemmedato-A\"")
         << QStringLiteral("\"Gemmetid-A\"");
    Sql q(conn, QStringLiteral("SELECT %1 FROM Firma").arg(cols.join(QStringLiteral(", "))));
    q.exec();
    if (!q.next()) {
        if (withoutProfile)
            *withoutProfile = row;
        return std::nullopt;
    }
    // `i` walks the columns in exactly the order in which `cols` was built.
    int i = 0;
    for (const ProfileTextField& f : profileTextFields())
        row.*(f.member) = text(q.value(i++));
    const QVariant size = q.value(i++);
    if (!size.isNull())
        row.fontSize = size.toDouble();
    for (QString* s : {&row.logoTop, &row.logoLeft, &row.logoHeight, &row.logoWidth})
        *s = wholeText(q.value(i++));
    row.logoFit = q.value(i++).toDouble() != 0;
    row.savedDate = text(q.value(i++));
    row.savedTime = text(q.value(i++));
    // A profile without a CVR number shows the eight-digit number found in its SE number, if there
    // is exactly one.
    if (row.cvr.trimmed().isEmpty())
        row.cvr = cvrInText(row.seNumber).value_or(QString());
    return row;
}

QString mainWindowCaption(const QString& companyName, const QString& setName)
{
    return QStringLiteral("   Kolbrix - Moradel.   ") + companyName + QStringLiteral(".   ") +
           setName;
}

// Builds the status text from the captions in the session's language, the stored date, and the
// time.
QString savedStatus(const ProfileRow& row, Language lang)
{
    return tr(caption::reg::SidstGemt, lang) + row.savedDate + QStringLiteral(",   ") +
           tr(caption::reg::Kl, lang) + u' ' + row.savedTime + QStringLiteral("   ");
}

ProfileEditor::ProfileEditor(Connection& conn, Prompter& prompter, Session& session,
                             store::BusyFlag::Sleeper sleeper)
    : conn_(conn), prompter_(prompter), session_(session), busy_(conn, std::move(sleeper))
{
}

QString ProfileEditor::t(const MessageText& text) const
{
    return tr(text, session_.language);
}

bool ProfileEditor::exists()
{
    return Sql(conn_, QStringLiteral("SELECT count(*) FROM Firma")).scalar().toLongLong() > 0;
}

// The state is Edit when a profile row exists and Insert otherwise. The invoice and creditor
// numbers as shown are kept, so that `save` can tell whether the user changed them.
ProfileRow ProfileEditor::beginEdit()
{
    ProfileRow empty;
    std::optional<ProfileRow> row = loadProfile(conn_, &empty);
    state_ = row ? EditState::Edit : EditState::Insert;
    shownInvoice_ = row.value_or(empty).lastInvoiceNumber;
    shownCreditor_ = row.value_or(empty).creditorNumber.trimmed();
    return row.value_or(empty);
}

// The outcome starts as Refused, so every early return in `saveLocked` reports a refusal unless it
// sets another outcome.
SaveOutcome ProfileEditor::save(ProfileRow& row)
{
    return saveUnderBusyFlag(state_, busy_, prompter_, session_.language, [&] {
        SaveOutcome outcome = SaveOutcome::Refused;
        saveLocked(row, outcome);
        return outcome;
    });
}

void ProfileEditor::saveLocked(ProfileRow& row, SaveOutcome& outcome)
{
    const bool insert = state_ == EditState::Insert;
    // The checks run in the order the user meets them, and the first failure shows one warning and
    // ends the save.
    if (row.companyName.trimmed().isEmpty()) {
        prompter_.warning(QString(), t(msg::ProfileDeleteConfirmCaption));
        return;
    }
    const QString creditor = row.creditorNumber.trimmed();
    if (!creditor.isEmpty() && !onlyDigits(creditor)) {
        prompter_.warning(QString(), t(msg::OnlyNumbersHere));
        return;
    }
    // An empty field, "0" or a valid eight-digit number passes, while "1234" is refused here.
    if (!isNoCreditorNumber(creditor) && !isCreditorNumber(creditor)) {
        prompter_.warning(QString(), t(msg::CreditorNumberEightDigits));
        return;
    }
    if (!row.cvr.trimmed().isEmpty()) {
        const std::optional<QString> cvr = cvrNumber(row.cvr);
        if (!cvr) {
            prompter_.warning(QString(), t(msg::CvrNumberEightDigits));
            return;
        }
        // The CVR number is stored normalized, without "DK" and without blanks.
        row.cvr = *cvr;
    }
    ProfileValues values;
    QVariant shownInvoice;
    // Each of the five numeric fields must be empty or whole. Empty fields are stored as NULL.
    if (!readWhole(row.lastInvoiceNumber, values.invoice) || !readWhole(row.logoTop, values.top) ||
        !readWhole(row.logoLeft, values.left) || !readWhole(row.logoHeight, values.height) ||
        !readWhole(row.logoWidth, values.width)) {
        prompter_.warning(QString(), t(msg::WrongEncoding));
        return;
    }
    // The counter is the invoices' own: it is written back only when the user changed it,
    // or an invoice drawn meanwhile at another workstation would be handed out again.
    readWhole(shownInvoice_, shownInvoice);
    // Both sides are read the same way, so "00042" typed over a shown "42" counts as unchanged.
    // The null value then tells `write` to leave the counter alone.
    if (values.invoice == shownInvoice)
        values.invoice = QVariant();
    // Written only when changed: the print settings keep it too.
    values.creditorChanged = creditor != shownCreditor_;
    // The creditor number is stored as a number, and an empty field is stored as NULL.
    values.creditor = creditor.isEmpty() ? QVariant() : QVariant(creditor.toDouble());
    if (!prompter_.yesNo(QString(),
                         t(insert ? msg::ProfileSaveNewQuestion : msg::ProfileSaveEditQuestion))) {
        outcome = SaveOutcome::Declined;
        return;
    }

    // `write` stamps the date and time on a copy, so a refused write leaves the edited row exactly
    // as the user typed it.
    ProfileRow saved = row;
    qint64 inUse = 0;
    switch (write(saved, insert, values, inUse)) {
    case Written::Done:
        row = saved;
        // The new shown value is the counter as `write` read it back, so a later save compares
        // against what is now stored.
        shownInvoice_ = row.lastInvoiceNumber;
        outcome = SaveOutcome::Saved;
        return;
    case Written::Gone:
        prompter_.warning(QString(), t(msg::RowDeletedElsewhere));
        return;
    case Written::CreatedElsewhere:
        prompter_.warning(QString(), t(msg::ProfileCreatedElsewhere));
        return;
    case Written::InvoiceInUse:
        prompter_.warning(QString(), t(msg::InvoiceNumberInUse).arg(inUse));
        return;
    }
}

ProfileEditor::Written ProfileEditor::write(ProfileRow& row, bool insert,
                                            const ProfileValues& values, qint64& inUse)
{
    // The date and time are shown as dd-MM-yyyy and HH:mm:ss. `Gemmedato-D` also receives the ISO
    // date.
    const QDateTime now = QDateTime::currentDateTime();
    row.savedDate = now.date().toString(QStringLiteral("dd-MM-yyyy"));
    row.savedTime = now.time().toString(QStringLiteral("HH:mm:ss"));
    Transaction tx(conn_);
    // The CVR field of a set from before it: made with the save that first fills it.
    const store::TableDef* firma = store::findSetTable(u"Firma");
    conn_.addColumn(*firma, *firma->field(QStringLiteral("CVRnr")));
    if (insert) {
        // The one profile row may have been made at another workstation meanwhile.
        if (exists())
            return Written::CreatedElsewhere;
        // Only the company name is inserted here; the UPDATE below then fills every other field of
        // the new row.
        Sql(conn_, QStringLiteral("INSERT INTO Firma (Firmanavn) VALUES (:Firmanavn)"))
            .bind(QStringLiteral(":Firmanavn"), row.companyName)
            .exec();
    }
    // The placeholders are numbered by position in the field list, from `:p0` upward.
    QStringList sets;
    const std::vector<ProfileTextField>& fields = profileTextFields();
    for (size_t i = 0; i < fields.size(); ++i)
        sets << QStringLiteral("%1 = :p%2")
                    .arg(Connection::quote(QString::fromLatin1(fields[i].column)))
                    .arg(i);
    // `Firma` holds one row and no key: the statement writes the profile there is, and a
    // profile deleted at another workstation leaves nothing to write.
    Sql q(conn_,
          QStringLiteral("UPDATE Firma SET %1, Font1size = :Font1size, LogoFraTop = :Top, "
                         "LogoFraVenstre = :Left, Div3N = :Height, Div4N = :Width, Div5L = "
                         ":Fit, \"Gemmedato-D\" = :DatoD, \"Gemmedato-A\" = :DatoA, "
                         "\"Gemmetid-T\" = :TidT, \"Gemmetid-A\" = :TidA, Samlefelt1 = :S1, "
                         "Samlefelt2 = :S2, Samlefelt3 = :S3, Samlefelt4 = :S4, Samlefelt5 = :S5")
              .arg(sets.join(QStringLiteral(", "))));
    for (size_t i = 0; i < fields.size(); ++i)
        q.bind(QStringLiteral(":p%1").arg(i), row.*(fields[i].member));
    // The combined lines of the printouts.
    q.bind(QStringLiteral(":Font1size"), row.fontSize ? QVariant(*row.fontSize) : QVariant())
        .bind(QStringLiteral(":Top"), values.top)
        .bind(QStringLiteral(":Left"), values.left)
        .bind(QStringLiteral(":Height"), values.height)
        .bind(QStringLiteral(":Width"), values.width)
        .bind(QStringLiteral(":Fit"), row.logoFit ? 1 : 0)
        .bind(QStringLiteral(":DatoD"), now.date().toString(Qt::ISODate))
        .bind(QStringLiteral(":DatoA"), row.savedDate)
        .bind(QStringLiteral(":TidT"), row.savedTime)
        .bind(QStringLiteral(":TidA"), row.savedTime)
        .bind(QStringLiteral(":S1"), QStringLiteral("v/ ") + row.ved)
        .bind(QStringLiteral(":S2"), row.postCode + u' ' + row.city)
        .bind(QStringLiteral(":S3"), QStringLiteral("Tlf.: ") + row.phone)
        .bind(QStringLiteral(":S4"), QStringLiteral("Mobil: ") + row.mobile)
        .bind(QStringLiteral(":S5"), QStringLiteral("Fax: ") + row.fax)
        .exec();
    // No row updated means another workstation deleted the profile. The function returns before
    // the commit.
    if (q.rowsAffected() < 1)
        return Written::Gone;
    store::Counters counters(conn_);
    if (values.invoice.isValid()) {
        // Never below a number an invoice already carries.
        inUse = counters.highestInvoiceNumberInUse();
        // For example, typing 100 while an invoice already carries 120 returns InvoiceInUse with
        // 120, and the caller shows that number in its warning.
        if (values.invoice.toLongLong() < inUse)
            return Written::InvoiceInUse;
        counters.settleInvoiceNumber(values.invoice.toLongLong());
    }
    // The row is refreshed from the stored counter, so it shows the current number even when the
    // typed one was not written.
    row.lastInvoiceNumber = QString::number(counters.read().sidsteSalgsFakNr);
    // The creditor number of the giro-card line, in every print-settings row.
    if (values.creditorChanged)
        Sql(conn_, QStringLiteral("UPDATE Udskrift SET B10 = :NewNumber"))
            .bind(QStringLiteral(":NewNumber"), values.creditor)
            .exec();
    tx.commit();
    return Written::Done;
}

// In Browse there is nothing to cancel. Answering no keeps the edit state and returns false.
bool ProfileEditor::cancel()
{
    if (state_ == EditState::Browse)
        return false;
    const bool insert = state_ == EditState::Insert;
    if (!prompter_.yesNo(
            QString(), t(insert ? msg::ProfileCancelNewQuestion : msg::ProfileCancelEditQuestion)))
        return false;
    state_ = EditState::Browse;
    return true;
}

// Two separate confirmations must both be answered yes. The DELETE removes every row of `Firma`.
bool ProfileEditor::remove()
{
    if (!exists())
        return false;
    if (!prompter_.yesNo(QString(), t(msg::ProfileDeleteQuestion)))
        return false;
    if (prompter_.ask(t(msg::ProfileDeleteConfirmCaption), t(msg::ProfileDeleteConfirm),
                      MessageIcon::Warning, Buttons::YesNo) != Answer::Yes)
        return false;
    Transaction tx(conn_);
    Sql(conn_, QStringLiteral("DELETE FROM Firma")).exec();
    tx.commit();
    state_ = EditState::Browse;
    return true;
}

// Writes straight to whatever profile row exists, outside the busy flag and outside any
// transaction. When there is no row, nothing is written.
void ProfileEditor::storeLogo(const QString& file)
{
    Sql(conn_, QStringLiteral("UPDATE Firma SET Logo1 = :Logo"))
        .bind(QStringLiteral(":Logo"), file)
        .exec();
}

void ProfileEditor::storeFont(const QString& name, double size)
{
    Sql(conn_, QStringLiteral("UPDATE Firma SET Font1 = :Font, Font1size = :Size"))
        .bind(QStringLiteral(":Font"), name)
        .bind(QStringLiteral(":Size"), size)
        .exec();
}

// A comma or minus sign is refused with an empty result. Emptying the field gets a hint that 0
// means no creditor number. Any other text is returned unchanged and is checked only on save.
QString ProfileEditor::creditorTyped(const QString& typed, bool erasing)
{
    if (typed.contains(u',') || typed.contains(u'-')) {
        prompter_.warning(QString(), t(msg::OnlyNumbersHere));
        return QString();
    }
    if (erasing && typed.isEmpty())
        prompter_.information(QString(), t(msg::UseZeroForNoCreditor));
    return typed;
}

// ---------------------------------------------------------------------------------------

std::vector<ledger::LookupEntry> openingAmountAccounts(Connection& conn,
                                                       ledger::NumberSystem system)
{
    // Headings and sum accounts only total others: nothing is posted on them.
    const QString number = system == ledger::NumberSystem::AlternativeNumber
                               ? QStringLiteral("KontonrAlter")
                               : QStringLiteral("Kontonummer");
    // Collects the numbers of these accounts under the numbering system in use, so they can be
    // matched against the lookup entries.
    Sql q(conn, QStringLiteral("SELECT %1 FROM Finans WHERE Typekode IN (2, 3)").arg(number));
    q.exec();
    QSet<qint64> totals;
    while (q.next())
        totals.insert(q.value(0).toLongLong());
    std::vector<ledger::LookupEntry> list = ledger::accountLookup(conn, system);
    // Only accounts that can carry postings stay in the list offered to the user.
    std::erase_if(list, [&](const ledger::LookupEntry& e) { return totals.contains(e.number); });
    return list;
}

bool transferOpeningAmount(Connection& conn, Prompter& prompter, const Session& session,
                           const std::optional<ledger::LookupEntry>& account, QString& typed,
                           QDate today)
{
    const Language lang = session.language;
    // An account without a name counts as no choice at all.
    if (!account || account->name.trimmed().isEmpty()) {
        prompter.warning(QString(), tr(msg::ChooseAccountName, lang));
        return false;
    }
    if (typed.trimmed().isEmpty()) {
        prompter.warning(QString(), tr(msg::EnterAnAmount, lang));
        return false;
    }
    const NumberReadResult read = normalizeTypedNumber(typed, session.numberFormat);
    // The number must read without warning, and its cleaned form must equal the trimmed text with
    // only the thousands separators removed. Any other change made by normalizing is refused.
    if (read.warning || !read.value ||
        read.clean != typed.trimmed().remove(thousandsSeparator(session.numberFormat))) {
        prompter.warning(QString(), tr(msg::AmountFormat, lang));
        // The typed text is cleared, so the caller's field is emptied after a wrong format.
        typed.clear();
        return false;
    }
    if (!prompter.yesNo(QString(), tr(msg::TransferAmountQuestion, lang)))
        return false;
    // The amount is posted as a debit on today's date, with fixed text and voucher, through the
    // ledger's own posting writer.
    ledger::PostingRow row;
    row.account = account->number;
    row.accountName = account->name;
    row.date = today;
    row.side = ledger::Side::Debit;
    row.amount = *read.value;
    row.text = QStringLiteral("Direkte indsat beløb");
    row.voucher = QStringLiteral("Indsat");
    ledger::PostingWriter(conn, session.numberFormat).write(row);
    prompter.information(QString(), tr(msg::AmountTransferred, lang));
    return true;
}

} // namespace kolbrix::reg
