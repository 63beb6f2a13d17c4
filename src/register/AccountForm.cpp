/*
 * Builds and drives the widgets of the account form for customers and suppliers, and moves an
 * AccountRow into and out of them. buildMainFields and buildFurtherFields create every widget, and
 * both must run before show, collect or setEditable, which touch widgets from each. Plain one-line
 * fields are registered in lines_ under their column, so show and collect can walk
 * accountTextFields and copy each value through its pointer to member. AccountEditor supplies the
 * rules: the edit state, number proposals, the copying of the company name, the days check and the
 * stored defaults.
 */
#include "register/AccountForm.h"

#include "core/Prompter.h"
#include "ledger/Chart.h"
#include "register/DueDate.h"
#include "register/RegisterCaptions.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolbrix::reg
{

namespace cap = caption::reg;

namespace
{

// The plain one-line fields: column, object name, caption.
struct LineField {
    // Key of the field in lines_ and in accountTextFields(); a column missing from
    // accountTextFields gets width 100 and is never filled by show or read by collect.
    const char* column;
    const char* objectName;
    const MessageText* caption;
};

// Used by index: entry 0 becomes the company name row and entry 1 the account name row with the
// copy button, so the order matters.
const LineField kNames[] = {
    {"Firmanavn", "DBEdit7", &cap::Firmanavn},
    {"Kontonavn", "DBEdit9", &cap::Kontonavn},
};
// Every entry except Att also joins contactFields_, whose tab stops setContactTabStops switches.
const LineField kContact[] = {
    {"Stilling", "DBEdit1", &cap::Stilling},
    {"Fornavn", "DBEdit2", &cap::Fornavn},
    {"Mellemnavn", "DBEdit3", &cap::Mellemnavn},
    {"Efternavn", "DBEdit4", &cap::Efternavn},
    {"Att", "DBEditAtt", &cap::Att},
};
const LineField kAddress[] = {
    {"Adressehoved", "DBEditAdressehoved", &cap::Adresse},
    {"Postnummerhovedadresse", "DBEditPostnummerhoved", &cap::Postnr},
    {"Byhovedadresse", "DBEditByhoved", &cap::By},
    {"Landhovedadresse", "DBEditLandhoved", &cap::Land},
};
// The street part of the delivery address is a multi-line edit rather than a LineField, so it is
// not in lines_.
const LineField kDelivery[] = {
    {"Postnummerfakturanew", "DBEditPostnummerfaktura", &cap::Postnr},
    {"By-faktura", "DBEditByfaktura", &cap::By},
    {"Land-faktura", "DBEditLandfaktura", &cap::Land},
};
const LineField kPhone[] = {
    {"Tlf. firma", "DBEditTlfFirma", &cap::TlfFirma},
    {"Tlf.mobil", "DBEditTlfMobil", &cap::Mobil},
    {"Email", "DBEditEmail", &cap::Email},
    {"Internet", "DBEditInternet", &cap::Internet},
    {"Fax", "DBEditFax", &cap::Fax},
};
// These three join furtherFields_; the kTrade fields below do not, so setFurtherTabStops leaves
// them alone.
const LineField kFurther[] = {
    {"Se-nummer", "DBEdit15", &cap::SeNummer},
    {"Gironew", "DBEdit16", &cap::Giro},
    {"Bankkontonew", "DBEdit17", &cap::Bankkonto},
};
const LineField kTrade[] = {
    {"Debitorgruppe", "DBEditDebitorgruppe", &cap::Debitorgruppe},
    {"Valuta", "DBEditValuta", &cap::Valuta},
};

// Linear search of accountTextFields by column name with qstrcmp; 100 is the fallback width for
// any column that is not found.
int widthOf(const char* column)
{
    for (const TextField& f : accountTextFields())
        if (qstrcmp(f.column, column) == 0)
            return f.width;
    return 100;
}

// A narrow button of at most 48 pixels, with its hint as tool tip.
QPushButton* smallButton(const QString& text, const QString& hint, const char* name,
                         QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setMaximumWidth(48);
    return b;
}

} // namespace

// Builds no widgets; the connection, session, prompter and editor it refers to must live as long
// as the form.
AccountForm::AccountForm(store::Connection& conn, Session& session, Prompter& prompter,
                         AccountEditor& editor, QObject* parent)
    : QObject(parent), conn_(conn), session_(session), prompter_(prompter), editor_(editor)
{
}

QString AccountForm::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

// The edit is registered under its column; a second call with the same column would replace that
// entry, and show would no longer fill the earlier edit.
QLineEdit* AccountForm::line(const char* column, const char* objectName, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setMaxLength(widthOf(column));
    lines_.insert(QString::fromLatin1(column), e);
    return e;
}

QWidget* AccountForm::buildMainFields(QWidget* page)
{
    auto* box = new QWidget(page);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QHBoxLayout;
    // The account: status, number, names.
    auto* accountBox = new QGroupBox(box);
    auto* form = new QFormLayout(accountBox);
    auto* statusRow = new QHBoxLayout;
    status_ = new QComboBox(accountBox);
    status_->setObjectName(QStringLiteral("DBComboBox2"));
    // The empty first item is what gets selected for a row that stores no status.
    status_->addItems({QString(), kCustomer, kSupplier});
    statusMirror_ = new QLabel(accountBox);
    statusMirror_->setObjectName(QStringLiteral("ComboBox1"));
    auto* statusDefault =
        smallButton(t(cap::Standard), t(cap::StandardHint), "StandardKundeLevSB", accountBox);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(statusMirror_);
    statusRow->addWidget(statusDefault);
    form->addRow(t(cap::Status), statusRow);
    // Up to 15 characters; setEditable allows editing it only while inserting, and statusChosen
    // may fill it with a proposed number.
    number_ = new QLineEdit(accountBox);
    number_->setObjectName(QStringLiteral("DBEdit54"));
    number_->setMaxLength(15);
    form->addRow(t(cap::Kontonummer), number_);
    form->addRow(t(*kNames[0].caption), line(kNames[0].column, kNames[0].objectName, accountBox));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(line(kNames[1].column, kNames[1].objectName, accountBox), 1);
    auto* copyName = smallButton(t(cap::FirmaTilKonto), t(cap::FirmaTilKontoHint),
                                 "StdFirmanavnTilKontonavn", accountBox);
    nameRow->addWidget(copyName);
    form->addRow(t(*kNames[1].caption), nameRow);
    auto* termsRow = new QHBoxLayout;
    terms_ = new QComboBox(accountBox);
    terms_->setObjectName(QStringLiteral("DBComboBox3"));
    terms_->addItem(QString());
    terms_->addItems(termsTexts());
    // Lets eventFilter see key presses on the terms list.
    terms_->installEventFilter(this);
    termsMirror_ = new QLabel(accountBox);
    termsMirror_->setObjectName(QStringLiteral("ComboBox3"));
    auto* termsDefault =
        smallButton(t(cap::Standard), t(cap::StandardHint), "StandardBetalingsBetSB", accountBox);
    termsRow->addWidget(terms_, 1);
    termsRow->addWidget(termsMirror_);
    // The English mirrors of the stored Danish status and terms help an English interface
    // only; a Danish one would show the same word twice in two languages.
    const bool mirrors = session_.language == Language::GB;
    statusMirror_->setVisible(mirrors);
    termsMirror_->setVisible(mirrors);
    termsRow->addWidget(termsDefault);
    form->addRow(t(cap::Betalingsbetingelser), termsRow);
    days_ = new QLineEdit(accountBox);
    days_->setObjectName(QStringLiteral("DBEditA4"));
    days_->setMaxLength(5);
    form->addRow(t(cap::AntalDage), days_);
    case_ = new QComboBox(accountBox);
    case_->setObjectName(QStringLiteral("DBComboBoxSag"));
    form->addRow(t(cap::Sag), case_);
    grid->addWidget(accountBox, 1);

    // The contact person.
    auto* contactBox = new QGroupBox(t(cap::Kontaktperson), box);
    auto* contactForm = new QFormLayout(contactBox);
    title_ = new QComboBox(contactBox);
    title_->setObjectName(QStringLiteral("DBComboBox1"));
    // Editable, so any title of up to five characters can be typed as well as the listed ones.
    title_->setEditable(true);
    title_->addItems({QString(), QStringLiteral("Hr."), QStringLiteral("Fr.")});
    title_->lineEdit()->setMaxLength(5);
    contactForm->addRow(t(cap::Titel), title_);
    contactFields_ << title_;
    for (const LineField& lf : kContact) {
        QLineEdit* e = line(lf.column, lf.objectName, contactBox);
        contactForm->addRow(t(*lf.caption), e);
        if (qstrcmp(lf.column, "Att") != 0)
            contactFields_ << e;
    }
    grid->addWidget(contactBox, 1);
    rows->addLayout(grid);

    auto* grid2 = new QHBoxLayout;
    auto* addressBox = new QGroupBox(t(cap::Hovedadresse), box);
    auto* addressForm = new QFormLayout(addressBox);
    for (const LineField& lf : kAddress)
        addressForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, addressBox));
    grid2->addWidget(addressBox, 1);
    auto* deliveryBox = new QGroupBox(t(cap::Leveringsadresse), box);
    auto* deliveryForm = new QFormLayout(deliveryBox);
    delivery_ = new QPlainTextEdit(deliveryBox);
    delivery_->setObjectName(QStringLiteral("DBMemoAdressefaktura"));
    delivery_->setTabChangesFocus(true);
    delivery_->setMaximumHeight(60);
    deliveryForm->addRow(t(cap::Adresse), delivery_);
    for (const LineField& lf : kDelivery)
        deliveryForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, deliveryBox));
    grid2->addWidget(deliveryBox, 1);
    auto* phoneBox = new QGroupBox(box);
    auto* phoneForm = new QFormLayout(phoneBox);
    for (const LineField& lf : kPhone)
        phoneForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, phoneBox));
    grid2->addWidget(phoneBox, 1);
    rows->addLayout(grid2);

    // textEdited fires only on typing, not on setText, so show() does not trigger the copy.
    // Outside browsing, and when the editor allows it, the typed company name is copied into the
    // account name, cut to that column's width; companyNameEdited is emitted in every state.
    connect(
        lines_.value(QStringLiteral("Firmanavn")), &QLineEdit::textEdited, this,
        [this](const QString& text) {
            if (editor_.state() != EditState::Browse && editor_.copyCompanyName())
                lines_.value(QStringLiteral("Kontonavn"))->setText(text.left(widthOf("Kontonavn")));
            Q_EMIT companyNameEdited(text);
        });
    // proposeNumber may reach the store; a StoreError is shown as an error here instead of
    // escaping the signal handler.
    connect(status_, &QComboBox::currentTextChanged, this, [this] {
        try {
            statusChosen();
        } catch (const store::StoreError& e) {
            prompter_.error(QString(), e.text(session_.language));
        }
    });
    // Fires during show() too, so the mirror follows the terms whether they were loaded or picked.
    connect(terms_, &QComboBox::currentTextChanged, this,
            [this] { termsMirror_->setText(termsMirror(terms_->currentText())); });
    connect(days_, &QLineEdit::editingFinished, this, &AccountForm::daysLeft);
    connect(statusDefault, &QPushButton::clicked, this,
            [this] { editor_.storeStatusDefault(status_->currentText()); });
    connect(termsDefault, &QPushButton::clicked, this,
            [this] { editor_.storeTermsDefault(terms_->currentText()); });
    // The editor gets the whole collected row and may change its accountName; the field is written
    // only when the editor reports true.
    connect(copyName, &QPushButton::clicked, this, [this] {
        AccountRow row = collect();
        if (editor_.copyCompanyNameNow(row))
            lines_.value(QStringLiteral("Kontonavn"))->setText(row.accountName);
    });
    // Runs after case_ exists and fills the case list from the store.
    fillCases();
    return box;
}

