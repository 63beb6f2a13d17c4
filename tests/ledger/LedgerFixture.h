/*
 * Base fixture for ledger tests: it creates a set in a temporary folder on the chosen engine and
 * exposes its connection. It also holds a PostingWriter and a default period for 2026. Tests write
 * Finans, Bogtab and FakFin rows with SQL directly, add postings through the writer, run
 * PeriodCalculation with beregn, and then read the debit, credit and balance of an account's first
 * header row.
 */
#pragma once

#include "ledger/PeriodCalculation.h"
#include "ledger/Posting.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kolbrix::testing
{

// A set with a hand-made chart: each test adds the accounts and postings it needs and reads
// the ledger header rows after "Beregn".
class LedgerFixture : public ::testing::Test
{
protected:
    // On SQLite unless a test asks for the engine it is given.
    explicit LedgerFixture(TestEngine engine = TestEngine::SQLite)
        : set_(std::make_unique<EngineSet>(usableEngine(engine), true, dir.path())),
          conn(set_->conn.get())
    {
    }

    // dir has to be declared before set_, because members are built in declaration order and
    // set_'s initializer uses dir.path().
    QTemporaryDir dir;
    std::unique_ptr<EngineSet> set_;
    // A raw pointer into set_, so it stays valid only while set_ holds the set.
    store::Connection* conn;
    // writer is built after conn because it is declared after it, and *conn is already set when
    // writer takes it.
    ledger::PostingWriter writer{*conn, NumberFormat::DK};
    // beregn() falls back to this period when it is given no valid dates.
    const QDate from{2026, 1, 1};
    const QDate to{2026, 12, 31};

    // Kind 0 operating, 1 balance, 2 heading, 3 sum account.
    void account(qint64 nr, const QString& name, int kind, const QString& formula = {},
                 const QString& saldokode = QStringLiteral("1"))
    {
        // The Type names are indexed by kind, so kind must be 0 to 3.
        static const char* types[] = {"Drift", "Status", "TopOskr", "Oskr"};
        store::Sql(*conn, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, Type, "
                                         "Typekode, DivA1, DivA2) VALUES (:nr, :navn, :type, "
                                         ":kode, :formel, :saldo)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":navn"), name)
            .bind(QStringLiteral(":type"), QString::fromLatin1(types[kind]))
            .bind(QStringLiteral(":kode"), kind)
            .bind(QStringLiteral(":formel"), formula)
            .bind(QStringLiteral(":saldo"), saldokode)
            .exec();
        header(nr, name, kind == 2 ? "TopOskr" : "Oskr", kind == 3, formula);
    }

    void header(qint64 nr, const QString& name, const char* art = "Oskr", bool hoved = false,
                const QString& formula = {})
    {
        // Header rows always have a non-empty Art, which keeps them apart from posting rows, whose
        // Art is ''.
        store::Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art, "
                                         "Hovedoverskrift, DivA1) VALUES (:nr, :navn, :art, "
                                         ":hoved, :formel)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":navn"), name)
            .bind(QStringLiteral(":art"), QString::fromLatin1(art))
            .bind(QStringLiteral(":hoved"), hoved ? 1 : 0)
            .bind(QStringLiteral(":formel"), formula)
            .exec();
    }

    // The five accounts whose balance is debit minus credit.
    void debitAccounts(qint64 k1, qint64 k2, qint64 k3, qint64 salesVat, qint64 purchaseVat)
    {
        // Each call adds one more FakFin row.
        store::Sql(*conn, QStringLiteral("INSERT INTO FakFin (Konto1Nr, Konto2Nr, Konto3Nr, "
                                         "Fakturamomsnr, KoebsmomsNr) VALUES (:a, :b, :c, :d, :e)"))
            .bind(QStringLiteral(":a"), k1)
            .bind(QStringLiteral(":b"), k2)
            .bind(QStringLiteral(":c"), k3)
            .bind(QStringLiteral(":d"), salesVat)
            .bind(QStringLiteral(":e"), purchaseVat)
            .exec();
    }

    // A posting row for each side that is not zero.
    void post(qint64 nr, double debit, double credit, QDate date = {2026, 6, 1})
    {
        // The debit and the credit are written as separate rows. A side equal to exactly 0 is
        // skipped, so post(1100, 0, 250) writes one credit row.
        for (auto [side, value] :
             {std::pair{ledger::Side::Debit, debit}, std::pair{ledger::Side::Credit, credit}}) {
            if (value == 0)
                continue;
            ledger::PostingRow row;
            row.account = nr;
            row.accountName = QStringLiteral("Konto %1").arg(nr);
            row.date = date;
            row.side = side;
            row.amount = Amount::fromDouble(value);
            row.voucher = QStringLiteral("Bil.1");
            writer.write(row);
        }
    }

    // An invalid (default) date means the fixture's period bound: from for a, to for b.
    void beregn(QDate a = {}, QDate b = {})
    {
        ledger::PeriodCalculation(*conn, NumberFormat::DK)
            .run(a.isValid() ? a : from, b.isValid() ? b : to);
    }

    struct Figures {
        double d, k, s;
        QString dText, kText, sText;
    };
    // Only the first header row by BogID is read. With no header row, the failure is recorded and
    // a value-initialized Figures is returned, with zero amounts and empty texts.
    Figures figures(qint64 nr)
    {
        store::Sql q(*conn, QStringLiteral("SELECT Bdebet, Bkredit, Bsaldo, BdebetA, BkreditA, "
                                           "BsaldoA FROM Bogtab WHERE Kontonummer = :nr AND Art "
                                           "<> '' ORDER BY BogID"));
        q.bind(QStringLiteral(":nr"), nr).exec();
        if (!q.next()) {
            ADD_FAILURE() << "no header row for " << nr;
            return {};
        }
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    }
    void expectFigures(qint64 nr, double d, double k, double s)
    {
        const Figures f = figures(nr);
        // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, not an exact
        // match.
        EXPECT_DOUBLE_EQ(f.d, d) << "debit of " << nr;
        EXPECT_DOUBLE_EQ(f.k, k) << "credit of " << nr;
        EXPECT_DOUBLE_EQ(f.s, s) << "balance of " << nr;
    }
};

} // namespace kolbrix::testing
