/*
 * Builds the 15-digit payment identifier and the three giro-line fields from a document number and
 * an account number. paymentIdentifier checks and pads both inputs, then appends the digit from
 * modulus10CheckDigit; paymentLine wraps that identifier with the card type and the creditor
 * number.
 */
#include "invoicing/PaymentReference.h"

namespace kolbrix::invoicing
{

namespace
{
constexpr int kDocumentDigits = 8;
constexpr int kAccountDigits = 6;
} // namespace

int modulus10CheckDigit(const QString& digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        // Weights go by position from index 0. For "1234" the weighted values are 1, 4, 3, 8,
        // summing to 16, and the result is (10 - 6) % 10 = 4. A weighted 7 * 2 = 14 counts as 1 +
        // 4 = 5.
        int v = digits.at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
        if (v > 9)
            v = v / 10 + v % 10;
        sum += v;
    }
    return (10 - sum % 10) % 10;
}

bool fitsPaymentIdentifier(qint64 documentNumber)
{
    return documentNumber >= 1 && documentNumber <= 99'999'999;
}

std::optional<QString> paymentIdentifier(const QString& documentNumber,
                                         const QString& accountNumber)
{
    const QString number = documentNumber.trimmed();
    bool whole = !number.isEmpty();
    for (QChar c : number)
        whole = whole && c >= u'0' && c <= u'9';
    // An all-digit text too long for qint64 parses as 0 and fails the range check. Leading zeros
    // pass, so "007" is accepted.
    if (!whole || !fitsPaymentIdentifier(number.toLongLong()))
        return std::nullopt;
    QString id = QString::number(number.toLongLong()).rightJustified(kDocumentDigits, u'0');
    // The account is cut to six characters before the digit check, so anything after the sixth
    // character is never looked at.
    const QString account = accountNumber.trimmed().left(kAccountDigits);
    if (account.isEmpty())
        return std::nullopt;
    for (QChar c : account)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    id += account.rightJustified(kAccountDigits, u'0');
    // The check digit covers the 14 digits built so far and makes the 15th.
    id += QChar(u'0' + modulus10CheckDigit(id));
    return id;
}

std::optional<PaymentLine> paymentLine(const QString& documentNumber, const QString& accountNumber,
                                       const QString& creditorNumber, const QString& cardType)
{
    const std::optional<QString> id = paymentIdentifier(documentNumber, accountNumber);
    if (!id)
        return std::nullopt;
    return PaymentLine{QStringLiteral("+") + cardType + QStringLiteral("<"), *id, creditorNumber};
}

} // namespace kolbrix::invoicing
