/*
 * Builds the overview page and turns what the user does on it into signals, which the owner
 * answers by calling showList, selectRow, showSums and refresh. The owner reads paymentDate when
 * it registers a payment or a paid mark. The top row holds the sort buttons, a checkable
 * all-documents switch, the payment date and the paid, unpaid and pay buttons. Below it sit a
 * read-only grid that selects one row at a time and a block of sales and VAT sums. showList and
 * selectRow block the grid's signals, so a selection made from code does not come back as a
 * signal.
 */
#include "invoicing/InvoiceListPanel.h"

#include "invoicing/InvoiceCaptions.h"
#include "widgets/DateEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolbrix::invoicing
{

namespace cap = caption::inv;

InvoiceListPanel::InvoiceListPanel(Prompter& prompter, Language language) : language_(language)
{
    auto t = [language](const MessageText& text) { return kolbrix::tr(text, language); };
    setObjectName(QStringLiteral("TabOversigt"));
    auto* col = new QVBoxLayout(this);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(t(cap::Sorter), this));
    // Each entry is the header index whose caption the button takes, the order the button asks for
    // and its object name; index 6 reuses that column's header, so each button carries the caption
    // of a grid column.
    const std::tuple<int, DocumentOrder, const char*> sorts[] = {
        {0, DocumentOrder::AccountNumber, "SortKundenrSB"},
        {1, DocumentOrder::Number, "SortFaktnrSB"},
        {2, DocumentOrder::Date, "SortDatoSB"},
        {6, DocumentOrder::DueDate, "SortForfaldSB"}};
    for (const auto& [captionIndex, order, name] : sorts) {
        auto* b = new QPushButton(t(cap::ListColumns[size_t(captionIndex)]), this);
        b->setObjectName(QString::fromLatin1(name));
        // A structured binding cannot be captured by a lambda before C++20, so the order is copied
        // in through an init-capture; each button emits the order it was built with.
        connect(b, &QPushButton::clicked, this, [this, o = order] { Q_EMIT orderChosen(o); });
        sortRow->addWidget(b);
    }
    sortRow->addStretch(1);
    allDocuments_ = new QPushButton(t(cap::AlleFakturaer), this);
    allDocuments_->setObjectName(QStringLiteral("AlleFakSB"));
    // Checkable, so it holds its on or off state and reports it through toggled, which is
    // connected at the end of the constructor; the paid, unpaid and pay buttons are plain clicks.
    allDocuments_->setCheckable(true);
    paid_ = new QPushButton(t(cap::BetaltOK), this);
    paid_->setObjectName(QStringLiteral("BetaltOKSB"));
    unpaid_ = new QPushButton(t(cap::BetaltNOK), this);
    unpaid_->setObjectName(QStringLiteral("BetaltNOKSB"));
    payCash_ = new QPushButton(t(cap::BetaltKasserapport), this);
    payCash_->setObjectName(QStringLiteral("BetaltKasserapportSB"));
    sortRow->addWidget(allDocuments_);
    // The date a payment or paid mark is registered on; today unless the user picks another.
    auto* payDateLabel = new QLabel(t(cap::Betalingsdato), this);
    payDate_ = new widgets::DateEdit(prompter, language, this);
    payDate_->setObjectName(QStringLiteral("BetalingsdatoEdit"));
    payDate_->setDate(QDate::currentDate());
    payDateLabel->setBuddy(payDate_);
    sortRow->addWidget(payDateLabel);
    sortRow->addWidget(payDate_);
    sortRow->addWidget(paid_);
    sortRow->addWidget(unpaid_);
    sortRow->addWidget(payCash_);
    col->addLayout(sortRow);

    listGrid_ = new QTableWidget(0, int(cap::ListColumns.size()), this);
    listGrid_->setObjectName(QStringLiteral("DBGrid1"));
    QStringList headers;
    for (const MessageText& c : cap::ListColumns)
        headers << t(c);
    listGrid_->setHorizontalHeaderLabels(headers);
    // The grid is read-only and picks whole rows, one at a time, so a click names a single
    // document by its row.
    listGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    listGrid_->verticalHeader()->hide();
    listGrid_->verticalHeader()->setDefaultSectionSize(22);
    listGrid_->horizontalHeader()->setStretchLastSection(true);
    col->addWidget(listGrid_, 1);

    auto* sums = new QGridLayout;
    thisCustomer_ = new QLabel(t(cap::DenneKunde), this);
    thisCustomer_->setObjectName(QStringLiteral("DenneKundeLabel"));
    thisCustomerKr_ = new QLabel(t(cap::Kr), this);
    thisCustomerKr_->setObjectName(QStringLiteral("DenneKundeKr"));
    // Each figure label is right-aligned with a minimum width of 110 pixels, so the columns of
    // figures line up and keep their width while still empty.
    auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    salesThis_ = value("SalgDenneKunde");
    vatThis_ = value("SalgsmomsDenneKunde");
    salesAll_ = value("SalgAlleKunder");
    vatAll_ = value("SalgsmomsAlleKunder");
    // Row 0 heads two column pairs, this customer in columns 1 and 2 and all customers in columns
    // 3 and 4; rows 1 and 2 carry the sales and VAT figures under them, and the stretch on column
    // 5 keeps the block to the left.
    sums->addWidget(thisCustomer_, 0, 1);
    sums->addWidget(thisCustomerKr_, 0, 2);
    sums->addWidget(new QLabel(t(cap::AlleKunder), this), 0, 3);
    sums->addWidget(new QLabel(t(cap::Kr), this), 0, 4);
    sums->addWidget(new QLabel(t(cap::Salg), this), 1, 0);
    sums->addWidget(salesThis_, 1, 2);
    sums->addWidget(salesAll_, 1, 4);
    sums->addWidget(new QLabel(t(cap::Salgsmoms), this), 2, 0);
    sums->addWidget(vatThis_, 2, 2);
    sums->addWidget(vatAll_, 2, 4);
    sums->setColumnStretch(5, 1);
    col->addLayout(sums);
    auto* note = new QLabel(t(cap::OversigtNote), this);
    note->setWordWrap(true);
    col->addWidget(note);

    // The row index is the grid's own, in the order showList last wrote the list, so the owner
    // maps it back to that list's entry.
    connect(listGrid_, &QTableWidget::cellClicked, this,
            [this](int row, int) { Q_EMIT rowChosen(row); });
    connect(listGrid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { Q_EMIT rowOpened(row); });
    connect(allDocuments_, &QPushButton::toggled, this, &InvoiceListPanel::allDocumentsToggled);
    connect(paid_, &QPushButton::clicked, this, [this] { Q_EMIT paidChosen(true); });
    connect(unpaid_, &QPushButton::clicked, this, [this] { Q_EMIT paidChosen(false); });
    connect(payCash_, &QPushButton::clicked, this, &InvoiceListPanel::payClicked);
}

