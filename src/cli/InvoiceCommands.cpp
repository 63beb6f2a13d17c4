/*
 * Parses the arguments of the "invoice" subcommand into an Options value, opens the active set,
 * and passes the options to one handler per subcommand. The handlers drive the same InvoiceEditor
 * and InvoicePoster objects the invoice window uses. Questions raised by editor or poster go to an
 * AnsweringPrompter built from a list of questions to answer no. When a handler is refused, it
 * exits through fail with prompter.said, the last thing the prompter was told. The new and credit
 * paths share fillLines for the --line values and saveAndTell for saving and printing the result.
 */
#include "cli/InvoiceCommands.h"
#include "cli/CliOutput.h"
#include "cli/DocumentKinds.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "inventory/ItemInsertion.h"
#include "inventory/StockItem.h"
#include "inventory/StockMovement.h"
#include "inventory/StockRegister.h"
#include "inventory/StockTiers.h"
#include "invoicing/Conversion.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/Payment.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::store;

namespace
{

using cli::cell;
using cli::fail;
using cli::out;

// Every argument error in runInvoiceCommand ends here: the synopsis goes to stderr and the exit
// code is 2, kept apart from the failures reported through fail.
int usage()
{
    std::fprintf(
        stderr,
        "usage: ledgerctl [--home DIR] invoice new --account N [--kind KIND] [--date YYYY-MM-DD]\n"
        "                 [--delivery-date YYYY-MM-DD]\n"
        "                 [--fee E] [--surcharge F] [--no-vat] [--text T]\n"
        "                 --line \"text;quantity;price[;discount[;account[;rate[;item]]]]\" ...\n"
        "       ledgerctl [--home DIR] invoice list [--account N] [--kind KIND]\n"
        "       ledgerctl [--home DIR] invoice show NUMBER [--kind KIND]\n"
        "       ledgerctl [--home DIR] invoice post NUMBER [--kind KIND]\n"
        "       ledgerctl [--home DIR] invoice pay NUMBER [--kind KIND] [--date YYYY-MM-DD] "
        "[--post-cash]\n"
        "       ledgerctl [--home DIR] invoice credit NUMBER [--date YYYY-MM-DD] [--line ...]\n"
        "       ledgerctl [--home DIR] invoice convert NUMBER --from offer|order\n"
        "                 --to invoice|order [--keep]\n"
        "KIND: invoice (the default), offer, order, credit, purchase, purchase-credit.\n"
        "Numbers are read in the number format of the installation (--format DK|US|NO).\n");
    return 2;
}

std::optional<DocumentKind> kindOf(const QString& option)
{
    return cli::documentKindOf(option);
}

QString captionOf(DocumentKind kind)
{
    return cli::documentKindCaption(kind);
}

// An invalid date prints as an empty string, so the date and due-date columns of list and show
// stay blank for a document that has no such date.
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// The ID of the register account with this number; nothing when there is none.
std::optional<qint64> accountId(Connection& conn, qint64 number)
{
    // Only rows with Original = 1 and an ID other than 1 count; when several such rows share the
    // number, ORDER BY ID LIMIT 1 takes the lowest ID. An invalid QVariant from scalar() is read
    // as no match.
    const QVariant id =
        Sql(conn, QStringLiteral("SELECT ID FROM Kartotek WHERE KontonummerN = :N AND "
                                 "Original = 1 AND ID <> 1 ORDER BY ID LIMIT 1"))
            .bind(QStringLiteral(":N"), number)
            .scalar();
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

// Which fields are filled depends on the subcommand. The handlers dereference number, and convert
// also dereferences from and to, without checking them; they rely on runInvoiceCommand having
// rejected argument lists that lack them. cmdNew dereferences account, which is required only for
// new.
struct Options {
    QString sub;
    // The DK value is overwritten by the installation's format before options are read, so after
    // that only --format changes it.
    NumberFormat format = NumberFormat::DK;
    std::optional<qint64> account;
    // Used by new, list, show, post and pay. credit looks up a sales invoice whatever --kind says,
    // and convert looks up the source by from.
    DocumentKind kind = DocumentKind::SalesInvoice;
    std::optional<QDate> date;
    QString fee, surcharge, text;
    bool noVat = false;
    QStringList lines;
    std::optional<qint64> number; // show, post, pay, convert
    bool postCash = false;        // pay
    std::optional<DocumentKind> from, to;
    bool keep = false;                 // convert
    std::optional<QDate> deliveryDate; // new
};

// Finds the document by kind and number and posts it, then prints a header and one row per journal
// row the poster wrote. A refused posting exits with the prompter's last message.
int cmdPost(Connection& conn, const Options& o, InvoicePoster& poster,
            cli::AnsweringPrompter& prompter)
{
    const std::optional<qint64> id = documentWithNumber(conn, o.kind, *o.number);
    if (!id)
        return fail(QStringLiteral("no %1 number %2").arg(captionOf(o.kind)).arg(*o.number));
    // The stock follows the posting when automatic stock control is on.
    if (inventory::automaticStockControl(conn))
        poster.setStockMover(inventory::stockMover(conn, o.format, poster.session().language));
    const InvoicePoster::Outcome r = poster.post(id);
    if (!r.posted)
        return fail(prompter.said);
    // Number columns are right-aligned by the field width passed to arg; text columns are padded
    // by cell.
    out(QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(QStringLiteral("Bogpostnr"), 9)
            .arg(QStringLiteral("Konto"), 9)
            .arg(cell(QStringLiteral("Side"), 6))
            .arg(QStringLiteral("Beløb"), 14)
            .arg(cell(QStringLiteral("Bilag"), 12), QStringLiteral("Sag")));
    // The voucher column is the kind's voucher prefix followed by the document number. The regex
    // strips trailing blanks, which the padded voucher cell and the separator leave behind when
    // the case name is empty.
    for (const WrittenInvoiceRow& w : r.rows)
        out(QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(w.runNumber, 9)
                .arg(w.row.account, 9)
                .arg(cell(w.row.side == ledger::Side::Debit ? QStringLiteral("Debet")
                                                            : QStringLiteral("Kredit"),
                          6))
                .arg(formatAmount(w.row.amount, o.format, true), 14)
                .arg(cell(voucherPrefix(o.kind) + QString::number(*o.number), 12), w.row.caseName)
                .remove(QRegularExpression(QStringLiteral("\\s+$"))));
    return 0;
}

// Registers the payment on the --date value, or on today when none is given. When the registration
// had to post the document first, that is reported before the payment. The label and voucher line
// prints the values returned in the outcome.
int cmdPay(Connection& conn, const Options& o, InvoicePoster& poster,
           cli::AnsweringPrompter& prompter, const Session& session)
{
    const std::optional<qint64> id = documentWithNumber(conn, o.kind, *o.number);
    if (!id)
        return fail(QStringLiteral("no %1 number %2").arg(captionOf(o.kind)).arg(*o.number));
    if (inventory::automaticStockControl(conn))
        poster.setStockMover(inventory::stockMover(conn, o.format, session.language));
    PaymentRegistration payment(conn, poster, prompter, session);
    const PaymentRegistration::Outcome r = payment.pay(id, o.date.value_or(QDate::currentDate()));
    if (!r.paid)
        return fail(prompter.said);
    if (r.postedFirst)
        out(QStringLiteral("%1 %2 bogført").arg(captionOf(o.kind)).arg(*o.number));
    out(QStringLiteral("%1 %2 betalt").arg(captionOf(o.kind)).arg(*o.number));
    out(QStringLiteral("%1 %2").arg(r.label).arg(r.voucher));
    // Without --post-cash the cash question is on the no-list, so a missing cash line is expected.
    // With --post-cash it is answered yes, and a cash line that still was not posted turns the
    // exit code into a failure, even though the payment lines were already printed.
    if (o.postCash && !r.cashPosted)
        return fail(prompter.said);
    return 0;
}

int cmdConvert(Connection& conn, const Options& o, const Session& session,
               cli::AnsweringPrompter& prompter, InvoiceEditor& editor)
{
    // The source is found under the --from kind, not under --kind.
    const std::optional<qint64> id = documentWithNumber(conn, *o.from, *o.number);
    if (!id)
        return fail(QStringLiteral("no %1 number %2").arg(captionOf(*o.from)).arg(*o.number));
    // From an order the conversion is OrderToInvoice; order to order was already rejected during
    // parsing. From an offer, --to chooses the conversion: --from offer --to order gives
    // OfferToOrder, and --from offer --to invoice gives OfferToInvoice.
    const Conversion conversion = *o.from == DocumentKind::Order ? Conversion::OrderToInvoice
                                  : *o.to == DocumentKind::Order ? Conversion::OfferToOrder
                                                                 : Conversion::OfferToInvoice;
    const QDate today = QDate::currentDate();
    std::optional<Draft> draft =
        startConversion(editor, conversion, id, today, prompter, session.language);
    if (!draft)
        return fail(prompter.said);
    // The converted draft is saved dated today. If nothing was said through the prompter, a
    // generic message takes its place so fail never prints an empty reason.
    const SaveReply r = editor.save(*draft, today);
    if (r.status != SaveStatus::Saved)
        return fail(prompter.said.isEmpty() ? QStringLiteral("the document was not saved")
                                            : prompter.said);
    const Document& doc = draft->doc;
    // The printed kind and number are those of the saved draft, that is the new order or invoice,
    // not the source.
    out(QStringLiteral("%1 %2 %3 %4 %5")
            .arg(captionOf(doc.kind))
            .arg(doc.number)
            .arg(doc.netText, doc.vatText, doc.totalText));
    return 0;
}

// With --account, an account number missing from the register fails before anything is printed.
// Without it, an empty id is passed to the list call.
int cmdList(Connection& conn, const Options& o, InvoiceEditor& editor)
{
    std::optional<qint64> id;
    if (o.account) {
        id = accountId(conn, *o.account);
        if (!id)
            return fail(QStringLiteral("no account %1 in the register").arg(*o.account));
    }
    out(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(cell(QStringLiteral("Kundenr."), 10), cell(QStringLiteral("Fakt.nr."), 10),
                 cell(QStringLiteral("Dato"), 10))
            .arg(QStringLiteral("Netto"), 14)
            .arg(QStringLiteral("Moms"), 14)
            .arg(QStringLiteral("Total"), 14)
            .arg(cell(QStringLiteral("Forfald"), 10), QStringLiteral("Status")));
    for (const DocumentListEntry& e : editor.documents().list(o.kind, id, DocumentOrder::Number)) {
        // Paid wins over Posted, and every other status prints as open, so a paid document never
        // shows as merely posted.
        const QString status = e.status() == PaymentStatus::Paid     ? QStringLiteral("Betalt")
                               : e.status() == PaymentStatus::Posted ? QStringLiteral("Bogført")
                                                                     : QStringLiteral("Åben");
        out(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(cell(e.accountNumber, 10), cell(e.numberText, 10), cell(dateText(e.date), 10))
                .arg(e.netText, 14)
                .arg(e.vatText, 14)
                .arg(e.totalText, 14)
                .arg(cell(dateText(e.dueDate), 10), status));
    }
    return 0;
}

// A number with no document and a document that fails to load end in the same "no ... number"
// message.
int cmdShow(Connection& conn, const Options& o, InvoiceEditor& editor)
{
    const std::optional<qint64> id = documentWithNumber(conn, o.kind, *o.number);
    const std::optional<Document> doc = id ? editor.documents().load(*id) : std::nullopt;
    if (!doc)
        return fail(QStringLiteral("no %1 number %2").arg(captionOf(o.kind)).arg(*o.number));
    out(QStringLiteral("%1 %2").arg(captionOf(doc->kind)).arg(doc->number));
    out(QStringLiteral("Konto:        %1 %2").arg(doc->accountNumber, doc->accountName));
    if (!doc->invoiceName.isEmpty())
        out(QStringLiteral("Navn:         %1").arg(doc->invoiceName));
    out(QStringLiteral("Dato:         %1").arg(dateText(doc->date)));
    // trimmed() drops the trailing blank left when the terms text is empty, and the leading part
    // when there is no due date.
    out(QStringLiteral("Forfald:      %1 %2").arg(dateText(doc->dueDate), doc->terms).trimmed());
    if (!doc->infoText.isEmpty())
        out(QStringLiteral("Info tekst:   %1").arg(doc->infoText));
    out(QStringLiteral("Status:       %1")
            .arg(doc->paid     ? QStringLiteral("Betalt")
                 : doc->posted ? QStringLiteral("Bogført")
                               : QStringLiteral("Åben")));
    out(QString());
    out(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(cell(QStringLiteral("Tekst"), 30))
            .arg(QStringLiteral("Stk/meter"), 10)
            .arg(cell(QStringLiteral("Enhed"), 6))
            .arg(QStringLiteral("á pris"), 12)
            .arg(QStringLiteral("%"), 6)
            .arg(QStringLiteral("Nettobeløb"), 14)
            .arg(cell(QStringLiteral("Kontonr"), 8), cell(QStringLiteral("Moms"), 5),
                 QStringLiteral("Vare")));
    for (const InvoiceLine& l : doc->lines) {
        // Rows equal to a default InvoiceLine are blank rows kept in the document; saveAndTell
        // pads new documents with them, for example. Skipping them keeps the listing to filled
        // lines.
        if (l == InvoiceLine{})
            continue;
        out(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                .arg(cell(l.text, 30))
                .arg(l.quantity, 10)
                .arg(cell(l.unit, 6))
                .arg(l.price, 12)
                .arg(l.discount, 6)
                .arg(l.amount, 14)
                .arg(cell(l.account, 8), cell(l.vatRate, 5), l.item)
                .trimmed());
    }
    out(QString());
    out(QStringLiteral("Netto:        %1").arg(doc->netText));
    out(QStringLiteral("Moms:         %1").arg(doc->vatText));
    out(QStringLiteral("Total:        %1").arg(doc->totalText));
    return 0;
}

// One --line: "text;quantity;price[;discount[;account[;rate[;item]]]]".
struct TypedLine {
    InvoiceLine line;
    QString item;
};

// The lines given with --line into the draft, each as the window fills a typed line.
// Returns the exit status of a refusal, or nothing when every line was taken.
std::optional<int> fillLines(Connection& conn, const Options& o, const Session& session,
                             cli::AnsweringPrompter& prompter, InvoiceEditor& editor, Draft* draft,
                             DocumentKind kind)
{
    // The i-th --line value fills doc.lines[i]. The draft is changed in place, and the first
    // refusal stops the loop with its exit status.
    Document& doc = draft->doc;
    const NumberFormat fmt = session.numberFormat;
    // Makes room for one row per --line plus one trailing blank row; a vector that is already
    // longer is not shrunk.
    if (doc.lines.size() < size_t(o.lines.size()) + 1)
        doc.lines.resize(size_t(o.lines.size()) + 1);
    // The layout is matched by the draft's layout name, and the last row with that name wins.
    // Without a match, item numbers are placed as LeftOut.
    const std::vector<LayoutRow> layouts = layoutRows(conn);
    const LayoutRow* layout = nullptr;
    for (const LayoutRow& r : layouts)
        if (r.name == draft->layoutName)
            layout = &r;
    for (int i = 0; i < o.lines.size(); ++i) {
        const QStringList f = o.lines.at(i).split(u';');
        // The seventh field is the item number. QStringList::value returns an empty string for a
        // missing index, so a line with three to six fields has no item.
        const QString item = f.value(6).trimmed();
        if (!item.isEmpty()) {
            // The item fills the line as "Hent fra varelager" does; what the line names itself
            // stands over it.
            const std::optional<inventory::StockItem> stock = inventory::findItem(conn, item);
            if (!stock)
                return fail(QStringLiteral("line %1: no stock item \"%2\"").arg(i + 1).arg(item));
            inventory::InsertContext ctx;
            // Flags 1 to 3 of the layout decide where the item number goes in the inserted line.
            ctx.placement = layout ? inventory::numberPlacement(layout->flags[1], layout->flags[2],
                                                                layout->flags[3])
                                   : inventory::NumberPlacement::LeftOut;
            // Any kind that is not a sales kind makes the insertion a purchase, so the item is
            // entered as bought rather than sold.
            ctx.purchase = !isSalesKind(kind);
            ctx.discountColumn = doc.discountColumn;
            ctx.exchangeRate = draft->layoutRate;
            ctx.accountVat = [&conn](const QString& a) { return inventory::chartVatText(conn, a); };
            ctx.tiers = inventory::tierLookup(conn);
            ctx.calc = editor.context();
            // Fills row i from the stock item with the context built above. A refusal ends the
            // command with the prompter's message.
            if (!inventory::insertItem(doc.lines, i, *stock, true, ctx))
                return fail(prompter.said);
        }
        // The reference is taken only after the insertion, because insertItem may resize doc.lines
        // and would invalidate a reference taken earlier.
        InvoiceLine& line = doc.lines[size_t(i)]; // the insertion may have added lines
        const QString given[] = {f.value(0), f.value(1), f.value(2),
                                 f.value(3), f.value(4), f.value(5)};
        QString InvoiceLine::*const members[] = {&InvoiceLine::text,    &InvoiceLine::quantity,
                                                 &InvoiceLine::price,   &InvoiceLine::discount,
                                                 &InvoiceLine::account, &InvoiceLine::vatRate};
        // Without an item all six fields are written, blank ones included. With an item only
        // non-blank fields overwrite what the insertion filled. For "Bolt;;;;;;X" the text becomes
        // "Bolt", and quantity, price, discount, account and rate stay as the item gave them.
        for (int c = 0; c < 6; ++c)
            if (!given[c].trimmed().isEmpty() || item.isEmpty())
                line.*members[c] = given[c].trimmed();
        // Checks only this line, in the session's number format. The refusal's line index is set
        // to i so that its text names the position of the --line.
        if (std::optional<invoicing::LineRefusal> bad =
                invoicing::checkLineNumbers({line}, doc.discountColumn, fmt)) {
            bad->line = i;
            return fail(lineRefusalText(*bad, session.language));
        }
        if (!editor.calculateLine(*draft, i, CaretColumn::Quantity))
            return fail(QStringLiteral("line %1: %2").arg(i + 1).arg(prompter.said));
    }
    return std::nullopt;
}

// The draft saved as the window's "&Gem" saves it, and its kind, number and sums printed.
int saveAndTell(const Session& session, cli::AnsweringPrompter& prompter, InvoiceEditor& editor,
                Draft& draft, QDate today)
{
    Document& doc = draft.doc;
    // Pads the document to kNewDocumentLines blank rows before saving; a longer document keeps its
    // length.
    if (doc.lines.size() < size_t(kNewDocumentLines))
        doc.lines.resize(kNewDocumentLines);
    const SaveReply r = editor.save(draft, today);
    if (r.status != SaveStatus::Saved) {
        QString why = prompter.said;
        // For ShowAccount the prompter text is replaced by the translated message, followed by the
        // account of the refused line; r.line is used here as its index.
        if (r.status == SaveStatus::ShowAccount)
            why = tr(msg::LineAccountNotInChart, session.language) + u' ' +
                  doc.lines[size_t(r.line)].account;
        if (r.line >= 0)
            why = QStringLiteral("line %1: %2").arg(r.line + 1).arg(why);
        return fail(why.isEmpty() ? QStringLiteral("the document was not saved") : why);
    }
    out(QStringLiteral("%1 %2 %3 %4 %5")
            .arg(captionOf(doc.kind))
            .arg(doc.number)
            .arg(doc.netText, doc.vatText, doc.totalText));
    return 0;
}

// A new date as the date picker sets it, with the due date that follows from the terms.
bool pickDate(InvoiceEditor& editor, Draft& draft, const QDate& date)
{
    // datePicked is set before applyTerms, which derives the due date from the terms. Callers
    // treat a false result as a refusal and fail with the prompter's message.
    draft.doc.date = date;
    draft.datePicked = true;
    return editor.applyTerms(draft);
}

int cmdNew(Connection& conn, const Options& o, const Session& session,
           cli::AnsweringPrompter& prompter, InvoiceEditor& editor)
{
    // The order of steps is: find the account, set the tier lookup before create, create the draft
    // dated today, then apply --date, delivery date, fees, VAT flag, info text and lines, and
    // finally save.
    const std::optional<qint64> id = accountId(conn, *o.account);
    if (!id)
        return fail(QStringLiteral("no account %1 in the register").arg(*o.account));
    editor.setTierLookup(inventory::tierLookup(conn));
    const QDate today = QDate::currentDate();
    std::optional<Draft> draft = editor.create(o.kind, *id, today);
    if (!draft)
        return fail(prompter.said);
    Document& doc = draft->doc;
    if (o.date && !pickDate(editor, *draft, *o.date))
        return fail(prompter.said);
    if (o.deliveryDate)
        doc.deliveryDate = *o.deliveryDate;
    const NumberFormat fmt = session.numberFormat;
    // The --fee value goes to vatFee and --surcharge to vatFreeFee. Each is read in the session's
    // number format and must fit the amount column, or the command fails before any line is
    // filled. An empty option leaves its field untouched.
    for (const auto& [text, target] :
         {std::pair{o.fee, &doc.vatFee}, std::pair{o.surcharge, &doc.vatFreeFee}}) {
        if (text.isEmpty())
            continue;
        const std::optional<Amount> a = readNumberValue(text, fmt);
        if (!a || !fitsAmountColumn(*a))
            return fail(QStringLiteral("\"%1\" is no amount in the number format %2")
                            .arg(text, numberFormatCode(fmt)));
        *target = a;
    }
    // --no-vat clears calculateVat; without the option it is set to true.
    doc.calculateVat = !o.noVat;
    if (!o.text.isEmpty())
        doc.infoText = o.text;
    // fillLines returns an exit status only when it refused, so a refused line ends the command
    // before anything is saved.
    if (const std::optional<int> refused =
            fillLines(conn, o, session, prompter, editor, &*draft, o.kind))
        return *refused;
    return saveAndTell(session, prompter, editor, *draft, today);
}

// "invoice credit N": the credit note of sales invoice N, with its lines unless lines are
// given, storing which invoice it corrects.
int cmdCredit(Connection& conn, const Options& o, const Session& session,
              cli::AnsweringPrompter& prompter, InvoiceEditor& editor)
{
    // The source is always looked up as a sales invoice; --kind plays no part in credit.
    const std::optional<qint64> invoice =
        documentWithNumber(conn, DocumentKind::SalesInvoice, *o.number);
    if (!invoice)
        return fail(QStringLiteral("no %1 number %2")
                        .arg(captionOf(DocumentKind::SalesInvoice))
                        .arg(*o.number));
    editor.setTierLookup(inventory::tierLookup(conn));
    const QDate today = QDate::currentDate();
    std::optional<Draft> draft = editor.creditNote(*invoice, today);
    if (!draft)
        return fail(prompter.said);
    if (o.date && !pickDate(editor, *draft, *o.date))
        return fail(prompter.said);
    // Given lines replace all lines of the credit note. The vector is reset to blank rows, one
    // more than the number of lines, and filled as the CreditNote kind. Without --line, the lines
    // returned by creditNote are kept.
    if (!o.lines.isEmpty()) {
        draft->doc.lines.assign(size_t(o.lines.size()) + 1, InvoiceLine{});
        if (const std::optional<int> refused =
                fillLines(conn, o, session, prompter, editor, &*draft, DocumentKind::CreditNote))
            return *refused;
    }
    return saveAndTell(session, prompter, editor, *draft, today);
}

} // namespace

int runInvoiceCommand(const Paths& paths, Language lang, const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    Options o;
    o.sub = args.first();
    // Checked before anything else is read, so an unknown subcommand gets the usage text at once.
    if (o.sub != u"new" && o.sub != u"list" && o.sub != u"show" && o.sub != u"post" &&
        o.sub != u"pay" && o.sub != u"convert" && o.sub != u"credit")
        return usage();
    // The installation's format, chosen with the system locale, is the starting point; --format
    // may override it further down.
    o.format = startNumberFormat(paths, QLocale::system());
    int first = 1;
    // Every subcommand except new and list takes a positive number as its second argument, and
    // options start after it. "invoice show 0" and "invoice show abc" both get the usage text.
    if (o.sub != u"new" && o.sub != u"list") {
        bool ok = false;
        const qint64 n = args.value(1).toLongLong(&ok);
        if (!ok || n < 1)
            return usage();
        o.number = n;
        first = 2;
    }
    for (int i = first; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasNext = i + 1 < args.size();
        const QString next = hasNext ? args.at(i + 1) : QString();
        // --format with an unknown code, or any option without its value, falls through the chain
        // to usage.
        if (a == u"--format" && numberFormatFromCode(next)) {
            o.format = *numberFormatFromCode(next);
            ++i;
        } else if (a == u"--kind" && hasNext) {
            const std::optional<DocumentKind> k = kindOf(next);
            if (!k)
                return usage();
            o.kind = *k;
            ++i;
        } else if (a == u"--account" && hasNext && o.sub != u"show") {
            bool ok = false;
            o.account = next.toLongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("\"%1\" is no account number").arg(next));
            ++i;
        } else if (o.sub == u"new" && a == u"--delivery-date" && hasNext) {
            const QDate d = QDate::fromString(next, Qt::ISODate);
            // Both checks must hold: a valid ISO parse and exactly the ten characters of
            // YYYY-MM-DD.
            if (!d.isValid() || next.size() != 10)
                return fail(QStringLiteral("\"%1\" is no date; write YYYY-MM-DD").arg(next));
            o.deliveryDate = d;
            ++i;
        } else if ((o.sub == u"new" || o.sub == u"pay" || o.sub == u"credit") && a == u"--date" &&
                   hasNext) {
            const QDate d = QDate::fromString(next, Qt::ISODate);
            if (!d.isValid() || next.size() != 10)
                return fail(QStringLiteral("\"%1\" is no date; write YYYY-MM-DD").arg(next));
            o.date = d;
            ++i;
        } else if (o.sub == u"new" && (a == u"--fee" || a == u"--surcharge" || a == u"--text") &&
                   hasNext) {
            (a == u"--fee" ? o.fee : a == u"--surcharge" ? o.surcharge : o.text) = next;
            ++i;
        } else if (o.sub == u"pay" && a == u"--post-cash") {
            o.postCash = true;
        } else if (o.sub == u"convert" && a == u"--keep") {
            o.keep = true;
        } else if (o.sub == u"convert" && (a == u"--from" || a == u"--to") && hasNext) {
            const std::optional<DocumentKind> k = kindOf(next);
            // --from accepts offer or order, and --to accepts invoice or order. An unknown kind
            // name gives an empty optional, which fits neither and so gets the usage text.
            const bool fits = a == u"--from"
                                  ? k == DocumentKind::Offer || k == DocumentKind::Order
                                  : k == DocumentKind::SalesInvoice || k == DocumentKind::Order;
            if (!fits)
                return usage();
            (a == u"--from" ? o.from : o.to) = k;
            ++i;
        } else if (o.sub == u"new" && a == u"--no-vat") {
            o.noVat = true;
        } else if ((o.sub == u"new" || o.sub == u"credit") && a == u"--line" && hasNext) {
            // The field count is the number of semicolons plus one. "Work;2;100" has two
            // semicolons and so three fields; fewer than three or more than seven fails.
            const int fields = int(next.count(u';')) + 1;
            if (fields < 3 || fields > 7)
                return fail(QStringLiteral("\"%1\" is no line: write "
                                           "text;quantity;price[;discount[;account[;rate[;item]]]]")
                                .arg(next));
            o.lines << next;
            ++i;
        } else {
            return usage();
        }
    }
    // new needs an account and at least one --line. convert needs both --from and --to, and the
    // order-to-order pair is refused.
    if (o.sub == u"new" && (!o.account || o.lines.isEmpty()))
        return usage();
    if (o.sub == u"convert" &&
        (!o.from || !o.to || (*o.from == DocumentKind::Order && *o.to == DocumentKind::Order)))
        return usage();

