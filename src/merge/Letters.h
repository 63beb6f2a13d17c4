#pragma once

#include "core/Language.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::merge
{

// An account a letter can go to: every customer and supplier of the register.
struct Addressee {
    qint64 number = 0; // KontonummerN
    QString accountName, company, address, postCode, city, country, att, email;
};
// Customers and suppliers by number.
std::vector<Addressee> addressees(store::Connection& conn);

// A letter of `Brev`: the address block is copied from the account when it is saved.
struct Letter {
    qint64 id = 0; // 0 until saved
    qint64 account = 0;
    QString company, address, postCode, city, country, att;
    QString subject;   // Emne, the internal search word
    QString richBody;  // Brevtekst, as HTML
    QString plainBody; // Kreditnotatekst
};

struct LetterListEntry {
    qint64 id = 0;
    qint64 account = 0;
    QString company, subject;
};
// The letters, newest last; with a search text only those whose subject holds it (case
// does not matter).
std::vector<LetterListEntry> letters(store::Connection& conn, const QString& subjectSearch = {});
std::optional<Letter> loadLetter(store::Connection& conn, qint64 id);

// The address block a printed letter carries: the company, "Att.: " and the person when
// there is one, the street, post code and town, and the country, each trimmed.
QStringList letterAddressLines(const Letter& letter, Language lang);

// "&Gem": refused without an addressee ("Hvem skal brevet sendes til ?"), asks "Skal de
// nye oplysninger gemmes ?", then copies the addressee's address as it is now and stores the
// letter in one transaction. Returns the letter's id, or nothing when refused or declined.
std::optional<qint64> saveLetter(store::Connection& conn, Prompter& prompter, Language lang,
                                 const Letter& letter);
// "&Slet" after the grid's "Slet post?"; true when deleted.
bool deleteLetter(store::Connection& conn, Prompter& prompter, Language lang, qint64 id);

// The standard texts of `StdTxt`, by their row.
struct StandardText {
    qint64 row = 0; // 0 until saved
    QString rich;   // StdTxt1, as HTML
    QString plain;  // StdTxt2
    QString title;  // Alpha1, shown in the list
};
std::vector<StandardText> standardTexts(store::Connection& conn);
qint64 saveStandardText(store::Connection& conn, const StandardText& text);
bool deleteStandardText(store::Connection& conn, qint64 row);

// "brvform.inf": the plain body is shown ("1") instead of the rich one ("0", the default).
bool plainBodyShown(const QString& accFontFolder);
void storePlainBodyShown(const QString& accFontFolder, bool plain);

} // namespace kolbrix::merge
