/*
 * Builds and drives the entry form for one cash-journal line, keeping the widgets and `entry_` in
 * step through the free functions of the cash module. Every user edit goes through a handler that
 * changes `entry_.line`, calls `resplit` to recompute net and VAT, and usually `showEntry` to
 * redraw the form from the line. `showEntry` and `layOut` write widgets programmatically, and
 * `filling_` stays set meanwhile so the handlers ignore the signals those writes raise.
 * `entering_`, set through `setEntering`, decides whether date edits and amount key checks reach
 * the line; `collect` pulls the remaining free-text fields into the line before a save.
 */
#include "cash/CashEntryPanel.h"

#include "cash/CashCaptions.h"
#include "core/MessageCatalog.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "widgets/DateEdit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolbrix::cash
{

namespace
{

// Kind radio buttons, in the order of `IndtaegtUdgift`.
constexpr Kind kRadioKinds[] = {Kind::Income, Kind::Expense, Kind::Transfer};

// Maps a kind to its radio button index; refund kinds have no button and give -1, so `showEntry`
// leaves every kind radio unchecked for them.
int radioOf(Kind k)
{
    for (int i = 0; i < 3; ++i)
        if (kRadioKinds[i] == k)
            return i;
    return -1;
}

// The side constants are plain char strings; the same text is put into the side boxes and matched
// with `findText` in `showEntry`, so both must come from here.
QString sideText(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

// Lays the form out on one grid: the kind and holding group boxes fill column 0 and column 1 over
// rows 0-3, and labels and fields take the columns to their right. The object names give each
// widget an identifier of its own.
CashEntryPanel::CashEntryPanel(store::Connection& conn, Session& session, Prompter& prompter,
                               const JournalBooks& books, QWidget* parent)
    : QWidget(parent), conn_(conn), session_(session), prompter_(prompter), books_(books)
{
    setObjectName(QStringLiteral("KassePanel"));
    auto* grid = new QGridLayout(this);

    kindBox_ = new QGroupBox(t(caption::KasseVaelg), this);
    kindBox_->setObjectName(QStringLiteral("IndtaegtUdgift"));
    auto* kindLayout = new QVBoxLayout(kindBox_);
    kinds_ = new QButtonGroup(this);
    const MessageText* kindCaptions[] = {&caption::KasseIndtaegt, &caption::KasseUdgift,
                                         &caption::KasseMomsfriOverfoersel};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(t(*kindCaptions[i]), kindBox_);
        r->setObjectName(QStringLiteral("Art%1").arg(i));
        kinds_->addButton(r, i);
        kindLayout->addWidget(r);
    }
    refundKind_ = new QLabel(kindBox_);
    refundKind_->setObjectName(QStringLiteral("ReturArt"));
    kindLayout->addWidget(refundKind_);
    grid->addWidget(kindBox_, 0, 0, 4, 1);

    holdingBox_ = new QGroupBox(this);
    holdingBox_->setObjectName(QStringLiteral("BankGiroKasse"));
    auto* holdingLayout = new QVBoxLayout(holdingBox_);
    holdingChoices_ = new QButtonGroup(this);
    // Four holding buttons: 0-2 get the holding names later through `setHoldingName`, and the last
    // is "Anden konto...". The button ids equal the `holdingChoice` values.
    for (int i = 0; i < 4; ++i) {
        holdingButtons_[i] = new QRadioButton(holdingBox_);
        holdingButtons_[i]->setObjectName(QStringLiteral("Beholdning%1").arg(i));
        holdingChoices_->addButton(holdingButtons_[i], i);
        holdingLayout->addWidget(holdingButtons_[i]);
    }
    holdingButtons_[kOtherAccount]->setText(t(caption::KasseAndenKonto));
    grid->addWidget(holdingBox_, 0, 1, 4, 1);

    auto label = [&](const MessageText& text, int row, int col) {
        auto* l = new QLabel(t(text), this);
        grid->addWidget(l, row, col);
        return l;
    };
    auto edit = [&](const char* name, int row, int col, int span = 1) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        grid->addWidget(e, row, col, 1, span);
        return e;
    };
    label(caption::KasseDato, 0, 2);
    date_ = new widgets::DateEdit(prompter_, session_.language, this);
    date_->setObjectName(QStringLiteral("DateTimePicker3"));
    grid->addWidget(date_, 0, 3);
    label(caption::KasseBilag, 0, 4);
    voucher_ = edit("BilagsNr", 0, 5);
    voucher_->setMaxLength(10);

    fromLabel_ = label(caption::KasseHaevFra, 1, 2);
    fromNumber_ = edit("Edit2", 1, 3);
    fromAccount_ = new QComboBox(this);
    fromAccount_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    grid->addWidget(fromAccount_, 1, 4, 1, 2);
    fromSide_ = new QComboBox(this);
    fromSide_->setObjectName(QStringLiteral("ComboBox3"));
    grid->addWidget(fromSide_, 1, 6);

    toLabel_ = label(caption::KasseUdgiftTil, 2, 2);
    toNumber_ = edit("Edit1", 2, 3);
    toAccount_ = new QComboBox(this);
    toAccount_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    grid->addWidget(toAccount_, 2, 4, 1, 2);
    toSide_ = new QComboBox(this);
    toSide_->setObjectName(QStringLiteral("ComboBox2"));
    grid->addWidget(toSide_, 2, 6);
    // Both side boxes list credit, debit and no-counter-account in this order; index 0 (credit) is
    // what an unmatched side falls back to.
    for (QComboBox* side : {fromSide_, toSide_})
        side->addItems({sideText(kCredit), sideText(kDebit), sideText(kNoCounterAccount)});

    label(caption::KasseBeloeb, 3, 2);
    amount_ = edit("Belb", 3, 3);
    // The panel watches key releases on the amount field for `keyCheck_`; see `eventFilter`.
    amount_->installEventFilter(this);
    netLabel_ = label(caption::KasseNetto, 3, 4);
    net_ = edit("NettoN", 3, 5);
    // Net and VAT are only ever computed by `resplit`, never typed.
    net_->setReadOnly(true);
    vatLabel_ = label(caption::KasseMoms, 4, 4);
    vat_ = edit("MomsN", 4, 5);
    vat_->setReadOnly(true);
    label(caption::KasseMomssats, 4, 2);
    rate_ = edit("MomsA", 4, 3);
    label(caption::KasseInfoTekst, 5, 2);
    text_ = edit("Infotekst", 5, 3, 3);
    text_->setMaxLength(80);
    label(caption::KasseSag, 5, 6);
    case_ = new QComboBox(this);
    case_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    grid->addWidget(case_, 5, 7);

    connect(kinds_, &QButtonGroup::idClicked, this, &CashEntryPanel::kindChosen);
    connect(holdingChoices_, &QButtonGroup::idClicked, this, &CashEntryPanel::holdingChosen);
    // `activated` fires only on a user choice, not on `setCurrentIndex`, so filling the boxes does
    // not re-run the account logic.
    connect(toAccount_, &QComboBox::activated, this, [this] { accountChosen(true); });
    connect(fromAccount_, &QComboBox::activated, this, [this] { accountChosen(false); });
    connect(toNumber_, &QLineEdit::textEdited, this,
            [this](const QString& s) { numberTyped(true, s); });
    connect(fromNumber_, &QLineEdit::textEdited, this,
            [this](const QString& s) { numberTyped(false, s); });
    connect(amount_, &QLineEdit::textEdited, this, &CashEntryPanel::amountEdited);
    connect(rate_, &QLineEdit::textEdited, this, &CashEntryPanel::rateEdited);
    connect(voucher_, &QLineEdit::textEdited, this, &CashEntryPanel::voucherEdited);
    connect(voucher_, &QLineEdit::textChanged, this, &CashEntryPanel::voucherTextChanged);
    // A typed date belongs to the line at once, so choosing an account (which shows the
    // line afresh) keeps it.
    connect(date_, &widgets::DateEdit::dateChanged, this, [this](const QDate& d) {
        if (entering_ && !filling_)
            entry_.line.date = d;
    });
    connect(toSide_, &QComboBox::activated, this,
            [this] { entry_.line.toSide = toSide_->currentText(); });
    connect(fromSide_, &QComboBox::activated, this,
            [this] { entry_.line.fromSide = fromSide_->currentText(); });
}

// Shows a stored line for browsing. The holding choice is rebuilt from the account on the holding
// side: the to-account for income-like kinds and transfers, else the from-account. If both 7 and
// 12 held the same number, the later holding index would win.
void CashEntryPanel::showLine(const CashLine& line)
{
    Entry shown;
    shown.line = line;
    shown.isNew = false;
    shown.multiLeg = !line.multiLegVoucher.isEmpty();
    const qint64 holdingSide =
        actsAsIncome(line.kind) || line.kind == Kind::Transfer ? line.toNo : line.fromNo;
    for (int i = 0; i < 3; ++i)
        if (holdingSide != 0 && books_.holdings.numbers[i] == holdingSide)
            shown.holdingChoice = i;
    // A line with side choices but no holding match was entered through "Anden konto...";
    // transfers also carry side texts, so they are kept out.
    if (shown.holdingChoice < 0 && (!line.toSide.isEmpty() || !line.fromSide.isEmpty()) &&
        line.kind != Kind::Transfer)
        shown.holdingChoice = kOtherAccount;
    // While a line is being entered, the shown line only borrows the widgets: `entry_` gets the
    // entry being edited back, so browsing does not replace it.
    const Entry keep = entry_;
    entry_ = shown;
    showEntry();
    if (entering_)
        entry_ = keep;
}

// Writes every widget from `entry_` with `filling_` raised, then recomputes visibility through
// `layOut`.
void CashEntryPanel::showEntry()
{
    filling_ = true;
    const CashLine& l = entry_.line;
    const NumberFormat fmt = session_.numberFormat;
    const int radio = radioOf(l.kind);
    // An exclusive button group refuses to uncheck its checked button, so exclusivity is lifted
    // while all are cleared; this lets a refund or a line without a holding show with nothing
    // checked.
    kinds_->setExclusive(false);
    for (QAbstractButton* b : kinds_->buttons())
        b->setChecked(false);
    kinds_->setExclusive(true);
    if (radio >= 0)
        kinds_->button(radio)->setChecked(true);
    refundKind_->setText(l.kind == Kind::RefundToCustomer     ? t(caption::KasseReturTilKunde)
                         : l.kind == Kind::RefundFromSupplier ? t(caption::KasseReturFraLeverandoer)
                                                              : QString());
    holdingChoices_->setExclusive(false);
    for (QAbstractButton* b : holdingChoices_->buttons())
        b->setChecked(false);
    holdingChoices_->setExclusive(true);
    if (entry_.holdingChoice >= 0)
        holdingButtons_[entry_.holdingChoice]->setChecked(true);
    date_->setDate(l.date.isValid() ? l.date : QDate::currentDate());
    voucher_->setText(l.voucher);
    // `findData` gives -1 for a number not in the list; `max(0, ...)` then selects the blank first
    // item that `fillAccountLists` always adds.
    toAccount_->setCurrentIndex(std::max(0, l.toNo ? toAccount_->findData(l.toNo) : 0));
    fromAccount_->setCurrentIndex(std::max(0, l.fromNo ? fromAccount_->findData(l.fromNo) : 0));
    toNumber_->setText(l.toNo ? QString::number(l.toNo) : QString());
    fromNumber_->setText(l.fromNo ? QString::number(l.fromNo) : QString());
    toSide_->setCurrentIndex(std::max(0, toSide_->findText(l.toSide)));
    fromSide_->setCurrentIndex(std::max(0, fromSide_->findText(l.fromSide)));
    amount_->setText(l.gross ? formatAmount(*l.gross, fmt, false) : QString());
    // Remembers the shown amount so a refused too-large entry can put it back.
    lastAmountText_ = amount_->text();
    net_->setText(formatAmount(l.net, fmt, false));
    vat_->setText(formatAmount(l.vat, fmt, false));
    rate_->setText(l.rate);
    text_->setText(l.text);
    case_->setCurrentIndex(std::max(0, case_->findText(l.caseName)));
    filling_ = false;
    layOut();
}

void CashEntryPanel::layOut()
{
    const Layout l = layoutFor(entry_.line.kind, entry_.multiLeg, entry_.holdingChoice);
    holdingBox_->setTitle(t(l.holdingCaption));
    toLabel_->setText(t(l.toLabel));
    fromLabel_->setText(t(l.fromLabel));
    toSide_->setVisible(l.sideChoices);
    fromSide_->setVisible(l.sideChoices);
    // The VAT-free flag is read from the counter-account: the from-account for income-like kinds
    // (where the holding is the to-account), else the to-account.
    const qint64 account = actsAsIncome(entry_.line.kind) ? entry_.line.fromNo : entry_.line.toNo;
    const bool vatShown = l.vatFields && vatFieldsShown(entry_.line, accountVatFree(conn_, account),
                                                        books_.setup.settlesVat(entry_.line));
    for (QWidget* w : std::initializer_list<QWidget*>{net_, vat_, netLabel_, vatLabel_})
        w->setVisible(vatShown);
    // A refund offers its own kind only.
    const bool refund =
        entry_.line.kind == Kind::RefundToCustomer || entry_.line.kind == Kind::RefundFromSupplier;
    for (QAbstractButton* b : kinds_->buttons())
        b->setEnabled(!refund);
}

// Recomputes net, VAT and, for a general rate, the rate text. A typed rate is left in its field so
// the user's text is not overwritten at each keystroke.
void CashEntryPanel::resplit()
{
    applySplit(conn_, entry_.line, books_.rates, books_.setup, rateTyped_, session_.numberFormat);
    filling_ = true;
    net_->setText(formatAmount(entry_.line.net, session_.numberFormat, false));
    vat_->setText(formatAmount(entry_.line.vat, session_.numberFormat, false));
    if (!rateTyped_)
        rate_->setText(entry_.line.rate);
    filling_ = false;
}

// Only the three radio ids are accepted; refund kinds are never set from here.
void CashEntryPanel::kindChosen(int id)
{
    if (filling_ || id < 0 || id > 2)
        return;
    entry_.line.kind = kRadioKinds[id];
    // The holding stands on the other side now.
    if (entry_.holdingChoice >= 0 && entry_.holdingChoice <= 2) {
        entry_.line.toNo = entry_.line.fromNo = 0;
        entry_.line.toName.clear();
        entry_.line.fromName.clear();
        chooseHolding(entry_.line, entry_.holdingChoice, books_.holdings);
    }
    if (entry_.line.kind == Kind::Transfer) {
        entry_.line.toSide = sideText(kDebit);
        entry_.line.fromSide = sideText(kCredit);
    }
    resplit();
    showEntry();
}

void CashEntryPanel::holdingChosen(int id)
{
    if (filling_)
        return;
    entry_.holdingChoice = id;
    chooseHolding(entry_.line, id, books_.holdings);
    resplit();
    showEntry();
}

// The blank item carries a null QVariant, so clearing the box passes a default `AccountChoice`
// with number 0. If two list entries shared a number, the last one would be taken.
void CashEntryPanel::accountChosen(bool toSide)
{
    if (filling_)
        return;
    QComboBox* box = toSide ? toAccount_ : fromAccount_;
    const QVariant number = box->currentData();
    AccountChoice chosen;
    if (!number.isNull())
        for (const AccountChoice& a : books_.accounts)
            if (a.number == number.toLongLong())
                chosen = a;
    // A non-empty result means the kind was switched to a refund; the user is told why.
    const std::optional<MessageText> switched =
        toSide ? chooseToAccount(entry_.line, chosen) : chooseFromAccount(entry_.line, chosen);
    if (switched)
        say(*switched);
    resplit();
    showEntry();
}

// Digits that match no account change nothing; the line keeps its former account until a match is
// found.
void CashEntryPanel::numberTyped(bool toSide, const QString& digits)
{
    if (filling_)
        return;
    const std::optional<AccountChoice> found = findTypedNumber(books_.accounts, digits);
    if (!found)
        return;
    QComboBox* box = toSide ? toAccount_ : fromAccount_;
    box->setCurrentIndex(std::max(0, box->findData(found->number)));
    const std::optional<MessageText> switched =
        toSide ? chooseToAccount(entry_.line, *found) : chooseFromAccount(entry_.line, *found);
    if (switched)
        say(*switched);
    resplit();
    showEntry();
    // The box keeps what is being typed.
    filling_ = true;
    (toSide ? toNumber_ : fromNumber_)->setText(digits);
    filling_ = false;
}

void CashEntryPanel::amountEdited(const QString& text)
{
    if (filling_)
        return;
    const AmountField f = readAmountField(text, session_.numberFormat);
    // A refused amount restores the last accepted text and leaves `entry_.line.gross` as it was.
    if (f.tooLarge) {
        prompter_.information(
            QString(), t(msg::AmountTooLarge)
                           .arg(formatAmount(kLargestStoredAmount, session_.numberFormat, true)));
        filling_ = true;
        amount_->setText(lastAmountText_);
        filling_ = false;
        return;
    }
    // The amount is dropped until `confirmDecimalComma` asks about it at save time, so net and VAT
    // go back to what an empty amount gives.
    if (f.decimalComma) {
        // Not read until the user confirms it; nothing half-read stands meanwhile.
        entry_.line.gross.reset();
        resplit();
        return;
    }
    // A text that cannot be a number is said once, not again at every further key.
    if (f.message && !amountRefused_)
        prompter_.information(QString(), t(*f.message));
    // The flag stays set while the text keeps being unreadable and clears at the first readable
    // text, so the message comes again only after a fresh mistake.
    amountRefused_ = f.message.has_value();
    if (f.keepTyped) {
        // Nothing read before stands while the field holds no number.
        if (!f.amount && entry_.line.gross) {
            entry_.line.gross.reset();
            resplit();
        }
        return;
    }
    // Rewrites the field only when the normalised text differs, so an unchanged text keeps its
    // cursor position.
    if (amount_->text() != f.text) {
        filling_ = true;
        amount_->setText(f.text);
        filling_ = false;
    }
    lastAmountText_ = f.text;
    entry_.line.gross = f.amount;
    resplit();
}

// Returns true when nothing waits, or after a yes, so `collect` can go on; on no, focus returns to
// the amount field and the save stops.
bool CashEntryPanel::confirmDecimalComma()
{
    // The field itself tells whether a decimal comma waits for the user's word: once
    // confirmed it holds the number in the format's own form.
    const QString typed = amount_->text();
    const AmountField f = readAmountField(typed, session_.numberFormat);
    if (!f.decimalComma || !f.amount)
        return true;
    const Answer a =
        prompter_.ask(QString(),
                      t(msg::DecimalCommaInUsFormat)
                          .arg(typed, formatAmount(*f.amount, session_.numberFormat, true)),
                      MessageIcon::Warning, Buttons::YesNo);
    if (a != Answer::Yes) {
        amount_->setFocus();
        return false;
    }
    // After a yes the field gets the number in the format's own form, so a later `readAmountField`
    // no longer reports a decimal comma and the question is not asked twice.
    const NumberReadResult r = normalizeTypedNumber(typed, session_.numberFormat);
    filling_ = true;
    amount_->setText(r.clean);
    filling_ = false;
    lastAmountText_ = r.clean;
    entry_.line.gross = f.amount;
    resplit();
    return true;
}

bool CashEntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Key checks run only while entering, on key release, so the field already holds the new
    // character.
    if (watched == amount_ && event->type() == QEvent::KeyRelease && entering_) {
        const AmountKeyCheckResult r = keyCheck_.check(amount_->text());
        if (r.warning)
            prompter_.ask(QString(), t(*r.warning), MessageIcon::Warning, r.buttons);
        if (r.replacement && *r.replacement != amount_->text()) {
            amount_->setText(*r.replacement);
            // `setText` raises no `textEdited`, so the handler is called directly to read the
            // replaced text into the line.
            amountEdited(*r.replacement);
        }
    }
    // The event is always passed on; the filter never swallows keys.
    return QWidget::eventFilter(watched, event);
}

