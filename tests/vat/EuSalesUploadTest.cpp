/*
 * Tests the EU sales list. One test splits a typed VAT number into a country code and a number.
 * The others build the upload text from sales, refuse lists the format cannot carry, and write the
 * file only where none exists yet. Each test makes its rows with the local sale() helper. It then
 * checks the returned text, the joined refusals or the file on disk.
 */
#include "vat/EuSalesUpload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::vat;

namespace
{

// The country stays empty unless given, so by default the VAT number's own prefix must name the
// country.
EuSale sale(const char* vat, qint64 account, const char* buyer, Amount goods, Amount services,
            const char* country = "")
{
    EuSale s;
    s.vatNumber = QString::fromUtf8(vat);
    s.account = account;
    s.buyer = QString::fromUtf8(buyer);
    s.goods = goods;
    s.services = services;
    s.country = QString::fromUtf8(country);
    return s;
}

} // namespace

TEST(EuVatNumbers, CountryFromThePrefixOrTheAccount)
{
    // Each case gives what was typed, the account's country field, and the expected code and
    // number.
    struct Case {
        const char* typed;
        const char* country;
        const char* code; // empty: refused
        const char* number;
    };
    const Case cases[] = {
        {"DE811234567", "", "DE", "811234567"},
        {"de 811 234 567", "", "DE", "811234567"},
        {"EL123456789", "", "EL", "123456789"},
        {"GR123456789", "", "EL", "123456789"}, // Greece reports as EL
        {"ATU12345678", "", "AT", "U12345678"},
        {"811234567", "de", "DE", "811234567"}, // no prefix: the account's country
        {"811234567", "Tyskland", "", ""},      // a country name is not a code
        {"811234567", "", "", ""},
        {"DK12345678", "", "", ""}, // a Danish buyer is no EU sale
        {"NO123456789", "", "", ""},
        {"US12-3456789", "", "", ""},
        {"", "DE", "", ""},
        {"DE81,1234567", "", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<EuVatNumber> v =
            splitEuVatNumber(QString::fromUtf8(c.typed), QString::fromUtf8(c.country));
        // An empty expected code marks a case that splitEuVatNumber must refuse by returning
        // nothing.
        if (!*c.code) {
            EXPECT_FALSE(v) << c.typed;
            continue;
        }
        ASSERT_TRUE(v) << c.typed;
        EXPECT_EQ(v->country, QString::fromLatin1(c.code)) << c.typed;
        EXPECT_EQ(v->number, QString::fromLatin1(c.number)) << c.typed;
    }
}

// The file as the upload takes it: the 0-record, one 2-record per foreign VAT number with
// whole kroner (two accounts of one buyer added up, a buyer netting to nothing left out),
// the 10-record with the count and totals, CR LF between records and none after the last.
TEST(EuSalesUploadFile, RecordsPerBuyerInWholeKroner)
{
    // The two Müller rows, one prefixed and one taking DE from its account, become one DE record:
    // 300,5000 plus 49 gives 350. Wien's 100,4999 becomes 100.
    const std::vector<EuSale> list = {
        sale("ATU12345678", 100010, "Wien GmbH", Amount(100, 4999), Amount(2000, 0)),
        sale("DE811234567", 100020, "Müller", Amount(300, 5000), Amount()),
        sale("811234567", 100021, "Müller (Filiale)", Amount(49, 0), Amount(), "DE"),
        sale("FR12345678901", 100030, "Paris SARL", Amount(500, 0), Amount()),
        sale("NL999999999B01", 100040, "Kreditnota BV", Amount(200, 0), Amount()),
    };
    // The credit note on a second NL account nets the NL buyer to nothing, so NL is left out and
    // three buyers remain.
    std::vector<EuSale> withCredit = list;
    withCredit.push_back(
        sale("NL999999999B01", 100041, "Kreditnota BV", -Amount(200, 0), Amount()));
    const EuSalesUpload up =
        euSalesUpload(withCredit, QStringLiteral("12345678"), {2026, 3, 31}, Language::DK);
    ASSERT_TRUE(up.refusals.isEmpty()) << up.refusals.join(u'|').toStdString();
    // With no reference given, the 2-records carry one built from the period end: 2026-03-31 gives
    // EU2603. The 10-record totals 100+350+500 = 950 goods and 2000 services.
    EXPECT_EQ(QString::fromLatin1(up.text),
              QStringLiteral("0,12345678,LISTE,,,,,,\r\n"
                             "2,EU2603,2026-03-31,12345678,AT,U12345678,100,0,2000\r\n"
                             "2,EU2603,2026-03-31,12345678,DE,811234567,350,0,0\r\n"
                             "2,EU2603,2026-03-31,12345678,FR,12345678901,500,0,0\r\n"
                             "10,3,950,0,2000,,,,"));
    EXPECT_EQ(up.buyers, 3);
    // Every record has nine fields. Splitting on '\n' leaves a '\r' on each record, which does not
    // change the count of commas.
    for (const QByteArray& record : up.text.split('\n'))
        EXPECT_EQ(record.count(','), 8) << record.toStdString();

    // A reference passed in replaces the one built from the date in every 2-record.
    const EuSalesUpload own = euSalesUpload(list, QStringLiteral("12345678"), {2026, 3, 31},
                                            Language::DK, QStringLiteral("Q1"));
    EXPECT_TRUE(own.text.contains("\r\n2,Q1,2026-03-31,"));
}

TEST(EuSalesUploadFile, RefusedWhatTheListCannotCarry)
{
    const QDate end{2026, 3, 31};
    // Joins the refusals with '|' so that one string can be compared or searched.
    const auto refusals = [&](const std::vector<EuSale>& list, const char* cvr,
                              const char* ref = "") {
        return euSalesUpload(list, QString::fromLatin1(cvr), end, Language::DK,
                             QString::fromLatin1(ref))
            .refusals.join(u'|');
    };
    const EuSale good = sale("DE811234567", 100020, "Müller", Amount(300, 0), Amount());
    EXPECT_TRUE(refusals({good}, "12345678").isEmpty());
    // An empty CVR and a seven-digit one are both refused with a reason naming CVR.
    EXPECT_TRUE(refusals({good}, "").contains(QStringLiteral("CVR")));
    EXPECT_TRUE(refusals({good}, "1234567").contains(QStringLiteral("CVR")));
    // A comma in the reference would split a field of the comma-separated records.
    EXPECT_TRUE(refusals({good}, "12345678", "A,1").contains(QStringLiteral("komma")));
    // A sale without a VAT number is refused even beside a good sale.
    EXPECT_EQ(refusals({good, sale("", 0, "", Amount(50, 0), Amount())}, "12345678"),
              QStringLiteral("Salg uden kunde: intet momsnummer."));
    // A non-EU number is refused. With no sale left, the list is refused as empty too, and the two
    // reasons come in that order.
    EXPECT_EQ(
        refusals({sale("NO123456789", 100050, "Oslo AS", Amount(10, 0), Amount())}, "12345678"),
        QStringLiteral("100050 Oslo AS: \"NO123456789\" er ikke et momsnummer fra et andet "
                       "EU-land (med landekode).|Der er intet EU-salg uden moms at "
                       "indberette i perioden."));
    EXPECT_FALSE(refusals({}, "12345678").isEmpty());
}

// A refused list writes nothing, and a file that exists is never written over.
TEST(EuSalesUploadFile, WrittenOnlyIntoANewFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eu.txt"));
    const EuSalesUpload refused =
        euSalesUpload({}, QStringLiteral("12345678"), {2026, 3, 31}, Language::DK);
    // A refused upload gets a message back and creates no file.
    EXPECT_TRUE(writeEuSalesUpload(refused, path, Language::DK));
    EXPECT_FALSE(QFile::exists(path));

    const EuSalesUpload up =
        euSalesUpload({sale("DE811234567", 100020, "Müller", Amount(300, 0), Amount())},
                      QStringLiteral("12345678"), {2026, 3, 31}, Language::DK);
    // No message means the file was written.
    EXPECT_FALSE(writeEuSalesUpload(up, path, Language::DK));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), up.text);
    f.close();

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("mine");
    f.close();
    // Over an existing file, the write returns a message and leaves the content as it was.
    const std::optional<QString> again = writeEuSalesUpload(up, path, Language::DK);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->contains(QStringLiteral("findes allerede")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}
