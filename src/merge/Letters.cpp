/*
 * Reads and writes letters in the Brev table and standard texts in StdTxt, and finds addressees
 * among the original customer and supplier rows of Kartotek. addressees() gathers distinct account
 * numbers and then looks each one up through the local addressee() helper. saveLetter() uses the
 * same helper inside its transaction to copy the account's current address into the letter. Saves
 * and deletes run in a Transaction that reaches commit() only on the success path, so an early
 * return leaves without committing. Rich bodies are stored as UTF-8 bytes and read back through
 * bytesText(), and the plain-or-rich body choice lives in a one-line settings file.
 */
#include "merge/Letters.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "merge/LetterCaptions.h"
#include "store/Connection.h"
#include "store/SettingsFile.h"

#include <QDir>

namespace kolbrix::merge
{

using store::Sql;
using store::Transaction;

namespace
{

// Maps a SQL NULL to an empty QString; any other value goes through QVariant::toString().
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Used for the columns written as UTF-8 bytes (the letter's rich body and both standard texts), so
// it is the read-side counterpart of the toUtf8() binds below.
QString bytesText(const QVariant& v)
{
    return v.isNull() ? QString() : QString::fromUtf8(v.toByteArray());
}

// When several original rows share the number, ORDER BY ID LIMIT 1 takes the lowest ID. The result
// is nothing when the number is not a customer or supplier.
std::optional<Addressee> addressee(store::Connection& conn, qint64 number)
{
    Sql q(conn, QStringLiteral("SELECT Kontonavn, KontonummerN, Adressehoved, "
                               "Postnummerhovedadresse, Byhovedadresse, Firmanavn, Att, "
                               "Landhovedadresse, Email FROM Kartotek WHERE Original = 1 AND "
                               "(Dkstatus = 'Debitor' OR Dkstatus = 'Kreditor') AND KontonummerN "
                               "= :Nr ORDER BY ID LIMIT 1"));
    q.bind(QStringLiteral(":Nr"), number).exec();
    if (!q.next())
        return std::nullopt;
    // The SELECT order differs from Addressee's field order, so indexes are remapped: value(1) is
    // the number, value(5) the company, and value(7) (country) comes before value(6) (att); only
    // the e-mail is trimmed.
    return Addressee{q.value(1).toLongLong(), text(q.value(0)), text(q.value(5)),
                     text(q.value(2)),        text(q.value(3)), text(q.value(4)),
                     text(q.value(7)),        text(q.value(6)), text(q.value(8)).trimmed()};
}

} // namespace

// Each number is fetched once from a DISTINCT list and then resolved to one row, so an account
// with several original rows appears only once. The output keeps the ascending number order, and
// rows without a number are left out.
std::vector<Addressee> addressees(store::Connection& conn)
{
    Sql q(conn, QStringLiteral("SELECT DISTINCT KontonummerN FROM Kartotek WHERE Original = 1 "
                               "AND (Dkstatus = 'Debitor' OR Dkstatus = 'Kreditor') AND "
                               "KontonummerN IS NOT NULL ORDER BY KontonummerN"));
    q.exec();
    std::vector<qint64> numbers;
    while (q.next())
        numbers.push_back(q.value(0).toLongLong());
    std::vector<Addressee> out;
    for (qint64 n : numbers)
        if (std::optional<Addressee> a = addressee(conn, n))
            out.push_back(*a);
    return out;
}

std::vector<LetterListEntry> letters(store::Connection& conn, const QString& subjectSearch)
{
    Sql q(conn, QStringLiteral("SELECT Id, Kontonummer, Firmanavn, Emne FROM Brev ORDER BY Id"));
    q.exec();
    std::vector<LetterListEntry> out;
    // The search is trimmed, so an all-blank search shows every letter, and "  faktura " matches a
    // subject "Rykker Faktura".
    const QString wanted = subjectSearch.trimmed();
    while (q.next()) {
        LetterListEntry e{q.value(0).toLongLong(), q.value(1).toLongLong(), text(q.value(2)),
                          text(q.value(3))};
        // Compared here: the engine folds the case of ASCII letters only.
        if (wanted.isEmpty() || e.subject.contains(wanted, Qt::CaseInsensitive))
            out.push_back(e);
    }
    return out;
}

std::optional<Letter> loadLetter(store::Connection& conn, qint64 id)
{
    Sql q(conn, QStringLiteral("SELECT Id, Kontonummer, Firmanavn, Adressehoved, "
                               "Postnummerhovedadresse, Byhovedadresse, Landhovedadresse, Att, "
                               "Emne, Brevtekst, Kreditnotatekst FROM Brev WHERE Id = :Id"));
    q.bind(QStringLiteral(":Id"), id).exec();
    // Nothing when no letter has this id. Brevtekst is decoded from bytes while the other columns
    // are plain text.
    if (!q.next())
        return std::nullopt;
    return Letter{q.value(0).toLongLong(), q.value(1).toLongLong(), text(q.value(2)),
                  text(q.value(3)),        text(q.value(4)),        text(q.value(5)),
                  text(q.value(6)),        text(q.value(7)),        text(q.value(8)),
                  bytesText(q.value(9)),   text(q.value(10))};
}

QStringList letterAddressLines(const Letter& letter, Language lang)
{
    // For example, att "Sales", post code "8000" and an empty city give "Att.: Sales"-style and
    // "8000" lines, because the outer trim drops the joining space. Only the Att line is skipped
    // when empty; an empty street or country still yields an empty line.
    QStringList lines{letter.company.trimmed()};
    if (!letter.att.trimmed().isEmpty())
        lines << tr(caption::BrevAtt, lang) + letter.att.trimmed();
    lines << letter.address.trimmed()
          << (letter.postCode.trimmed() + u' ' + letter.city.trimmed()).trimmed()
          << letter.country.trimmed();
    return lines;
}

std::optional<qint64> saveLetter(store::Connection& conn, Prompter& prompter, Language lang,
                                 const Letter& letter)
{
    // Account 0 means no addressee was chosen. The warning comes before the save question, and no
    // transaction is opened.
    if (letter.account == 0) {
        prompter.ask(tr(msg::MissingFieldCaption, lang), tr(msg::LetterNoAddressee, lang),
                     MessageIcon::Warning, Buttons::Ok);
        return std::nullopt;
    }
    if (!prompter.yesNo(tr(msg::SaveCaption, lang), tr(msg::SaveNewDataQuestion, lang)))
        return std::nullopt;
    Transaction tx(conn);
    // The address as the account has it now; later changes of the account do not follow.
    const std::optional<Addressee> a = addressee(conn, letter.account);
    if (!a) {
        // The account was removed or lost its Debitor/Kreditor status after it was chosen; the
        // function returns without commit().
        prompter.warning(QString(), tr(msg::LetterAddresseeGone, lang));
        return std::nullopt;
    }
    const QString fields =
        QStringLiteral("Kontonummer = :Nr, Firmanavn = :Firma, Adressehoved = :Adr, "
                       "Postnummerhovedadresse = :Post, Byhovedadresse = :By, Landhovedadresse "
                       "= :Land, Att = :Att, Emne = :Emne, Brevtekst = :Rich, Kreditnotatekst = "
                       ":Plain");
    // Both statements use the same named parameters, so one bind chain serves both; :Id is bound
    // later, and only for the UPDATE.
    Sql q(conn,
          letter.id == 0
              ? QStringLiteral("INSERT INTO Brev (Kontonummer, Firmanavn, Adressehoved, "
                               "Postnummerhovedadresse, Byhovedadresse, Landhovedadresse, "
                               "Att, Emne, Brevtekst, Kreditnotatekst) VALUES (:Nr, :Firma, "
                               ":Adr, :Post, :By, :Land, :Att, :Emne, :Rich, :Plain) RETURNING Id")
              : QStringLiteral("UPDATE Brev SET ") + fields + QStringLiteral(" WHERE Id = :Id"));
    // Company and subject are cut to 30 characters.
    q.bind(QStringLiteral(":Nr"), a->number)
        .bind(QStringLiteral(":Firma"), a->company.left(30))
        .bind(QStringLiteral(":Adr"), a->address)
        .bind(QStringLiteral(":Post"), a->postCode)
        .bind(QStringLiteral(":By"), a->city)
        .bind(QStringLiteral(":Land"), a->country)
        .bind(QStringLiteral(":Att"), a->att)
        .bind(QStringLiteral(":Emne"), letter.subject.left(30))
        .bind(QStringLiteral(":Rich"), letter.richBody.toUtf8())
        .bind(QStringLiteral(":Plain"), letter.plainBody);
    qint64 id = letter.id;
    if (id == 0) {
        id = q.insertReturningId();
    } else if (q.bind(QStringLiteral(":Id"), id).exec().rowsAffected() != 1) {
        prompter.warning(QString(), tr(msg::LetterGone, lang));
        return std::nullopt;
    }
    tx.commit();
    return id;
}

bool deleteLetter(store::Connection& conn, Prompter& prompter, Language lang, qint64 id)
{
    // Nothing is deleted on Cancel. Otherwise the result is false when no row matched, and the
    // transaction is committed either way.
    if (prompter.ask(QString(), tr(msg::GridDeleteQuestion, lang), MessageIcon::Question,
                     Buttons::OkCancel) != Answer::Ok)
        return false;
    Transaction tx(conn);
    Sql q(conn, QStringLiteral("DELETE FROM Brev WHERE Id = :Id"));
    q.bind(QStringLiteral(":Id"), id).exec();
    const bool deleted = q.rowsAffected() == 1;
    tx.commit();
    return deleted;
}

std::vector<StandardText> standardTexts(store::Connection& conn)
{
    // The table has no key of its own; the engine's row number identifies a text.
    Sql q(conn,
          QStringLiteral("SELECT rowid, StdTxt1, StdTxt2, Alpha1 FROM StdTxt ORDER BY rowid"));
    q.exec();
    std::vector<StandardText> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), bytesText(q.value(1)), bytesText(q.value(2)),
                       text(q.value(3))});
    return out;
}

