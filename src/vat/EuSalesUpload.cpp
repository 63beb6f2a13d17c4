/*
 * Builds the EU sales list in memory and writes it to a new file. splitEuVatNumber turns each
 * sale's VAT number into an EU country code and a bare number. euSalesUpload groups the sales by
 * that pair, rounds each buyer's sums to whole kroner and emits the 0, 2 and 10 records,
 * collecting problems as refusals instead of stopping. writeEuSalesUpload takes that result and
 * writes nothing while any refusal remains.
 */
#include "vat/EuSalesUpload.h"
#include "vat/EuSalesCaptions.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace kolbrix::vat
{

namespace
{

// The member states by the codes VAT numbers carry; Greece's is EL, not GR. Northern
// Ireland's XI numbers are for goods and are listed too.
constexpr const char* kEuCodes[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "EE", "EL", "ES",
                                    "FI", "FR", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                    "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "XI"};

// Trims and upper-cases the code; only codes in the list above come back, and an empty code gives
// nothing.
std::optional<QString> euCode(QString code)
{
    code = code.trimmed().toUpper();
    if (code == u"GR")
        code = QStringLiteral("EL");
    for (const char* c : kEuCodes)
        if (code == QLatin1String(c))
            return code;
    return std::nullopt;
}

qint64 wholeKroner(Amount a)
{
    // Half a krone goes away from zero, as the amounts of the VAT return do.
    return a.dividedBy(Amount::Scale).tenThousandths();
}

} // namespace

std::optional<EuVatNumber> splitEuVatNumber(const QString& vatNumber, const QString& accountCountry)
{
    QString n = vatNumber;
    // Spaces, dots and hyphens go first, so "de 123.456.789" becomes "DE123456789" after
    // upper-casing.
    n.remove(QRegularExpression(QStringLiteral("[\\s.\\-]")));
    n = n.toUpper();
    if (n.isEmpty())
        return std::nullopt;
    static const QRegularExpression valid(QStringLiteral("^[A-Z0-9+*]{2,12}$"));
    // Two leading letters are read as the prefix and never fall back to accountCountry, so "XX123"
    // gives nothing. A bare "DE" of exactly two characters falls through and counts as the number
    // itself.
    if (n.size() > 2 && n.at(0).isLetter() && n.at(1).isLetter()) {
        const std::optional<QString> code = euCode(n.left(2));
        if (!code || !valid.match(n.mid(2)).hasMatch())
            return std::nullopt;
        return EuVatNumber{*code, n.mid(2)};
    }
    // For example, "12345678" with account country "gr" gives {EL, 12345678}.
    const std::optional<QString> code = euCode(accountCountry);
    if (!code || !valid.match(n).hasMatch())
        return std::nullopt;
    return EuVatNumber{*code, n};
}

EuSalesUpload euSalesUpload(const std::vector<EuSale>& list, const QString& sellerCvr,
                            const QDate& periodEnd, Language lang, const QString& reference)
{
    namespace cap = caption::eusales;
    EuSalesUpload up;
    static const QRegularExpression cvr(QStringLiteral("^[0-9]{8}$"));
    // A bad CVR is refused, but the records are still built with it.
    if (!cvr.match(sellerCvr).hasMatch())
        up.refusals << tr(cap::IngenCvr, lang);
    const QString ref = reference.trimmed().isEmpty()
                            ? QStringLiteral("EU") + periodEnd.toString(QStringLiteral("yyMM"))
                            : reference.trimmed();
    if (ref.contains(u',') || ref.contains(u';') || ref.contains(u'\n') || ref.contains(u'\r'))
        up.refusals << tr(cap::ReferenceTegn, lang);

    // One record per foreign VAT number: two accounts of one buyer are added up.
    struct Buyer {
        qint64 goods = 0, triangular = 0, services = 0;
        Amount exactGoods, exactServices;
    };
    // The map orders buyers by country and then number, so the 2-records come out in that order,
    // and one number under two accounts merges.
    std::map<std::pair<QString, QString>, Buyer> buyers;
    for (const EuSale& s : list) {
        const std::optional<EuVatNumber> vat = splitEuVatNumber(s.vatNumber, s.country);
        if (!vat) {
            const QString who = s.account ? QStringLiteral("%1 %2").arg(s.account).arg(s.buyer)
                                          : tr(cap::SalgUdenKunde, lang);
            // An empty number and an unrecognised one get different refusals, and both keep the
            // sale out of the list.
            up.refusals << (s.vatNumber.trimmed().isEmpty()
                                ? tr(cap::IntetMomsnummer, lang).arg(who.trimmed())
                                : tr(cap::IkkeEuMomsnummer, lang)
                                      .arg(who.trimmed(), s.vatNumber.trimmed()));
            continue;
        }
        Buyer& b = buyers[{vat->country, vat->number}];
        b.exactGoods += s.goods;
        b.exactServices += s.services;
    }

    const QString end = periodEnd.toString(Qt::ISODate);
    QStringList records;
    records << QStringLiteral("0,%1,LISTE,,,,,,").arg(sellerCvr);
    for (auto& [key, b] : buyers) {
        // Rounded per buyer after adding up, so the list's total is the sum of its lines.
        b.goods = wholeKroner(b.exactGoods);
        b.services = wholeKroner(b.exactServices);
        // A buyer whose amounts come to nothing may not be reported.
        if (b.goods == 0 && b.triangular == 0 && b.services == 0)
            continue;
        // The nine fields are type 2, reference, period end as an ISO date, seller CVR, country,
        // number, goods, triangular trade and services. Triangular trade is always 0, because
        // nothing in the loop sets it.
        records << QStringLiteral("2,%1,%2,%3,%4,%5,%6,%7,%8")
                       .arg(ref, end, sellerCvr, key.first, key.second)
                       .arg(b.goods)
                       .arg(b.triangular)
                       .arg(b.services);
        up.lines.push_back({key.first, key.second, b.goods, b.triangular, b.services});
        ++up.buyers;
        up.goods += b.goods;
        up.triangular += b.triangular;
        up.services += b.services;
    }
    records << QStringLiteral("10,%1,%2,%3,%4,,,,")
                   .arg(up.buyers)
                   .arg(up.goods)
                   .arg(up.triangular)
                   .arg(up.services);
    // With zero buyers the list is refused, yet the 0-record and 10-record are still in the text.
    if (up.buyers == 0)
        up.refusals << tr(cap::IntetAtIndberette, lang);
    // toLatin1 turns any character outside Latin-1 into a question mark.
    up.text = records.join(QStringLiteral("\r\n")).toLatin1();
    return up;
}

std::optional<QString> writeEuSalesUpload(const EuSalesUpload& upload, const QString& path,
                                          Language lang)
{
    namespace cap = caption::eusales;
    // Refusals are checked first, so a refused list never reaches the disk.
    if (!upload.refusals.isEmpty())
        return tr(cap::ListenIkkeLavet, lang) + u'\n' + upload.refusals.join(u'\n');
    if (QFileInfo::exists(path))
        return tr(cap::FilFindes, lang).arg(path);
    QFile f(path);
    // NewOnly: a file that appeared meanwhile is not ours to write over.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFileInfo::exists(path) ? tr(cap::FilFindes, lang).arg(path)
                                       : tr(cap::FilIkkeSkrevet, lang).arg(path, f.errorString());
    // The error text is read before close and remove, which could replace it.
    if (f.write(upload.text) != upload.text.size() || !f.flush()) {
        const QString why = f.errorString();
        f.close();
        f.remove();
        return tr(cap::FilIkkeSkrevet, lang).arg(path, why);
    }
    f.close();
    return std::nullopt;
}

} // namespace kolbrix::vat
