#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::vat
{

// The two general VAT rates of the set, as percentages: the first row of `Moms` by Id.
// They apply where an account carries no rate of its own.
struct GeneralRates {
    std::optional<Amount> sales;    // Salgsmomsprocent
    std::optional<Amount> purchase; // Koebsmomsprocent
    QDate savedOn;                  // GemmedatoD
    QTime savedAt;                  // GemmetidT
};

// Nothing when the table has no row yet.
std::optional<GeneralRates> readRates(store::Connection& conn);

// A rate as the fields show it: "25", "12,5" (the decimal separator of the format).
QString rateText(Amount percent, NumberFormat fmt);
// A typed rate: digits with at most one decimal separator of the format (a full stop is
// taken too); blanks around it are ignored. Nothing for anything else.
std::optional<Amount> readRate(const QString& typed, NumberFormat fmt);
// A VAT percentage lies from 0 to 100, both included.
inline bool rateInRange(Amount percent)
{
    return !percent.isNegative() && percent <= Amount(100, 0);
}

// The sales rate for the finance tab, beside "Moms procenten er registreret til:" and before
// "Procent"; empty when no rate is stored.
QString salesRateText(store::Connection& conn, NumberFormat fmt);

// The VAT-rate dialog "   Momsprocent" without its widgets: the row it edits, its states,
// the checks and questions of "Redigér", "Gem" and "Annullér", and its status panels.
class VatRateEditor
{
public:
    enum class State { Inactive, Browse, Edit };
    // Where the dialog puts the focus after an action.
    enum class Focus { Unchanged, SalesRate, PurchaseRate, StatusPanel };

    VatRateEditor(store::Connection& conn, Prompter& prompter, Language lang, NumberFormat fmt,
                  const QLocale& locale = QLocale::system());

    // On show: reads the stored row; panel 1 shows its last save in Danish.
    void open();

    State state() const { return state_; }
    // The values the two fields show.
    const QString& salesText() const { return sales_; }
    const QString& purchaseText() const { return purchase_; }
    QString statusState() const; // panel 0: empty, or "Redigér" while editing
    const QString& statusSaved() const { return saved_; } // panel 1

    struct ButtonStates {
        bool close = false, edit = false, save = false, cancel = false;
        bool operator==(const ButtonStates&) const = default;
    };
    ButtonStates buttons() const;

    // "Redigér": edit state when the table can be written, else the "IKKE SIKKER" message.
    Focus edit();
    // "Gem" with the values typed into the two fields, at the given moment.
    Focus save(const QString& sales, const QString& purchase, const QDateTime& now);
    // "Annullér": after Yes the stored values come back.
    Focus cancel();

private:
    void load();
    QString savedLine(const QDate& d, const QTime& t, Language lang) const;
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Prompter& prompter_;
    Language lang_;
    NumberFormat fmt_;
    QLocale locale_;
    State state_ = State::Inactive;
    QString sales_, purchase_, saved_;
};

} // namespace kolbrix::vat
