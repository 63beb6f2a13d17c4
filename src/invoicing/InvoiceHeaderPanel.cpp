/*
 * Builds the "1. Stamdata" page as one grid: caption and field pairs in columns 0 and 1 (number,
 * dates, terms, references, texts, delivery date), and in columns 3 and 4 (where the document
 * goes, phone, remark, discount check box), plus a block with the totals. showDocument fills the
 * widgets from a Document and the number text, and collect writes them back. The number is left
 * out of collect and is read through numberText instead. setEditable switches the page between
 * viewing and editing. The signals pass on the user's choices of terms, date, days and number, so
 * the owner can react; takeDaysTyped tells it whether the days were really typed.
 */
#include "invoicing/InvoiceHeaderPanel.h"

#include "invoicing/InvoiceCaptions.h"
#include "register/DueDate.h"
#include "widgets/DateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kolbrix::invoicing
{

namespace cap = caption::inv;

InvoiceHeaderPanel::InvoiceHeaderPanel(Prompter& prompter, Language language)
{
    setObjectName(QStringLiteral("TabStamdata"));
    auto* grid = new QGridLayout(this);
    // Each caption is translated into the panel's language and set as the buddy of its field, so
    // the caption's shortcut moves focus to that field.
    auto label = [&](const MessageText& text, QWidget* buddy, int row, int col) {
        auto* l = new QLabel(kolbrix::tr(text, language), this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, col);
    };
    // Gives each line edit the object name passed in, so the widget can be looked up by that name.
    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };

    // Left: the number, the dates and the terms.
    number_ = field("FakturanrEdit");
    date_ = new widgets::DateEdit(prompter, language, this);
    date_->setObjectName(QStringLiteral("DatoDateEdit"));
    terms_ = new QComboBox(this);
    terms_->setObjectName(QStringLiteral("BetalingsBet"));
    // The empty first item is index 0. showDocument falls back to it when the document's terms are
    // not among reg::termsTexts(), and collect then stores empty terms.
    terms_->addItem(QString());
    terms_->addItems(reg::termsTexts());
    days_ = field("A4Edit");
    due_ = new widgets::DateEdit(prompter, language, this);
    due_->setObjectName(QStringLiteral("ForfaldDateEdit"));
    customerRef_ = field("Kunderef");
    infoText_ = field("Infotekst");
    case_ = field("Sag");
    requisition_ = field("Rekv");
    text1_ = field("A6");
    text2_ = field("A7");
    label(cap::Nr, number_, 0, 0);
    grid->addWidget(number_, 0, 1);
    label(cap::Dato, date_, 1, 0);
    grid->addWidget(date_, 1, 1);
    label(cap::Betalingsbetingelser, terms_, 2, 0);
    grid->addWidget(terms_, 2, 1);
    label(cap::AntalDage, days_, 3, 0);
    grid->addWidget(days_, 3, 1);
    label(cap::Forfaldsdato, due_, 4, 0);
    grid->addWidget(due_, 4, 1);
    label(cap::KundeRef, customerRef_, 5, 0);
    grid->addWidget(customerRef_, 5, 1);
    label(cap::InfoTekst, infoText_, 6, 0);
    grid->addWidget(infoText_, 6, 1);
    label(cap::Sag, case_, 7, 0);
    grid->addWidget(case_, 7, 1);
    label(cap::Rekv, requisition_, 8, 0);
    grid->addWidget(requisition_, 8, 1);
    label(cap::Txt1, text1_, 9, 0);
    grid->addWidget(text1_, 9, 1);
    label(cap::Txt2, text2_, 10, 0);
    grid->addWidget(text2_, 10, 1);
    // When the goods or services were delivered, where that is another day than the
    // document's; empty is the document's date.
    delivery_ = new widgets::DateEdit(prompter, language, this);
    delivery_->setObjectName(QStringLiteral("LeveringsdatoEdit"));
    label(cap::Leveringsdato, delivery_, 11, 0);
    grid->addWidget(delivery_, 11, 1);

    // Right: where the document goes, the remark and the totals.
    invoiceName_ = field("NavnFaktura");
    address_ = field("AdresseFaktura");
    postCode_ = field("PostnummerFaktura");
    city_ = field("ByFaktura");
    country_ = field("LandFaktura");
    phone_ = field("TlfFirma");
    remark_ = new QPlainTextEdit(this);
    remark_->setObjectName(QStringLiteral("Bemrkningerfaktura"));
    remark_->setTabChangesFocus(true);
    remark_->setMaximumHeight(70);
    discountAgreement_ = new QCheckBox(kolbrix::tr(cap::Rabataftale, language), this);
    discountAgreement_->setObjectName(QStringLiteral("Rabataftale"));
    // Column 2 holds no widgets; its minimum width of 24 pixels keeps a gap between the left and
    // right halves.
    grid->setColumnMinimumWidth(2, 24);
    label(cap::Navn, invoiceName_, 0, 3);
    grid->addWidget(invoiceName_, 0, 4);
    label(cap::Adresse, address_, 1, 3);
    grid->addWidget(address_, 1, 4);
    label(cap::Postnr, postCode_, 2, 3);
    grid->addWidget(postCode_, 2, 4);
    label(cap::By, city_, 3, 3);
    grid->addWidget(city_, 3, 4);
    label(cap::Land, country_, 4, 3);
    grid->addWidget(country_, 4, 4);
    label(cap::Tlf, phone_, 5, 3);
    grid->addWidget(phone_, 5, 4);
    label(cap::InternBemaerkning, remark_, 6, 3);
    // The remark spans rows 6 and 7, which is why the discount check box goes in row 8, across
    // columns 3 and 4.
    grid->addWidget(remark_, 6, 4, 2, 1);
    grid->addWidget(discountAgreement_, 8, 3, 1, 2);

    auto* totals = new QGridLayout;
    // Each pair holds a caption and the address of the member the loop creates. net_, vat_ and
    // total_ exist only after the loop, so naming them must come after it.
    const std::pair<const MessageText*, QLabel**> figures[] = {
        {&cap::Netto, &net_}, {&cap::Moms, &vat_}, {&cap::Total, &total_}};
    int r = 0;
    for (const auto& [text, target] : figures) {
        totals->addWidget(new QLabel(kolbrix::tr(*text, language), this), r, 0);
        *target = new QLabel(this);
        (*target)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*target)->setMinimumWidth(100);
        totals->addWidget(*target, r, 1);
        ++r;
    }
    net_->setObjectName(QStringLiteral("NettoLabel1"));
    vat_->setObjectName(QStringLiteral("MomsLabel1"));
    total_->setObjectName(QStringLiteral("TotalLabel1"));
    // The totals take rows 9 and 10 of column 4, aligned right under the remark and the check box.
    grid->addLayout(totals, 9, 4, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // Row 12 lies below the last field row (11) and takes the spare height, so the fields stay
    // packed at the top.
    grid->setRowStretch(12, 1);

    // The order of Tab: down the left column, then down the right one.
    QWidget* order[] = {number_,      date_,     terms_,       days_,        due_,
                        customerRef_, infoText_, case_,        requisition_, text1_,
                        text2_,       delivery_, invoiceName_, address_,     postCode_,
                        city_,        country_,  phone_,       remark_,      discountAgreement_};
    // Chains the widgets in pairs, each to the one before it. Twenty widgets give nineteen calls,
    // and starting at index 1 keeps order[i - 1] in range.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // QComboBox::activated fires only on a choice by the user, not on the setCurrentIndex in
    // showDocument, so showing a document emits no termsChosen.
    connect(terms_, &QComboBox::activated, this, [this] { Q_EMIT termsChosen(); });
    connect(date_, &widgets::DateEdit::dateChanged, this, [this] { Q_EMIT dateChosen(); });
    // editingFinished also fires on Return or loss of focus when nothing changed. The receiver
    // uses takeDaysTyped to tell whether the days were really typed.
    connect(days_, &QLineEdit::editingFinished, this, &InvoiceHeaderPanel::daysEdited);
    // textEdited fires only for typing, not for setText in showDocument or setNumberText.
    connect(number_, &QLineEdit::textEdited, this, &InvoiceHeaderPanel::numberTyped);
}

