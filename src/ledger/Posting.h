#pragma once

#include "core/Amount.h"
#include "core/NumberFormat.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace kolbrix::store
{
class Connection;
class Sql;
} // namespace kolbrix::store

namespace kolbrix::ledger
{

// "Ud" (out, debit) or "Ind" (in, credit): the column a posting's amount is written in.
enum class Side { Debit, Credit };

// One posting row of the journal, as cash posting, invoice posting, the VAT settlement
// and opening amounts write it.
struct PostingRow {
    qint64 account = 0;
    QString accountName; // bare; the row carries it after nine blanks
    QDate date;
    std::optional<QTime> time;       // invoice posting only
    std::optional<qint64> postingNo; // Posteringsnr of the source document
    Side side = Side::Debit;
    Amount amount;
    std::optional<Amount> netDebit;      // BdebetNetto: the net part in the debit column
    std::optional<Amount> netCredit;     // BkreditNetto: the net part in the credit column
    std::optional<Amount> netOfLineTo;   // Div3: the line's net amount on its to-account row
    std::optional<Amount> netOfLineFrom; // Nr: the line's net amount on its from-account row
    QString text;                        // Infotekst
    QString voucher;                     // Infonr: "Bil." + number, "Fak." + number, ...
    QString caseName;                    // Sag
    std::optional<qint64> runNumber;     // Bogpostnr; drawn from the counter when not given
    bool opening = false;                // a balance carried from the year before
};

// Nine blanks before the name: the indentation of posting rows under their header.
QString postingName(const QString& accountName);

// Writes posting rows; the one place where amounts enter the journal. Each row gets the
// text twins of its amount in the given number format, the account's formula, and who
// registered it when. A row dated in the closed period is refused (StoreError), and with it
// the caller's whole transaction. The writer keeps its statements prepared for its life, so
// it must not outlive the connection.
class PostingWriter
{
public:
    PostingWriter(store::Connection& conn, NumberFormat format);
    ~PostingWriter();

    // Writes the row (drawing its Bogpostnr unless given) and returns its BogID. Runs in
    // the caller's transaction when there is one.
    qint64 write(const PostingRow& row);
    // Writes many rows as write() makes them, in one transaction (the caller's when there is
    // one), with the lock read once and the run numbers not given drawn as one block; for a
    // voucher's rows and for imports of whole journals. Returns the rows' BogIDs in order.
    std::vector<qint64> writeAll(const std::vector<PostingRow>& rows);

    // Marks the chart account as posted to (Bogfoert); register accounts have no flag here.
    // An account marked already is left as it is, so its page is not written again.
    void markPosted(qint64 account);

private:
    static QString insertText(Side side);
    void bindRow(QSqlQuery& q, const PostingRow& row, qint64 run, const QVariant& formula) const;
    store::Sql& statement(std::unique_ptr<store::Sql>& slot, const QString& text);
    QVariant formulaOf(qint64 account);
    // Inside the write's transaction: the audit columns made where missing, who and when,
    // and the lock date ("Bogført til og med") as it stands now.
    std::optional<QDate> prepareWrite();

    store::Connection& conn_;
    NumberFormat format_;
    QString user_;              // who registers the rows
    QString stamp_;             // when: one time for the rows of one call
    bool auditColumns_ = false; // the audit columns were seen in the journal
    bool lockColumn_ = false;   // the lock's column was seen
    // Prepared on first use and kept.
    std::unique_ptr<store::Sql> chartRow_, debit_, credit_, mark_;
};

} // namespace kolbrix::ledger