// There is no prompting, unlike saveLetter. Row 0 inserts and returns the new rowid. Otherwise the
// result is t.row when exactly one row was updated, or 0 when that row is gone, so 0 always means
// nothing was saved, and the transaction still commits.
qint64 saveStandardText(store::Connection& conn, const StandardText& t)
{
    Transaction tx(conn);
    Sql q(conn, t.row == 0 ? QStringLiteral("INSERT INTO StdTxt (StdTxt1, StdTxt2, Alpha1) "
                                            "VALUES (:Rich, :Plain, :Title) RETURNING rowid")
                           : QStringLiteral("UPDATE StdTxt SET StdTxt1 = :Rich, StdTxt2 = "
                                            ":Plain, Alpha1 = :Title WHERE rowid = :Row"));
    q.bind(QStringLiteral(":Rich"), t.rich.toUtf8())
        .bind(QStringLiteral(":Plain"), t.plain.toUtf8())
        .bind(QStringLiteral(":Title"), t.title);
    qint64 row = 0;
    if (t.row == 0) {
        row = q.insertReturningId();
    } else {
        q.bind(QStringLiteral(":Row"), t.row).exec();
        row = q.rowsAffected() == 1 ? t.row : 0;
    }
    tx.commit();
    return row;
}

// True only when exactly one row with that rowid was removed.
bool deleteStandardText(store::Connection& conn, qint64 row)
{
    Transaction tx(conn);
    Sql q(conn, QStringLiteral("DELETE FROM StdTxt WHERE rowid = :Row"));
    q.bind(QStringLiteral(":Row"), row).exec();
    const bool deleted = q.rowsAffected() == 1;
    tx.commit();
    return deleted;
}

bool plainBodyShown(const QString& accFontFolder)
{
    // Only a first line that reads exactly "1" after trimming selects the plain body; any other
    // content means the rich one.
    return store::settings::readLine(QDir(accFontFolder).filePath(QStringLiteral("brvform.inf")))
               .trimmed() == u"1";
}

void storePlainBodyShown(const QString& accFontFolder, bool plain)
{
    // Writes "1" for plain and "0" for rich, the values plainBodyShown reads back.
    store::settings::writeLine(QDir(accFontFolder).filePath(QStringLiteral("brvform.inf")),
                               plain ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace kolbrix::merge