void InvoiceHeaderPanel::showDocument(const Document& doc, const QString& numberText)
{
    number_->setText(numberText);
    date_->setDate(doc.date);
    due_->setDate(doc.dueDate);
    delivery_->setDate(doc.deliveryDate);
    // findText matches the whole text exactly and with case; for terms that are not in the list it
    // gives -1, and the empty item is shown instead.
    const int terms = terms_->findText(doc.terms);
    terms_->setCurrentIndex(terms < 0 ? 0 : terms);
    days_->setText(doc.days);
    invoiceName_->setText(doc.invoiceName);
    address_->setText(doc.invoiceAddress);
    postCode_->setText(doc.invoicePostCode);
    city_->setText(doc.invoiceCity);
    country_->setText(doc.invoiceCountry);
    phone_->setText(doc.phone);
    customerRef_->setText(doc.customerRef);
    infoText_->setText(doc.infoText);
    remark_->setPlainText(doc.internalRemark);
    case_->setText(doc.caseName);
    requisition_->setText(doc.requisition);
    text1_->setText(doc.text1);
    text2_->setText(doc.text2);
    discountAgreement_->setChecked(doc.discountAgreement);
}

// The number field is not written here; the owner takes it from numberText().
void InvoiceHeaderPanel::collect(Document& d) const
{
    d.date = date_->date();
    d.dueDate = due_->date();
    d.deliveryDate = delivery_->date();
    d.terms = terms_->currentText();
    d.days = days_->text();
    d.invoiceName = invoiceName_->text();
    d.invoiceAddress = address_->text();
    d.invoicePostCode = postCode_->text();
    d.invoiceCity = city_->text();
    d.invoiceCountry = country_->text();
    d.phone = phone_->text();
    d.customerRef = customerRef_->text();
    d.infoText = infoText_->text();
    d.internalRemark = remark_->toPlainText();
    d.caseName = case_->text();
    d.requisition = requisition_->text();
    d.text1 = text1_->text();
    d.text2 = text2_->text();
    d.discountAgreement = discountAgreement_->isChecked();
}

