#include "invoicing/Numbering.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"

#include <stdexcept>

namespace kolbrix::invoicing
{

using store::Sql;

namespace
{

// The other kinds follow the sales invoice in the order of the store's counter files.
const store::DocumentCounterFile* counterFileOf(DocumentKind kind)
{
    if (kind == DocumentKind::SalesInvoice)
        return nullptr;
    return &store::kDocumentCounterFiles[int(kind) - int(DocumentKind::Offer)];
}

} // namespace

QString counterFileName(DocumentKind kind)
{
    const store::DocumentCounterFile* f = counterFileOf(kind);
    return f ? QString::fromLatin1(f->file) : QString();
}

QString kindCondition(DocumentKind kind)
{
    const store::DocumentCounterFile* f = counterFileOf(kind);
    return QString::fromLatin1(f ? f->rows : store::kSalesInvoiceRows);
}

std::optional<qint64> documentWithNumber(store::Connection& conn, DocumentKind kind, qint64 number)
{
    const QVariant id = Sql(conn, QStringLiteral("SELECT ID FROM Kartotek WHERE N3 = :N AND ID "
                                                 "<> 1 AND FakturaKopi = 1 AND ") +
                                      kindCondition(kind) + QStringLiteral(" ORDER BY ID LIMIT 1"))
                            .bind(QStringLiteral(":N"), number)
                            .scalar();
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

bool isSalesKind(DocumentKind kind)
{
    return kind != DocumentKind::PurchaseInvoice && kind != DocumentKind::PurchaseCreditNote;
}

Numbering::Numbering(store::Connection& conn, QString dataFolder)
    : conn_(conn), dataFolder_(std::move(dataFolder))
{
}

QString Numbering::counterFile(DocumentKind kind) const
{
    return store::Paths::child(dataFolder_, counterFileName(kind));
}

bool Numbering::inUse(DocumentKind kind, qint64 number) const
{
    return Sql(conn_, QStringLiteral("SELECT N3 FROM Kartotek WHERE N3 = :Nytnummer AND ") +
                          kindCondition(kind) + QStringLiteral(" LIMIT 1"))
        .bind(QStringLiteral(":Nytnummer"), number)
        .scalar()
        .isValid();
}

NumberDraw Numbering::nearestFree(DocumentKind kind, qint64 start) const
{
    NumberDraw d{start, false, false};
    for (int tried = 1; inUse(kind, d.number); ++tried) {
        d.skipped = true;
        if (tried == kMaxCandidates) {
            d.exhausted = true;
            break;
        }
        ++d.number;
    }
    return d;
}

qint64 Numbering::fileStart(DocumentKind kind) const
{
    bool ok = false;
    const qint64 n = store::settings::readLine(counterFile(kind)).trimmed().toLongLong(&ok);
    return ok && n >= 1 ? n : 1;
}

qint64 Numbering::counterStart(DocumentKind kind) const
{
    if (kind == DocumentKind::SalesInvoice)
        return store::Counters(conn_).proposeInvoiceNumber();
    return fileStart(kind);
}

NumberDraw Numbering::propose(DocumentKind kind, Prompter& prompter, Language lang) const
{
    const NumberDraw d = nearestFree(kind, counterStart(kind));
    tellDraw(d, prompter, lang);
    return d;
}

std::optional<Numbering::Drawn> Numbering::drawForSave(DocumentKind kind, qint64 documentNumber)
{
    if (conn_.depth() == 0)
        throw std::logic_error("a document number is drawn inside the save's transaction");
    // The write lock is held from here to the caller's commit: whatever another workstation
    // saved before is visible to the query, and nothing can be saved in between.
    store::Counters counters(conn_);
    const qint64 start =
        kind == DocumentKind::SalesInvoice ? counters.proposeInvoiceNumber() : documentNumber;
    const NumberDraw d = nearestFree(kind, start);
    if (d.exhausted)
        return std::nullopt;
    if (kind == DocumentKind::SalesInvoice)
        counters.settleInvoiceNumber(d.number);
    return Drawn{kind, d.number, d.skipped};
}

bool Numbering::settle(const Drawn& drawn)
{
    if (drawn.kind == DocumentKind::SalesInvoice)
        return true;
    return store::settings::writeLine(counterFile(drawn.kind), QString::number(drawn.number + 1));
}

std::optional<Numbering::Drawn> Numbering::saveNew(DocumentKind kind, qint64 documentNumber,
                                                   const std::function<void(qint64)>& insertRow)
{
    // Inside a caller's transaction (an import that writes the supplier and the voucher file
    // with the document) only that caller's commit is final: the caller settles the file.
    const bool outermost = conn_.depth() == 0;
    std::optional<Drawn> drawn;
    {
        store::Transaction tx(conn_);
        drawn = drawForSave(kind, documentNumber);
        if (!drawn)
            return std::nullopt;
        insertRow(drawn->number);
        tx.commit();
    }
    // The file follows the commit: a save that fails leaves it where it was, so the next
    // save gets the same number; a file left behind by a crash here is healed by the draw,
    // which skips the stored number.
    if (outermost)
        settle(*drawn);
    return drawn;
}

std::optional<NumberDraw> Numbering::startSeries(DocumentKind kind, const QString& typed,
                                                 Prompter& prompter, Language lang)
{
    bool ok = false;
    const qint64 first = typed.trimmed().toLongLong(&ok);
    if (!ok || first < 1) {
        prompter.warning(QString(), tr(msg::WrongEncoding, lang));
        return std::nullopt;
    }
    NumberDraw d;
    {
        store::Transaction tx(conn_);
        d = nearestFree(kind, first);
        if (!d.exhausted && kind == DocumentKind::SalesInvoice)
            store::Counters(conn_).startInvoiceSeries(d.number);
        tx.commit();
    }
    tellDraw(d, prompter, lang);
    if (d.exhausted)
        return d; // the user must choose another number; the series stays as it was
    if (kind != DocumentKind::SalesInvoice &&
        !store::settings::writeLine(counterFile(kind), QString::number(d.number + 1))) {
        prompter.error(QString(), tr(msg::CounterFileNotWritten, lang).arg(counterFile(kind)));
        return std::nullopt;
    }
    return d;
}

void tellDraw(const NumberDraw& draw, Prompter& prompter, Language lang)
{
    if (draw.skipped)
        prompter.information(QString(), tr(msg::DocumentNumberInUse, lang));
    if (draw.exhausted)
        prompter.information(QString(), tr(msg::DocumentNumberThousandInUse, lang));
}

} // namespace kolbrix::invoicing
