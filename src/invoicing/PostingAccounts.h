#pragma once

#include "core/Language.h"
#include "core/Messages.h"

#include <QString>
#include <array>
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

namespace kolbrix::invoicing
{

// The collective account of "debitorsum.inf" or "kreditorsum.inf", repaired with the standard
// number and the given message when the file is missing or holds no number.
qint64 readCollectiveAccount(const QString& file, qint64 standard, const MessageText& repaired,
                             Prompter& prompter, Language lang);

// The accounts of the posting-account row (`FakFin`), in the window's order.
enum class PostingAccount {
    Fakturasalg,
    Salgsmoms,
    KoebsmomsFraBilag,
    Koebsfaktura,
    FragtEksp,
    Momsfrittill,
    Momsafregning,
    Momsbalance,
    Momsstart,
    Konto1,
    Konto2,
    Konto3,
    Koebs, // kept beside the purchase account; no posting uses it
};
inline constexpr int kPostingAccountCount = 13;

struct PostingAccountField {
    PostingAccount which;
    const char* numberField;
    const char* nameField;
    MessageText caption; // empty for the field without a caption
};
const std::array<PostingAccountField, kPostingAccountCount>& postingAccountFields();

struct AccountRef {
    qint64 number = 0;
    QString name;
    bool operator==(const AccountRef&) const = default;
};

// What the window "   Finansopsætning for system" edits.
struct PostingAccounts {
    std::array<AccountRef, kPostingAccountCount> accounts;
    QString debtorText;   // "Tilgode debitor", from "debitorsum.inf"
    QString creditorText; // "Kreditor samlekonto", from "kreditorsum.inf"

    AccountRef& operator[](PostingAccount a) { return accounts[static_cast<int>(a)]; }
    const AccountRef& operator[](PostingAccount a) const { return accounts[static_cast<int>(a)]; }
};

// Reads the row and the two collective account files of the data folder; a missing or
// broken file is repaired with 5600 or 6800 and its message.
PostingAccounts loadPostingAccounts(store::Connection& conn, const QString& dataFolder,
                                    Prompter& prompter, Language lang);

// Whether the field names an account that is posted to. "Momsstart" and "Momsbalance"
// only bound the VAT section of the chart and may name its heading and its total.
bool takesPostings(PostingAccount field);

// The chart accounts a field can take, in number order: for a field that takes postings,
// only accounts that can hold them (no headings, no sum accounts).
std::vector<AccountRef> chartAccounts(store::Connection& conn, PostingAccount field);
// Puts a chart account into a field: its number and its name from the chart. An account
// the chart does not have, or a heading or sum account for a field that takes postings, is
// refused with a message and leaves the field as it was; returns whether it was put.
bool chooseAccount(store::Connection& conn, PostingAccounts& values, PostingAccount field,
                   qint64 number, Prompter& prompter, Language lang);

// "Gem": refuses collective accounts that are no whole numbers, and (looked up inside the
// transaction) accounts the fields cannot take as chooseAccount does; otherwise copies the
// three holding names into `Flag`, stores the row (both in one transaction), rewrites the
// two files and says "Oplysningerne er nu gemt! ". Returns whether it was saved.
bool savePostingAccounts(store::Connection& conn, const QString& dataFolder,
                         const PostingAccounts& values, Prompter& prompter, Language lang);

// "Kartotek/&Menu": checks and rewrites the two collective account files like the save.
// Returns false (after the message) when one is no whole number.
bool saveCollectiveAccounts(const QString& dataFolder, const QString& debtorText,
                            const QString& creditorText, Prompter& prompter, Language lang);

} // namespace kolbrix::invoicing
