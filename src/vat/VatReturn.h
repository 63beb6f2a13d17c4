#pragma once

#include "core/Amount.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::vat
{

// The one-line file of the data folder naming the account of VAT on goods bought abroad;
// without it (or with 0) that line of the VAT return is 0.
inline constexpr const char* kForeignVatFile = "udlandsmoms.inf";

struct VatAccount {
    qint64 number = 0;
    QString name;
};

// One line of the VAT return: its amount and the accounts it was read from.
struct VatReturnLine {
    Amount amount;
    std::vector<VatAccount> accounts;
};

// "Momsangivelse" of a period, read from the posting rows dated in it (both ends included).
struct VatReturn {
    VatReturnLine salesVat;    // "Salgsmoms": credit less debit of the output VAT account
    VatReturnLine purchaseVat; // "Købsmoms": debit less credit of the input VAT account
    VatReturnLine foreignVat;  // "Moms af varekøb i udlandet": credit less debit
    // "Momstilsvar": output VAT and VAT on purchases abroad less input VAT; positive is
    // due to the tax authority, negative is refunded.
    Amount due() const { return salesVat.amount + foreignVat.amount - purchaseVat.amount; }
};

// Throws StoreError.
VatReturn vatReturn(store::Connection& conn, const QString& dataFolder, const QDate& from,
                    const QDate& to);

} // namespace kolbrix::vat