// A null document clears all three figures.
void InvoiceHeaderPanel::showTotals(const Document* doc)
{
    net_->setText(doc ? doc->netText : QString());
    vat_->setText(doc ? doc->vatText : QString());
    total_->setText(doc ? doc->totalText : QString());
}

// Line edits and text edits only become read-only, so their text stays selectable. The combo box
// and check box have no read-only mode and are disabled instead.
void InvoiceHeaderPanel::setEditable(bool on, bool numberUnlocked)
{
    for (QLineEdit* e : {days_, invoiceName_, address_, postCode_, city_, country_, phone_,
                         customerRef_, infoText_, case_, requisition_, text1_, text2_})
        e->setReadOnly(!on);
    // The number needs both flags. For example, on = true with numberUnlocked = false still leaves
    // it read-only.
    number_->setReadOnly(!(on && numberUnlocked));
    date_->setReadOnly(!on);
    due_->setReadOnly(!on);
    delivery_->setReadOnly(!on);
    remark_->setReadOnly(!on);
    terms_->setEnabled(on);
    discountAgreement_->setEnabled(on);
}

QString InvoiceHeaderPanel::numberText() const
{
    return number_->text();
}

void InvoiceHeaderPanel::setNumberText(const QString& text)
{
    number_->setText(text);
}

void InvoiceHeaderPanel::setDueDate(const QDate& date)
{
    due_->setDate(date);
}

// QLineEdit's modified flag is set by typing and cleared by setText, so text filled in by
// showDocument does not count. Clearing the flag here makes a second call return false until the
// user types again.
bool InvoiceHeaderPanel::takeDaysTyped()
{
    if (!days_->isModified())
        return false;
    days_->setModified(false);
    return true;
}

void InvoiceHeaderPanel::focusCustomerRef()
{
    customerRef_->setFocus();
}

void InvoiceHeaderPanel::focusInfoText()
{
    infoText_->setFocus();
}

void InvoiceHeaderPanel::focusNumber()
{
    // Selecting all means the first key typed replaces the whole number.
    number_->setFocus();
    number_->selectAll();
}

} // namespace kolbrix::invoicing