QWidget* AccountForm::buildFurtherFields(QWidget* page)
{
    auto* box = new QWidget(page);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* furtherBox = new QGroupBox(t(cap::Yderligere), box);
    auto* furtherForm = new QFormLayout(furtherBox);
    for (const LineField& lf : kFurther) {
        QLineEdit* e = line(lf.column, lf.objectName, furtherBox);
        furtherForm->addRow(t(*lf.caption), e);
        furtherFields_ << e;
    }
    // The discount agreement and rate are not LineFields, so show and collect handle them by name
    // rather than through lines_.
    discount_ = new QCheckBox(t(cap::Rabataftale), furtherBox);
    discount_->setObjectName(QStringLiteral("DBCheckBoxRabataftale"));
    furtherForm->addRow(QString(), discount_);
    rate_ = new QLineEdit(furtherBox);
    rate_->setObjectName(QStringLiteral("DBEditRabatsats"));
    furtherForm->addRow(t(cap::Rabatsats), rate_);
    for (const LineField& lf : kTrade)
        furtherForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, furtherBox));
    row->addWidget(furtherBox, 1);

    auto* notesBox = new QGroupBox(box);
    auto* notesForm = new QFormLayout(notesBox);
    remarks_ = new QPlainTextEdit(notesBox);
    remarks_->setObjectName(QStringLiteral("DBMemoBemaerkninger"));
    remarks_->setTabChangesFocus(true);
    notesForm->addRow(t(cap::Bemaerkninger), remarks_);
    orderRemark_ = new QPlainTextEdit(notesBox);
    orderRemark_->setObjectName(QStringLiteral("DBMemoIordre"));
    orderRemark_->setTabChangesFocus(true);
    notesForm->addRow(t(cap::Ordrebemaerkning), orderRemark_);
    // Filled only by show, from the row's total; collect never reads it.
    balance_ = new QLabel(notesBox);
    balance_->setObjectName(QStringLiteral("LabelSaldo"));
    notesForm->addRow(t(cap::Saldo), balance_);
    row->addWidget(notesBox, 1);

    return box;
}

