/*
 * Reads and writes the general VAT rates kept in the Moms table, and converts them between stored
 * amounts and field text. readRates and rateRow both take the row with the lowest Id, so reading
 * and saving see the same row. VatRateEditor moves from Inactive to Browse on open, and to Edit
 * after a successful write probe. It goes back to Browse after a save or a confirmed cancel. Each
 * action returns where the focus should go, and the texts the editor keeps are what the dialog
 * shows.
 */
#include "vat/VatRates.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "vat/VatCaptions.h"

namespace kolbrix::vat
{

using store::Connection;
using store::Sql;
using store::Transaction;

namespace
{

std::optional<Amount> storedRate(const QVariant& v)
{
    // A null column gives no rate rather than 0, so an unset rate shows as an empty field.
    if (v.isNull())
        return std::nullopt;
    return Amount::fromDouble(v.toDouble());
}

// The id of the row in force, if there is one.
std::optional<qint64> rateRow(Connection& conn)
{
    const QVariant id = Sql(conn, QStringLiteral("SELECT MIN(Id) FROM Moms")).scalar();
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

} // namespace

std::optional<GeneralRates> readRates(Connection& conn)
{
    Sql q(conn, QStringLiteral("SELECT Salgsmomsprocent, Koebsmomsprocent, GemmedatoD, GemmetidT "
                               "FROM Moms ORDER BY Id"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    GeneralRates r;
    r.sales = storedRate(q.value(0));
    r.purchase = storedRate(q.value(1));
    // The date is read as ISO text and the time as HH:mm:ss, as save writes them. An unreadable
    // date gives an invalid QDate, and savedLine turns that into an empty panel.
    r.savedOn = QDate::fromString(q.value(2).toString(), Qt::ISODate);
    r.savedAt = QTime::fromString(q.value(3).toString(), QStringLiteral("HH:mm:ss"));
    return r;
}

QString rateText(Amount percent, NumberFormat fmt)
{
    const qint64 v = percent.tenThousandths();
    // Works on the magnitude and puts the sign in front. Take 12.05 percent held as 120500
    // ten-thousandths: whole is 12 and frac is 500. Padding to "0500" keeps the leading zero, and
    // chopping the trailing zeros leaves "05", giving "12,05" with a comma format. A whole rate
    // such as 25 gets no separator.
    const qint64 whole = (v < 0 ? -v : v) / Amount::Scale;
    qint64 frac = (v < 0 ? -v : v) % Amount::Scale;
    QString text = (v < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (frac) {
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += decimalSeparator(fmt) + digits;
    }
    return text;
}

std::optional<Amount> readRate(const QString& typed, NumberFormat fmt)
{
    QString s = typed.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // Outside the US format a full stop becomes the format's decimal separator, so "12.5" is read
    // like "12,5". Everything else is left to parseAmount.
    if (fmt != NumberFormat::US)
        s.replace(u'.', decimalSeparator(fmt));
    return parseAmount(s, fmt);
}

QString salesRateText(Connection& conn, NumberFormat fmt)
{
    const std::optional<GeneralRates> r = readRates(conn);
    if (!r || !r->sales)
        return QString();
    return rateText(*r->sales, fmt);
}

VatRateEditor::VatRateEditor(Connection& conn, Prompter& prompter, Language lang, NumberFormat fmt,
                             const QLocale& locale)
    : conn_(conn), prompter_(prompter), lang_(lang), fmt_(fmt), locale_(locale)
{
}

QString VatRateEditor::t(const MessageText& text) const
{
    return tr(text, lang_);
}

QString VatRateEditor::savedLine(const QDate& d, const QTime& time, Language lang) const
{
    // Without a valid save date there is nothing to report, so panel 1 stays empty.
    if (!d.isValid())
        return QString();
    return tr(caption::MomsSavedAt, lang)
        .arg(locale_.toString(d, QLocale::ShortFormat),
             locale_.toString(time, QLocale::ShortFormat));
}

void VatRateEditor::load()
{
    const std::optional<GeneralRates> r = readRates(conn_);
    sales_ = r && r->sales ? rateText(*r->sales, fmt_) : QString();
    purchase_ = r && r->purchase ? rateText(*r->purchase, fmt_) : QString();
}

void VatRateEditor::open()
{
    load();
    state_ = State::Browse;
    const std::optional<GeneralRates> r = readRates(conn_);
    // On opening the line is Danish whatever the language.
    saved_ = r ? savedLine(r->savedOn, r->savedAt, Language::DK) : QString();
}

QString VatRateEditor::statusState() const
{
    return state_ == State::Edit ? t(caption::MomsStatusEdit) : QString();
}

VatRateEditor::ButtonStates VatRateEditor::buttons() const
{
    switch (state_) {
    case State::Browse:
        // The fields are in the order close, edit, save, cancel. Browsing allows Afslut and
        // Redigér, editing allows only Gem and Annullér, and the inactive state allows only
        // Afslut.
        return {true, true, false, false};
    case State::Edit:
        return {false, false, true, true};
    case State::Inactive:
        break;
    }
    return {true, false, false, false};
}

VatRateEditor::Focus VatRateEditor::edit()
{
    if (state_ != State::Browse)
        return Focus::Unchanged;
    try {
        // A write that changes nothing tells whether the table can be written at all; the
        // probe is rolled back.
        Transaction probe(conn_);
        Sql(conn_, QStringLiteral("UPDATE Moms SET GemmedatoD = GemmedatoD WHERE 1 = 0")).exec();
    } catch (const store::StoreError&) {
        prompter_.warning(QString(), t(msg::VatNotSafeEdit));
        return Focus::StatusPanel;
    }
    state_ = State::Edit;
    return Focus::SalesRate;
}

VatRateEditor::Focus VatRateEditor::save(const QString& sales, const QString& purchase,
                                         const QDateTime& now)
{
    if (state_ != State::Edit)
        return Focus::Unchanged;
    // The typed texts are kept before any check, so the editor's copies match the fields while a
    // save is rejected.
    sales_ = sales;
    purchase_ = purchase;
    const bool salesEmpty = sales.trimmed().isEmpty();
    const bool purchaseEmpty = purchase.trimmed().isEmpty();
    // Both blanks are reported before returning. Two empty fields therefore give two messages, and
    // the focus goes to the sales field.
    if (salesEmpty)
        prompter_.information(QString(), t(msg::VatNoSalesRate));
    if (purchaseEmpty)
        prompter_.information(QString(), t(msg::VatNoPurchaseRate));
    if (salesEmpty)
        return Focus::SalesRate;
    if (purchaseEmpty)
        return Focus::PurchaseRate;

    const std::optional<Amount> s = readRate(sales, fmt_);
    const std::optional<Amount> p = readRate(purchase, fmt_);
    // Sales is checked fully before purchase. If sales is "abc", only the not-a-number warning
    // naming "abc" appears and the sales field gets the focus. A value such as "100,5" fails the
    // range check from 0 to 100.
    for (auto [value, typed, focus] :
         {std::tuple{s, sales, Focus::SalesRate}, std::tuple{p, purchase, Focus::PurchaseRate}}) {
        if (!value) {
            prompter_.warning(QString(), t(msg::VatRateNotANumber).arg(typed.trimmed()));
            return focus;
        }
        if (!rateInRange(*value)) {
            prompter_.warning(QString(), t(msg::VatRateOutOfRange));
            return focus;
        }
    }

    if (!prompter_.yesNo(QString(), t(msg::VatSaveQuestion)))
        return Focus::Unchanged;

    try {
        Transaction tx(conn_);
        // The row is looked up inside the transaction: the lowest Id is updated, or a first row is
        // inserted when the table is empty.
        const std::optional<qint64> id = rateRow(conn_);
        // The factors follow the percentages, so that nothing reading them finds stale values.
        Sql q(conn_,
              id ? QStringLiteral("UPDATE Moms SET Salgsmomsprocent = :salg, Salgsmomsfaktor = "
                                  ":salgf, Koebsmomsprocent = :koeb, Koebsmomsfaktor = :koebf, "
                                  "GemmedatoD = :dato, GemmetidT = :tid WHERE Id = :id")
                 : QStringLiteral("INSERT INTO Moms (Salgsmomsprocent, Salgsmomsfaktor, "
                                  "Koebsmomsprocent, Koebsmomsfaktor, GemmedatoD, GemmetidT) "
                                  "VALUES (:salg, :salgf, :koeb, :koebf, :dato, :tid)"));
        // Each factor is the percentage divided by 100, so 25 is stored with the factor 0.25. Date
        // and time use the ISO and HH:mm:ss texts that readRates parses.
        q.bind(QStringLiteral(":salg"), s->toDouble())
            .bind(QStringLiteral(":salgf"), s->dividedBy(100).toDouble())
            .bind(QStringLiteral(":koeb"), p->toDouble())
            .bind(QStringLiteral(":koebf"), p->dividedBy(100).toDouble())
            .bind(QStringLiteral(":dato"), now.date().toString(Qt::ISODate))
            .bind(QStringLiteral(":tid"), now.time().toString(QStringLiteral("HH:mm:ss")));
        if (id)
            q.bind(QStringLiteral(":id"), *id);
        q.exec();
        tx.commit();
    } catch (const store::StoreError&) {
        // A failed write ends editing: the stored values are reloaded and the typed ones are
        // dropped.
        prompter_.warning(QString(), t(msg::VatNotSafeSave));
        load();
        state_ = State::Browse;
        return Focus::StatusPanel;
    }
    // Reloading shows the value as stored. With a comma format, "25.50" is read as 25.5 and comes
    // back as "25,5".
    load();
    state_ = State::Browse;
    // The time is cut to whole seconds to match what was stored. This line uses the interface
    // language, unlike the one open writes.
    saved_ = savedLine(now.date(),
                       QTime(now.time().hour(), now.time().minute(), now.time().second()), lang_);
    return Focus::StatusPanel;
}

VatRateEditor::Focus VatRateEditor::cancel()
{
    if (state_ != State::Edit)
        return Focus::Unchanged;
    if (!prompter_.yesNo(QString(), t(msg::VatCancelQuestion)))
        return Focus::Unchanged;
    // If the reload fails, the warning is shown and the previous texts stay, but editing still
    // ends.
    try {
        load();
    } catch (const store::StoreError&) {
        prompter_.warning(QString(), t(msg::VatNotSafeSave));
    }
    state_ = State::Browse;
    return Focus::StatusPanel;
}

} // namespace kolbrix::vat
