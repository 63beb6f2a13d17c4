#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kolbrix::invoicing
{

// The payment identifier of the giro line (FIK, card type 71): 15 digits the bank reads back
// with the payment, so it can be matched to the invoice.
//
// Positions 1-8: the document number right-aligned and filled with "0" on the left ("123"
// gives 00000123), so invoices 1, 10 and 100 never share an identifier.
// Positions 9-14: the first six characters of the account number; a shorter one is padded
// with "0" on the left ("80001" gives 080001), so the bank always gets 15 digits.
// Position 15: the modulus-10 check digit of the 14 digits: weight them from the left
// 1, 2, 1, 2, ..., 2; a weighted value above 9 counts as the sum of its two digits; the check
// digit is 10 minus the last digit of the total, or 0 when the total ends in 0.
//
// Nothing when the document number is not a whole number from 1 to 99999999, or the account
// number is empty or its first six characters are not all digits.
std::optional<QString> paymentIdentifier(const QString& documentNumber,
                                         const QString& accountNumber);

// Whether a document number has room in the identifier (1 to 99999999).
bool fitsPaymentIdentifier(qint64 documentNumber);

// The check digit of a string of digits by the rule above.
int modulus10CheckDigit(const QString& digits);

// The three fields of the giro line stored in the document row: `A1`, `A2`, `A3`.
struct PaymentLine {
    QString cardType;   // "+71<"
    QString identifier; // the 15 digits
    QString creditor;   // the creditor number of the print settings
};
std::optional<PaymentLine> paymentLine(const QString& documentNumber, const QString& accountNumber,
                                       const QString& creditorNumber,
                                       const QString& cardType = QStringLiteral("71"));

} // namespace kolbrix::invoicing