// Refilling keeps the chosen case when the new list still contains it. The combo is not editable,
// so a text that no longer matches leaves the first item selected, which is "<Ingen>".
void AccountForm::fillCases()
{
    // "<Ingen>" heads the list whether or not the set stores it.
    const QStringList cases = ledger::caseNames(conn_, true);
    const QString keep = case_->currentText();
    case_->clear();
    case_->addItems(cases);
    case_->setCurrentText(keep);
}

// ClickFocus keeps each field reachable by mouse but takes it out of the Tab order; StrongFocus
// puts it back.
void AccountForm::setContactTabStops(bool on)
{
    for (QWidget* w : contactFields_)
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void AccountForm::setFurtherTabStops(bool on)
{
    for (QWidget* w : furtherFields_)
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// loading_ stays set while the widgets are filled, so statusChosen, which runs on the status
// change, does not propose a new number for a loaded row.
void AccountForm::show(const AccountRow& row)
{
    loading_ = true;
    shown_ = row;
    status_->setCurrentText(row.status);
    statusMirror_->setText(statusMirror(row.status));
    number_->setText(row.number);
    // Each registered edit gets the row's value through the field's pointer to member; columns
    // without an edit are skipped.
    for (const TextField& f : accountTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            e->setText(row.*(f.member));
    title_->setCurrentText(row.title);
    delivery_->setPlainText(row.deliveryAddress);
    // A stored terms text that is not in the list is appended so that setCurrentText can select
    // it; the appended item stays for later rows. An empty text selects the blank first item.
    if (terms_->findText(row.terms) < 0 && !row.terms.isEmpty())
        terms_->addItem(row.terms); // an older text, shown as it is stored
    terms_->setCurrentText(row.terms);
    termsMirror_->setText(termsMirror(row.terms));
    days_->setText(row.days);
    // An unknown case name is handled the same way; an empty one shows as "<Ingen>".
    if (case_->findText(row.caseName) < 0 && !row.caseName.isEmpty())
        case_->addItem(row.caseName);
    case_->setCurrentText(row.caseName.isEmpty() ? QStringLiteral("<Ingen>") : row.caseName);
    discount_->setChecked(row.discountAgreement);
    rate_->setText(row.discountRate);
    remarks_->setPlainText(row.remarks);
    orderRemark_->setPlainText(row.orderRemark);
    // Blank when the row has no total; otherwise formatted with the session's number format.
    balance_->setText(row.total ? formatAmount(*row.total, session_.numberFormat, true)
                                : QString());
    loading_ = false;
}

AccountRow AccountForm::collect() const
{
    // Starting from the shown row keeps every value the form has no widget for, such as the total.
    AccountRow row = shown_;
    row.status = status_->currentText();
    row.number = number_->text();
    for (const TextField& f : accountTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            row.*(f.member) = e->text();
    row.title = title_->currentText();
    row.deliveryAddress = delivery_->toPlainText();
    row.terms = terms_->currentText();
    row.days = days_->text();
    row.caseName = case_->currentText();
    row.discountAgreement = discount_->isChecked();
    row.discountRate = rate_->text();
    row.remarks = remarks_->toPlainText();
    row.orderRemark = orderRemark_->toPlainText();
    return row;
}

void AccountForm::setEditable(bool on)
{
    for (QLineEdit* e : std::as_const(lines_))
        e->setReadOnly(!on);
    for (QPlainTextEdit* e : {delivery_, remarks_, orderRemark_})
        e->setReadOnly(!on);
    // The number can be edited only while a new account is being inserted.
    number_->setReadOnly(!(on && editor_.state() == EditState::Insert));
    rate_->setReadOnly(!on);
    days_->setReadOnly(!on);
    // A customer is never turned into a supplier by editing.
    status_->setEnabled(on && editor_.state() == EditState::Insert);
    // Combo boxes and the check box have no read-only mode, so they are disabled instead.
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(terms_),
                       static_cast<QWidget*>(case_), static_cast<QWidget*>(discount_)})
        w->setEnabled(on);
}

void AccountForm::focus(Field field)
{
    switch (field) {
    case Field::Status:
        status_->setFocus();
        // The status field also opens its list, so a choice can be made at once.
        status_->showPopup();
        break;
    case Field::CompanyName:
        lines_.value(QStringLiteral("Firmanavn"))->setFocus();
        break;
    case Field::AccountName:
        lines_.value(QStringLiteral("Kontonavn"))->setFocus();
        break;
    case Field::Number:
        number_->setFocus();
        break;
    case Field::Days:
        days_->setFocus();
        break;
    case Field::DiscountRate:
        rate_->setFocus();
        break;
    }
}

// The mirror follows every change. A number is proposed only while inserting and not during
// show(), and an empty proposal leaves the number as it is.
void AccountForm::statusChosen()
{
    statusMirror_->setText(statusMirror(status_->currentText()));
    if (loading_ || editor_.state() != EditState::Insert)
        return;
    if (const std::optional<qint64> n = editor_.proposeNumber(status_->currentText()))
        number_->setText(QString::number(*n));
}

void AccountForm::daysLeft()
{
    // checkingDays_ keeps a second editingFinished from starting a nested check while checkDays
    // runs, for example if focus moves during the check. A refused value is cleared.
    if (checkingDays_ || editor_.state() == EditState::Browse)
        return;
    checkingDays_ = true;
    if (!editor_.checkDays(days_->text()))
        days_->clear();
    checkingDays_ = false;
}

void AccountForm::setNumber(const QString& number)
{
    number_->setText(number);
}

QString AccountForm::status() const
{
    return status_->currentText();
}

QString AccountForm::number() const
{
    return number_->text();
}

bool AccountForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the listed terms may be chosen: typing into the list points to the two terms
    // that take a free number of days.
    if (watched == terms_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        default:
            // Navigation and Tab keys pass through. A key with printable text, such as "3", is
            // swallowed by returning true, and the editor is told. Keys with no text, such as
            // function keys, pass on.
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                editor_.refuseTypedTerms();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kolbrix::reg
