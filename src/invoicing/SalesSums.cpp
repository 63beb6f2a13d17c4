/*
 * Adds up net and VAT over the Kartotek documents that match and formats one overview row. A row
 * counts only when both its net and VAT texts are filled. Its numeric columns give the size of
 * each amount and its text gives the sign.
 */
#include "invoicing/SalesSums.h"

#include "store/Connection.h"

namespace kolbrix::invoicing
{

namespace
{

Amount signedByText(const QVariant& number, const QString& text)
{
    const Amount a = Amount::fromDouble(number.toDouble());
    // The stored sign is dropped in favour of the text's sign. A numeric -100 with the text "100"
    // gives +100, and a numeric 100 with the text "-100" gives -100.
    const Amount magnitude = a < Amount() ? -a : a;
    return text.startsWith(u'-') ? -magnitude : magnitude;
}

} // namespace

SalesSums salesSums(store::Connection& conn, DocumentKind kind, std::optional<qint64> accountId)
{
    // The row with ID 1 and rows whose FakturaKopi is not 1 are left out. kindCondition is pasted
    // in as SQL text.
    QString sql = QStringLiteral("SELECT Nettobelb, Moms, NettoN, MomsN FROM Kartotek WHERE ID <> "
                                 "1 AND FakturaKopi = 1 AND (%1)")
                      .arg(kindCondition(kind));
    // Without an account id, documents of every account are summed.
    if (accountId)
        sql += QStringLiteral(" AND ParentID = :ParentID");
    store::Sql q(conn, sql);
    if (accountId)
        q.bind(QStringLiteral(":ParentID"), *accountId);
    q.exec();
    SalesSums sums;
    while (q.next()) {
        const QString netText = q.value(0).toString().trimmed();
        const QString vatText = q.value(1).toString().trimmed();
        if (netText.isEmpty() || vatText.isEmpty())
            continue;
        sums.net = sums.net + signedByText(q.value(2), netText);
        sums.vat = sums.vat + signedByText(q.value(3), vatText);
    }
    return sums;
}

OverviewCells overviewCells(const DocumentListEntry& e, NumberFormat fmt, const QString& yes)
{
    auto amount = [fmt](const QString& stored) {
        const std::optional<Amount> a = readNumberValue(stored, fmt);
        // A text that does not read as a number in fmt is shown exactly as stored.
        return a ? formatAmount(*a, fmt, true) : stored;
    };
    auto date = [](const QDate& d) {
        // An invalid date gives an empty cell.
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    };
    return {
        e.accountNumber,          e.numberText,        date(e.date),    amount(e.netText),
        amount(e.vatText),        amount(e.totalText), date(e.dueDate), e.posted ? yes : QString(),
        e.paid ? yes : QString(), e.infoText};
}

} // namespace kolbrix::invoicing