void CashEntryPanel::rateEdited(const QString& text)
{
    if (filling_)
        return;
    if (!typedRateAccepted(text, session_.numberFormat)) {
        say(msg::VatRateOutOfRange);
        // `setText` raises no `textEdited`, so restoring the line's rate does not come back into
        // this handler.
        rate_->setText(entry_.line.rate);
        return;
    }
    // From here on `resplit` leaves the rate field alone until `setEntering` resets the flag.
    rateTyped_ = true;
    entry_.line.rate = text;
    resplit();
}

void CashEntryPanel::voucherEdited(const QString& text)
{
    if (filling_)
        return;
    // A wrong character empties both the field and the line's voucher rather than keeping the
    // valid part.
    if (!voucherTextValid(text)) {
        say(msg::CashVoucherWrongCharacters);
        voucher_->clear();
        entry_.line.voucher.clear();
        return;
    }
    entry_.line.voucher = text;
}

QString CashEntryPanel::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void CashEntryPanel::say(const MessageText& text)
{
    prompter_.information(QString(), t(text));
}

// Only replaces the data; the caller must call `showEntry` and `setEntering` for the form to
// follow.
void CashEntryPanel::startEntry(Entry entry)
{
    entry_ = std::move(entry);
}

// Each entry starts with no typed rate and a fresh key check state.
void CashEntryPanel::setEntering(bool entering)
{
    entering_ = entering;
    rateTyped_ = false;
    keyCheck_ = AmountKeyCheck();
}

