#pragma once

#include "core/Amount.h"
#include "store/StandardSetContent.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::vat
{

// The one-line files of the data folder naming the accounts of the VAT owed on goods and on
// services bought in other EU countries; without one (or with 0) its line of the VAT return
// is 0 and such purchases cannot be posted.
inline constexpr const char* kForeignVatFile = store::kGoodsAbroadVatFile;
inline constexpr const char* kForeignServicesVatFile = store::kServicesAbroadVatFile;

struct VatAccount {
    qint64 number = 0;
    QString name;
};

// The accounts the reverse charge is posted to, as the data folder names them; a number 0
// when none is chosen. The names are those of the chart (empty for a number not in it).
struct AbroadVatAccounts {
    VatAccount goods;
    VatAccount services;
};
AbroadVatAccounts abroadVatAccounts(store::Connection& conn, const QString& dataFolder);

// One line of the VAT return: its amount and the accounts it was read from.
struct VatReturnLine {
    Amount amount;
    std::vector<VatAccount> accounts;
};

// "Momsangivelse" of a period, read from the posting rows dated in it (both ends included);
// opening rows never count. The VAT lines are read off the VAT accounts, the boxes (rubrikker)
// off every account with the VAT code of the box, as the form wants them: positive.
struct VatReturn {
    VatReturnLine salesVat;             // "Salgsmoms": credit less debit of the output VAT account
    VatReturnLine foreignVat;           // "Moms af varekøb i udlandet": credit less debit
    VatReturnLine foreignServicesVat;   // "Moms af ydelseskøb i udlandet": credit less debit
    VatReturnLine purchaseVat;          // "Købsmoms": debit less credit of the input VAT account
    VatReturnLine euGoodsPurchases;     // "Rubrik A varer": debit less credit, net
    VatReturnLine euServicesPurchases;  // "Rubrik A ydelser"
    VatReturnLine euGoodsSales;         // "Rubrik B varer (EU-salg uden moms)": credit less debit
    VatReturnLine euGoodsSalesUnlisted; // "Rubrik B varer (ikke EU-salg uden moms)"
    VatReturnLine euServicesSales;      // "Rubrik B ydelser"
    VatReturnLine otherVatFreeSales;    // "Rubrik C": export and other supplies without VAT
    // "Momstilsvar": output VAT and VAT on purchases abroad less input VAT; positive is
    // due to the tax authority, negative is refunded.
    Amount due() const
    {
        return salesVat.amount + foreignVat.amount + foreignServicesVat.amount - purchaseVat.amount;
    }
};

// The fields of the return in the order of the form, with their names as the form spells
// them. `line` is null for "Momstilsvar", which is computed.
struct VatReturnField {
    const char* name;
    const VatReturnLine* line;
    Amount amount;
};
std::vector<VatReturnField> vatReturnFields(const VatReturn& r);

// One buyer of "EU-salg uden moms": the goods and services sold to it without VAT in the
// period (accounts with the VAT codes of Rubrik B varer (EU-salg) and Rubrik B ydelser, less
// credit notes), found through the customer row of each voucher. Sales without a customer
// of the register (cash sales) come as one line with account 0 and no VAT number, so that
// the list always adds up to the boxes.
struct EuSale {
    QString vatNumber; // "Se-nummer" of the customer
    qint64 account = 0;
    QString buyer;
    QString country; // the customer's main address country, as typed
    Amount goods, services;
};
// By VAT number, then account.
std::vector<EuSale> euSalesList(store::Connection& conn, const QDate& from, const QDate& to);

// Throws StoreError.
VatReturn vatReturn(store::Connection& conn, const QString& dataFolder, const QDate& from,
                    const QDate& to);

} // namespace kolbrix::vat