// Rebuilds the grid from the list: setRowCount drops or adds rows, and every cell gets a new item
// tinted by the entry's payment status. With signals blocked, neither the rebuild nor the
// selection of selected reaches the owner; a negative selected selects no row.
void InvoiceListPanel::showList(const std::vector<DocumentListEntry>& list, int selected,
                                NumberFormat fmt)
{
    const QSignalBlocker quiet(listGrid_);
    listGrid_->setRowCount(int(list.size()));
    const QString yes = kolbrix::tr(cap::Ja, language_);
    for (int r = 0; r < int(list.size()); ++r) {
        const DocumentListEntry& e = list[size_t(r)];
        const OverviewCells cells = overviewCells(e, fmt, yes);
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[size_t(c)]);
            if (c >= 3 && c <= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Where the document stands for its payment shows in the whole row.
            if (e.status() == PaymentStatus::Paid)
                item->setBackground(QColor(0xdf, 0xf0, 0xd8));
            else if (e.status() == PaymentStatus::Posted)
                item->setBackground(QColor(0xfc, 0xf3, 0xcf));
            listGrid_->setItem(r, c, item);
        }
    }
    if (selected >= 0)
        listGrid_->selectRow(selected);
}

void InvoiceListPanel::selectRow(int row)
{
    const QSignalBlocker quiet(listGrid_);
    if (row >= 0)
        listGrid_->selectRow(row);
    else
        listGrid_->clearSelection();
}

// The all-customers figures always show; the this-customer heading, its currency label and its two
// figures hide when allAccounts is set. The hidden labels still get their text.
void InvoiceListPanel::showSums(const SalesSums& shown, const SalesSums& all, bool allAccounts,
                                NumberFormat fmt)
{
    salesThis_->setText(formatAmount(shown.net, fmt, true));
    vatThis_->setText(formatAmount(shown.vat, fmt, true));
    salesAll_->setText(formatAmount(all.net, fmt, true));
    vatAll_->setText(formatAmount(all.vat, fmt, true));
    for (QWidget* w : {static_cast<QWidget*>(thisCustomer_), static_cast<QWidget*>(thisCustomerKr_),
                       static_cast<QWidget*>(salesThis_), static_cast<QWidget*>(vatThis_)})
        w->setVisible(!allAccounts);
}

// Pay follows canPay, the paid marks need a document, and the all-documents switch works only
// while browsing with an account; the owner decides each flag.
void InvoiceListPanel::refresh(bool browsing, bool hasAccount, bool hasDocument, bool canPay)
{
    payCash_->setEnabled(canPay);
    paid_->setEnabled(hasDocument);
    unpaid_->setEnabled(hasDocument);
    allDocuments_->setEnabled(browsing && hasAccount);
}

QDate InvoiceListPanel::paymentDate() const
{
    return payDate_->date();
}

} // namespace kolbrix::invoicing