    // This check comes after parsing, so argument errors are reported even where there is no
    // installation.
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    ConsolePrompter console;
    ActiveSet set(paths, console, lang);
    // list and show open the set read-only; every other subcommand opens it for writing.
    const bool writes = o.sub != u"list" && o.sub != u"show";
    set.open(writes ? ActiveSet::Access::Write : ActiveSet::Access::Read);
    Connection& conn = set.connection();
    Session session;
    session.language = lang;
    session.numberFormat = o.format;
    // "Det anbefales at udfylde "Info tekst"": yes would return to the form instead of saving.
    // Keeping a converted source and posting the payment's cash line are what the options say.
    QStringList no{tr(msg::CashInfoTextQuestion, lang)};
    if (!o.keep)
        no << tr(msg::ConvertKeepOffer, lang) << tr(msg::ConvertKeepOrder, lang);
    if (!o.postCash)
        no << tr(msg::PayPostCashQuestion, lang);
    cli::AnsweringPrompter prompter(no);
    // Editor and poster share one prompter and one session, so prompter.said holds the last
    // message from either of them.
    InvoiceEditor editor(conn, paths, set.dataFolder(), prompter, session);
    InvoicePoster poster(conn, set.dataFolder(), prompter, session);
    // new is the fallthrough at the end, which is correct only because the subcommand was checked
    // against the seven accepted names.
    if (o.sub == u"post")
        return cmdPost(conn, o, poster, prompter);
    if (o.sub == u"pay")
        return cmdPay(conn, o, poster, prompter, session);
    if (o.sub == u"convert")
        return cmdConvert(conn, o, session, prompter, editor);
    if (o.sub == u"credit")
        return cmdCredit(conn, o, session, prompter, editor);
    if (o.sub == u"list")
        return cmdList(conn, o, editor);
    if (o.sub == u"show")
        return cmdShow(conn, o, editor);
    return cmdNew(conn, o, session, prompter, editor);
}
