/*
 * Starts turning an offer into an order or an invoice, or an order into an invoice, without
 * writing anything. It loads the source through the editor's document store and refuses a missing
 * source or one of the wrong kind. It then opens the source as a draft and rewrites the draft's
 * kind, proposed number and possibly its date before the editor applies the terms. The draft is
 * marked with the source kind so that its save can take over from there.
 */
#include "invoicing/Conversion.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "invoicing/Numbering.h"

namespace kolbrix::invoicing
{

std::optional<Draft> startConversion(InvoiceEditor& editor, Conversion conversion,
                                     std::optional<qint64> documentId, const QDate& today,
                                     Prompter& prompter, Language lang)
{
    // Both offer conversions start from an offer; only OrderToInvoice starts from an order.
    const bool fromOffer = conversion != Conversion::OrderToInvoice;
    const DocumentKind from = fromOffer ? DocumentKind::Offer : DocumentKind::Order;
    const DocumentKind to =
        conversion == Conversion::OfferToOrder ? DocumentKind::Order : DocumentKind::SalesInvoice;
    const MessageText& wrongKind =
        conversion == Conversion::OfferToInvoice   ? msg::ConvertChooseOfferForInvoice
        : conversion == Conversion::OrderToInvoice ? msg::ConvertChooseOrderForInvoice
                                                   : msg::ConvertChooseOfferForOrder;
    const std::optional<Document> source =
        documentId ? editor.documents().load(*documentId) : std::nullopt;
    // A call without a document id is refused the same way as a document of the wrong kind.
    if (!source || source->kind != from) {
        prompter.information(QString(), tr(wrongKind, lang));
        return std::nullopt;
    }
    std::optional<Draft> draft = editor.edit(documentId);
    if (!draft)
        return std::nullopt;

    const QString caption =
        tr(to == DocumentKind::Order ? msg::ConvertToOrderCaption : msg::ConvertToInvoiceCaption,
           lang);
    const bool keep = prompter.yesNo(
        caption, tr(fromOffer ? msg::ConvertKeepOffer : msg::ConvertKeepOrder, lang));
    Document& doc = draft->doc;
    if (keep) {
        draft->isNew = true;
        doc.id = 0;
        doc.posted = false;
        doc.paid = false;
    }
    // The number the save will draw from: the invoice counter, or the order file.
    doc.kind = to;
    doc.number = Numbering(editor.documents().connection(), editor.documents().dataFolder())
                     .counterStart(to);
    draft->numberText = QString::number(doc.number);
    draft->rememberedNumber = draft->numberText;
    // An offer always takes today's date; because of the short-circuit, the date question is asked
    // only when converting an order.
    if (fromOffer || prompter.yesNo(caption, tr(msg::ConvertDateToday, lang)))
        doc.date = today;
    editor.applyTerms(*draft);
    draft->convertedFrom = from;
    if (keep || !fromOffer)
        prompter.warning(QString(), tr(msg::ConvertAddChanges, lang));
    return draft;
}

} // namespace kolbrix::invoicing
