#pragma once

// moc stumbles over the standard <concepts> header these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "cash/CashEntry.h"
#include "cash/CashPosting.h"
#include "core/NumberInput.h"
#endif
#include "core/Messages.h"
#include "core/Session.h"
#include "vat/VatRates.h"

#include <QWidget>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kolbrix
{
class Prompter;
namespace widgets
{
class DateEdit;
}
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::cash
{

// What the journal reads from the set on opening and its parts share.
struct JournalBooks {
    PostingSetup setup;
    Holdings holdings;
    vat::GeneralRates rates;
    std::vector<AccountChoice> accounts;
};

// The entry of one cash line (`KassePanel`): kind, holding, date and voucher, the two
// accounts with their sides, amount, VAT split, text and case. It holds the line being
// entered; each field's change goes through CashEntry's logic and the split is made again.
class CashEntryPanel : public QWidget
{
    Q_OBJECT
public:
    CashEntryPanel(store::Connection& conn, Session& session, Prompter& prompter,
                   const JournalBooks& books, QWidget* parent = nullptr);

    Entry& entry() { return entry_; }
    const Entry& entry() const { return entry_; }
    // A new line, or none, begins: the fields show it.
    void startEntry(Entry entry);
    // Entering or browsing; a new entry forgets a typed rate and the amount's key checks.
    void setEntering(bool entering);
    // An existing line is edited: a rate it has counts as typed.
    void setRateTyped(bool typed) { rateTyped_ = typed; }
    // Shows a line of the list; while a line is entered, that line is kept.
    void showLine(const CashLine& line);
    void showEntry();
    // The split made again after a shortcut filled the entry.
    void resplit();
    // A holding's name on its radio button.
    void setHoldingName(int i, const QString& name);
    // The accounts of the two lists, by number or by name; the number boxes go with numbers.
    void fillAccountLists(bool byNumber);
    void fillCases(const QStringList& cases);
    // Takes what the fields hold into the entry before it is saved; false when the date or
    // an amount with a decimal comma was not accepted.
    bool collect();
    // Shows the voucher number the save settled.
    void showVoucher();

    enum class Focus { Date, FromAccount, ToAccountList, Amount, Text };
    void focusOn(Focus field);

Q_SIGNALS:
    // The voucher field's text changed (also when the window shows a line).
    void voucherTextChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void kindChosen(int id);
    void holdingChosen(int id);
    void accountChosen(bool toSide);
    void numberTyped(bool toSide, const QString& digits);
    void amountEdited(const QString& text);
    // At saving, asks about an amount that reads with a decimal comma in the US format;
    // false when the user wants to correct it.
    bool confirmDecimalComma();
    void rateEdited(const QString& text);
    void voucherEdited(const QString& text);
    void say(const MessageText& text);
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Session& session_;
    Prompter& prompter_;
    const JournalBooks& books_;
    Entry entry_;
    AmountKeyCheck keyCheck_;
    bool entering_ = false;
    bool rateTyped_ = false;
    QString lastAmountText_;     // the amount field's last text that was read
    bool amountRefused_ = false; // the field's text was refused at the last key
    bool filling_ = false;       // the panel is writing into its own widgets

    QGroupBox* kindBox_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QLabel* refundKind_ = nullptr;
    QGroupBox* holdingBox_ = nullptr;
    QButtonGroup* holdingChoices_ = nullptr;
    QRadioButton* holdingButtons_[4] = {};
    widgets::DateEdit* date_ = nullptr;
    QLineEdit* voucher_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    QLineEdit* toNumber_ = nullptr;
    QLineEdit* fromNumber_ = nullptr;
    QComboBox* toAccount_ = nullptr;
    QComboBox* fromAccount_ = nullptr;
    QComboBox* toSide_ = nullptr;
    QComboBox* fromSide_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* net_ = nullptr;
    QLineEdit* vat_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLabel* netLabel_ = nullptr;
    QLabel* vatLabel_ = nullptr;
    QLineEdit* text_ = nullptr;
    QComboBox* case_ = nullptr;
};

} // namespace kolbrix::cash
