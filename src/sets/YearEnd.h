#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::sets
{

enum class ResetKind { Totally, Partly };

struct ResetOptions {
    ResetKind kind = ResetKind::Partly;
    bool keepChart = true;
    bool keepStock = true; // a full reset only; a partial one never touches the stock
    // "Overfør primosaldi" (partial reset keeping the chart): the balance accounts' closing
    // balances become opening rows, the year's result goes to the equity account.
    bool carryBalances = false;
    qint64 equityAccount = 0;
    QDate openingDate; // invalid: 1 January after the last posting's year
    NumberFormat format = NumberFormat::DK;
    Language lang = Language::DK; // of the refusals
};

// The equity account the reset window proposes for the year's result: 6110 when the chart
// holds it as a balance account, else the first balance account whose name starts with
// "Egenkapital", else 6110 all the same.
qint64 proposedEquityAccount(store::ActiveSet& set);

// The two tick boxes of the reset window: exactly one must be ticked. Says so when not and
// returns nothing.
std::optional<ResetKind> resetChoice(bool totally, bool partly, Prompter& prompter, Language lang);

struct ResetResult {
    QString backupFolder;  // the reset's own backup, made first
    int openingRows = 0;   // rows written by carrying balances
    qint64 yearResult = 0; // ten-thousandths, debit minus credit of the operating accounts
};

// What a test may hook: called after each table's statement has run (1, 2, ...) inside the
// transaction. The program never sets it.
using ResetStepHook = std::function<void(int step)>;

// Resets the active set as "Fortsæt" of the reset window does, without its questions: once
// its checks pass, a backup of the set of its own ("Før nulstilling <date time>"; nothing is
// emptied when it fails), then every statement in one transaction, so a failure leaves the
// set as it was. `progress` gets 0-100.
// Throws StoreError (or ResetRefused, below) and changes nothing then.
ResetResult resetSet(store::ActiveSet& set, const ResetOptions& options, const QDate& today,
                     const std::function<void(int)>& progress = {},
                     const ResetStepHook& afterStep = {});

// Refusals of the carried balances, with the message to show.
class ResetRefused : public std::runtime_error
{
public:
    ResetRefused(QString text) : std::runtime_error(text.toStdString()), text_(std::move(text)) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The whole conversation after "Fortsæt": the choice, the restart question, the reset and
// its closing message (or the failure). Returns whether the set was reset, so the caller
// closes the main window.
bool runReset(store::ActiveSet& set, bool totally, bool partly, ResetOptions options,
              Prompter& prompter, Language lang, const QDate& today,
              const std::function<void(int)>& progress = {});

} // namespace kolbrix::sets
