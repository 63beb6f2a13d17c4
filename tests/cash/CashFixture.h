/*
 * Builds a throwaway bookkeeping set for cash-journal tests. The constructor seeds everything on
 * one connection, in this order: the chart, two ledger accounts plus the customer collective, the
 * posting-account row, the holding flags and the VAT rates. Helpers then read names and counts
 * back through that connection and build CashLine values whose amounts are parsed as Danish input.
 * journal() renders the posted rows of Bogtab as short text lines that a test can compare as one
 * list. conn is borrowed from set, so it is usable only while the fixture lives.
 */
#pragma once

#include "cash/CashLine.h"
#include "core/NumberFormat.h"
#include "core/NumberInput.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kolbrix::testing
{

// A small set for the cash journal: a chart with revenue, cost, holding and VAT accounts,
// one customer and one supplier, the posting accounts and the general VAT rates. The bank
// is the first holding account, as in the standard set.
struct CashBooks {
    static constexpr qint64 Sales = 1100;   // Moms empty: the general rate
    static constexpr qint64 Adverts = 1410; // Moms "25"
    static constexpr qint64 Meals = 1430;   // VAT-free
    static constexpr qint64 Cash = 5710;
    static constexpr qint64 Bank = 5720;
    static constexpr qint64 Giro = 5730;
    static constexpr qint64 Equity = 6110;
    static constexpr qint64 SalesVat = 6910;
    static constexpr qint64 PurchaseVat = 6920;
    static constexpr qint64 Settlement = 6940;
    // Supplier and Customer are Kartotek numbers rather than chart numbers, so nameOf finds them
    // only through its fallback lookup.
    static constexpr qint64 Supplier = 80001;
    static constexpr qint64 Customer = 100001;

    // On SQLite unless a test asks for the engine it is given.
    EngineSet set;
    // Initialised after set because it is declared after it; the fixture never deletes it.
    store::Connection* conn;

    // Every chart account goes through account() with type Drift, Typekode 0 and Bogfoert 0. The
    // two headings are inserted separately with codes 2 and 3.
    explicit CashBooks(TestEngine engine = TestEngine::SQLite)
        : set(usableEngine(engine)), conn(set.conn.get())
    {
        account(Sales, QStringLiteral("Salg"), QString(), QStringLiteral("Nej"));
        account(Adverts, QStringLiteral("Annoncer"), QStringLiteral("25"), QStringLiteral("Nej"));
        account(Meals, QStringLiteral("Repræsentation"), QStringLiteral("0"), QStringLiteral("Ja"));
        account(Cash, QStringLiteral("Kasse"), QStringLiteral("0"), QStringLiteral("Ja"));
        account(Bank, QStringLiteral("Bank"), QStringLiteral("0"), QStringLiteral("Ja"));
        account(Giro, QStringLiteral("Giro"), QStringLiteral("0"), QStringLiteral("Ja"));
        account(Equity, QStringLiteral("Egenkapital"), QStringLiteral("0"), QStringLiteral("Ja"));
        account(SalesVat, QStringLiteral("Salgsmoms"), QStringLiteral("0"), QStringLiteral("Ja"));
        account(PurchaseVat, QStringLiteral("Købsmoms"), QStringLiteral("0"), QStringLiteral("Ja"));
        account(Settlement, QStringLiteral("Momsafregning"), QStringLiteral("0"),
                QStringLiteral("Ja"));
        // Headings and sum accounts never appear in the account lists.
        exec(QStringLiteral(
            "INSERT INTO Finans (Kontonummer, Kontonavn, Type, Typekode) VALUES "
            "(5700, 'Likvider', 'TopOskr', 2), (5799, 'Likvider i alt', 'Oskr', 3)"));
        addAccountRow(*conn, 10, Supplier, QStringLiteral("Leverandør ApS"));
        addAccountRow(*conn, 11, Customer, QStringLiteral("Kunde A/S"));
        addAccountRow(*conn, 12, kolbrix::cash::kCustomerCollective, QStringLiteral("KUNDER"));
        // One row naming the three holding accounts in the order bank, giro, cash, followed by the
        // sales VAT, purchase VAT and settlement accounts. The numbers match the constants above.
        exec(QStringLiteral(
            "INSERT INTO FakFin (Konto1Nr, Konto1Navn, Konto2Nr, Konto2Navn, Konto3Nr, Konto3Navn, "
            "Fakturamomsnr, Fakturamomsnavn, KoebsmomsNr, KoebsmomsNavn, MomsafregningNr, "
            "MomsafregningNavn) VALUES (5720, 'Bank', 5730, 'Giro', 5710, 'Kasse', 6910, "
            "'Salgsmoms', 6920, 'Købsmoms', 6940, 'Momsafregning')"));
        // The holding names A1 to A3 follow the same order as Konto1 to Konto3 in FakFin.
        exec(QStringLiteral(
            "INSERT INTO Flag (A1, A2, A3, L1) VALUES ('Bank', 'Giro', 'Kasse', 1)"));
        // Both rates are 25, so a gross of 125,00 on a general-rate account splits into 100,00 net
        // and 25,00 VAT.
        exec(QStringLiteral(
            "INSERT INTO Moms (Salgsmomsprocent, Koebsmomsprocent) VALUES (25, 25)"));
    }

    void exec(const QString& sql) { store::Sql(*conn, sql).exec(); }

    // rate and vatFree are bound exactly as passed, so the caller decides both the Moms text and
    // the Momsfri flag of the account.
    void account(qint64 nr, const QString& name, const QString& rate, const QString& vatFree)
    {
        store::Sql(*conn, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, Type, "
                                         "Typekode, Moms, Momsfri, Bogfoert) VALUES (:nr, :navn, "
                                         "'Drift', 0, :moms, :fri, 0)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":navn"), name)
            .bind(QStringLiteral(":moms"), rate)
            .bind(QStringLiteral(":fri"), vatFree)
            .exec();
    }

    // The chart is tried first. Kartotek is searched by KontonummerN only when that lookup gives
    // no valid value, and QVariant::toString turns a result missing from both into an empty name.
    QString nameOf(qint64 nr)
    {
        const QVariant chart = scalar(QStringLiteral("SELECT Kontonavn FROM Finans WHERE "
                                                     "Kontonummer = :nr"),
                                      nr);
        if (chart.isValid())
            return chart.toString();
        return scalar(QStringLiteral("SELECT Kontonavn FROM Kartotek WHERE KontonummerN = :nr"), nr)
            .toString();
    }

    // Every query passed here must use the :nr placeholder, which is bound to nr.
    QVariant scalar(const QString& sql, qint64 nr)
    {
        return store::Sql(*conn, sql).bind(QStringLiteral(":nr"), nr).scalar();
    }
    qint64 count(const QString& sql) { return store::Sql(*conn, sql).scalar().toLongLong(); }
    qint64 postingRows()
    {
        // Counts rows whose Art is empty or null. journal() lists only Art = '', so a row with a
        // null Art is counted here but not listed there.
        return count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = '' OR Art IS NULL"));
    }
    qint64 cashLines() { return count(QStringLiteral("SELECT count(*) FROM Kasse")); }
    // Bogfoert is read as a bool, so the 0 written by account() reads as not posted.
    bool posted(qint64 nr)
    {
        return scalar(QStringLiteral("SELECT Bogfoert FROM Finans WHERE Kontonummer = :nr"), nr)
            .toBool();
    }

    // A complete line: amounts as typed in Danish ("125,00").
    cash::CashLine line(cash::Kind kind, qint64 to, qint64 from, const char* gross, const char* net,
                        const char* vat, const char* vatFree = "Nej")
    {
        // Every line gets the same date, voucher "7", posting number 7, text and case, so tests
        // vary only kind, accounts, amounts and the VAT-free flag. A number found in neither table
        // leaves its name empty.
        cash::CashLine l;
        l.kind = kind;
        l.date = QDate(2026, 3, 14);
        l.toNo = to;
        l.toName = nameOf(to);
        l.fromNo = from;
        l.fromName = nameOf(from);
        l.gross = amount(gross);
        l.net = amount(net);
        l.vat = amount(vat);
        l.vatFree = QString::fromUtf8(vatFree);
        l.voucher = QStringLiteral("7");
        l.postingNo = 7;
        l.text = QStringLiteral("Annonce i avisen");
        l.caseName = QStringLiteral("Projekt");
        return l;
    }
    static Amount amount(const char* danish)
    {
        // A failed read records a non-fatal gtest failure naming the input and yields a default
        // Amount, so the test goes on. For example, "125,00" reads as 125.
        const NumberReadResult r =
            normalizeTypedNumber(QString::fromUtf8(danish), NumberFormat::DK);
        EXPECT_TRUE(r.value) << danish;
        return r.value.value_or(Amount());
    }

    // The posting rows in the order written, one text each: account, amount column with its
    // text twin, the net columns, Div3 and Nr, then #Bogpostnr, P Posteringsnr and S: Sag.
    QStringList journal()
    {
        // Ordering by BogID gives the rows in the order they were written.
        store::Sql q(
            *conn,
            QStringLiteral("SELECT Kontonummer, Bdebet, BdebetA, Bkredit, BkreditA, BdebetNetto, "
                           "BkreditNetto, Div3, Nr, Bogpostnr, Posteringsnr, Sag FROM Bogtab "
                           "WHERE Art = '' ORDER BY BogID"));
        q.exec();
        QStringList rows;
        // Formats a column through a double in the Danish form, which is how the text twins are
        // expected to read.
        auto money = [](const QVariant& v) {
            return formatAmount(Amount::fromDouble(v.toDouble()), NumberFormat::DK, true);
        };
        while (q.next()) {
            QString r = q.value(0).toString();
            for (auto [col, num, twin] :
                 {std::tuple{"Bdebet", 1, 2}, std::tuple{"Bkredit", 3, 4}}) {
                if (q.value(num).isNull())
                    continue;
                // The twin must say what the number holds.
                const QString shown = q.value(twin).toString();
                r += QStringLiteral(" %1 %2").arg(QString::fromLatin1(col), shown);
                // When the twin differs from the number formatted by money, the raw number is
                // appended. If money gives "100,00" and the twin also reads "100,00", nothing is
                // added.
                if (shown != money(q.value(num)))
                    r += QStringLiteral("(number %1)").arg(q.value(num).toString());
            }
            // Net debit, net credit, Div3 and Nr are shown only when not null, with net debit and
            // net credit labelled nD and nK.
            for (auto [label, col] :
                 {std::pair{"nD", 5}, std::pair{"nK", 6}, std::pair{"Div3", 7}, std::pair{"Nr", 8}})
                if (!q.value(col).isNull())
                    r += QStringLiteral(" %1 %2").arg(QString::fromLatin1(label),
                                                      money(q.value(col)));
            // Bogpostnr is always shown; a null value prints as #0.
            r += QStringLiteral(" #%1").arg(q.value(9).toLongLong());
            if (!q.value(10).isNull())
                r += QStringLiteral(" P%1").arg(q.value(10).toLongLong());
            // The case is shown only when its text is not empty.
            if (!q.value(11).toString().isEmpty())
                r += QStringLiteral(" S:%1").arg(q.value(11).toString());
            rows << r;
        }
        return rows;
    }
};

} // namespace kolbrix::testing
