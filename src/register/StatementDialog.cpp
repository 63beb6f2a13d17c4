/*
 * Shows one account's statement as a read-only six-column table in its own dialog, one row per
 * statement line in the order given. The title joins the translated caption with the account
 * number and name. Amounts use the session's number format, and the only button is Close.
 */
#include "register/StatementDialog.h"

#include "register/RegisterCaptions.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolbrix::reg
{

StatementDialog::StatementDialog(const QString& number, const QString& accountName,
                                 const std::vector<StatementLine>& lines, const Session& session,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KontoudtogDialog"));
    setWindowTitle(kolbrix::tr(caption::reg::Kontoudtog, session.language) + QStringLiteral(" - ") +
                   number + u' ' + accountName);
    auto* col = new QVBoxLayout(this);
    // The row count is fixed up front so each setItem below lands in an existing row; an empty
    // vector gives a table with headers and no rows.
    auto* table = new QTableWidget(int(lines.size()), 6, this);
    table->setObjectName(QStringLiteral("KontoudtogGrid"));
    table->setHorizontalHeaderLabels({QStringLiteral("Dato"), QStringLiteral("Bilag"),
                                      QStringLiteral("Tekst"), QStringLiteral("Ud"),
                                      QStringLiteral("Ind"), QStringLiteral("Saldo")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int r = 0; r < int(lines.size()); ++r) {
        const StatementLine& l = lines[size_t(r)];
        // The cell order must follow the header labels: date, voucher, text, debit under "Ud",
        // credit under "Ind", then the running balance. The date has a two-digit day and month and
        // a four-digit year.
        const QString cells[] = {l.date.toString(QStringLiteral("dd-MM-yyyy")),
                                 l.voucher,
                                 l.text,
                                 formatAmount(l.debit, session.numberFormat, true),
                                 formatAmount(l.credit, session.numberFormat, true),
                                 formatAmount(l.balance, session.numberFormat, true)};
        // The table takes ownership of each new item.
        for (int c = 0; c < 6; ++c)
            table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    col->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so closing with the button gives the Rejected result, the same as the
    // window's close box.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
    resize(700, 400);
}

} // namespace kolbrix::reg