void CashEntryPanel::setHoldingName(int i, const QString& name)
{
    holdingButtons_[i]->setText(name);
}

// Each box starts with a blank item with null data, which `showEntry` falls back to. Items show
// the shown number but carry the posting number, e.g. "4010  Rent" with data 1010 under
// alternative numbers. The number boxes are shown only when sorting by number.
void CashEntryPanel::fillAccountLists(bool byNumber)
{
    for (QComboBox* box : {toAccount_, fromAccount_}) {
        box->clear();
        box->addItem(QString(), QVariant());
        for (const AccountChoice& a : books_.accounts)
            box->addItem(byNumber ? QStringLiteral("%1  %2").arg(a.shownNumber).arg(a.name)
                                  : QStringLiteral("%1  (%2)").arg(a.name).arg(a.shownNumber),
                         a.number);
    }
    toNumber_->setVisible(byNumber);
    fromNumber_->setVisible(byNumber);
}

// A blank first item lets a line have no case; `showEntry` selects it for an unknown case name.
void CashEntryPanel::fillCases(const QStringList& cases)
{
    case_->clear();
    case_->addItem(QString());
    case_->addItems(cases);
}

// The date must commit and any decimal comma must be confirmed before anything is read; if either
// fails, the line is left untouched. Side boxes are read only when shown, so a hidden box cannot
// overwrite sides set by `kindChosen` or `chooseHolding`.
bool CashEntryPanel::collect()
{
    if (!date_->commit() || !confirmDecimalComma())
        return false;
    entry_.line.date = date_->date();
    entry_.line.voucher = voucher_->text();
    entry_.line.text = text_->text();
    entry_.line.caseName = case_->currentText();
    if (toSide_->isVisible())
        entry_.line.toSide = toSide_->currentText();
    if (fromSide_->isVisible())
        entry_.line.fromSide = fromSide_->currentText();
    return true;
}

void CashEntryPanel::showVoucher()
{
    voucher_->setText(entry_.line.voucher);
}

void CashEntryPanel::focusOn(Focus field)
{
    switch (field) {
    case Focus::Date:
        date_->setFocus();
        break;
    case Focus::FromAccount:
        fromAccount_->setFocus();
        break;
    // This target opens the list as well as focusing it, so the user can pick the to-account at
    // once.
    case Focus::ToAccountList:
        toAccount_->setFocus();
        toAccount_->showPopup();
        break;
    case Focus::Amount:
        amount_->setFocus();
        break;
    case Focus::Text:
        text_->setFocus();
        break;
    }
}

} // namespace kolbrix::cash
