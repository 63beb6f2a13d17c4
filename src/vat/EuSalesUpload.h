#pragma once

#include "core/Language.h"
#include "vat/VatReturn.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix::vat
{

// "EU-salg uden moms" as the tax authority's file upload takes it: a 0-record naming the
// seller, one 2-record per buyer VAT number and a closing 10-record, nine comma-separated
// fields each, CR LF after every record and nothing after the last. Amounts are whole kroner.
struct EuSalesUpload {
    struct Buyer {
        QString country, vatNumber;
        qint64 goods = 0, triangular = 0, services = 0;
    };
    std::vector<Buyer> lines; // as the 2-records have them
    QByteArray text;
    int buyers = 0;
    qint64 goods = 0, triangular = 0, services = 0; // whole kroner, as written
    // What keeps the file from being made (a buyer without a VAT number or country, no CVR
    // of the seller); the file is only good when this is empty.
    QStringList refusals;
};

// `reference` is the seller's own mark of the list (field 2 of every 2-record); empty
// takes "EU" and the period's end as yyMM.
EuSalesUpload euSalesUpload(const std::vector<EuSale>& list, const QString& sellerCvr,
                            const QDate& periodEnd, Language lang, const QString& reference = {});

// Writes the file made above into a new file at `path`; an existing file is never written
// over. Returns what went wrong, or nothing. A half-written file is removed again.
std::optional<QString> writeEuSalesUpload(const EuSalesUpload& upload, const QString& path,
                                          Language lang);

// A buyer's VAT number split into the country code the list wants (Greece is "EL") and
// the number without it; the country comes from `accountCountry` when the number has no
// prefix. Nothing when no two-letter EU code can be found.
struct EuVatNumber {
    QString country, number;
};
std::optional<EuVatNumber> splitEuVatNumber(const QString& vatNumber,
                                            const QString& accountCountry = {});

} // namespace kolbrix::vat
