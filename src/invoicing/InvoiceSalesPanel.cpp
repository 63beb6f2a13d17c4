/*
 * Wires the invoice window into the main window. This covers the side panel of sales and purchase
 * buttons, the credit-note side action and the two ways of opening a document from the register.
 * Every button goes through openForCurrentAccount with the register's current row at click time.
 * The window's back and show-in-place callbacks set the session's window marker before the main
 * window swaps views.
 */
#include "invoicing/InvoiceSalesPanel.h"

#include "invoicing/InvoiceCaptions.h"
#include "invoicing/InvoiceWindow.h"
#include "register/DueInvoices.h"
#include "register/RegisterCursor.h"
#include "widgets/MainHost.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolbrix::invoicing
{

namespace cap = caption::inv;

bool openForCurrentAccount(InvoiceWindow& window, reg::RegisterCursor* cursor, DocumentKind kind)
{
    // The cursor is null before the register exists. A current row that is not an account row is
    // treated the same as no row.
    const std::optional<reg::CursorRow> row = cursor ? cursor->current() : std::nullopt;
    if (!row || !row->accountRow) {
        // The same refusal as an account of the other side.
        return window.openDocument(0, kind);
    }
    return window.openDocument(row->id, kind);
}

bool openOverdueInvoice(InvoiceWindow& window, const reg::OverdueInvoice& invoice)
{
    // The purchase-invoice flag wins when both flags are set; with neither flag set the document
    // opens as a sales invoice.
    const DocumentKind kind = invoice.purchaseInvoice      ? DocumentKind::PurchaseInvoice
                              : invoice.purchaseCreditNote ? DocumentKind::PurchaseCreditNote
                                                           : DocumentKind::SalesInvoice;
    // The invoice's own id picks the document under its account (parentId). The window is shown
    // only when that open succeeded.
    if (!window.openDocument(invoice.parentId, kind, invoice.id))
        return false;
    window.showInPlace();
    return true;
}

InvoiceWindow* installInvoicing(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter,
                                const std::function<reg::RegisterCursor*()>& cursor)
{
    // Parented to the main widget, yet made a top-level window by the flag below.
    auto* window = new InvoiceWindow(set, session, prompter, main.widget());
    window->setWindowFlag(Qt::Window);
    // Both callbacks hold main and session by reference, so those must outlive the window.
    window->setBackToMain([&main, &session, window] {
        session.windowMarker = reg::markerText(reg::WindowMarker::Register);
        main.backToMain(window);
    });
    window->setShowInPlace([&main, &session, window] {
        session.windowMarker = reg::markerText(reg::WindowMarker::Invoice);
        main.showInstead(window);
    });
    // The cursor function is called on each click rather than once, so a button uses whatever
    // register cursor exists at that moment.
    auto open = [window, cursor](DocumentKind kind) {
        if (openForCurrentAccount(*window, cursor(), kind))
            window->showInPlace();
    };

    const Language lang = session.language;
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("SalgsPanel6"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(6, 4, 6, 4);
    auto heading = [&](const MessageText& text) {
        auto* l = new QLabel(kolbrix::tr(text, lang), panel);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        col->addWidget(l);
    };
    auto button = [&](const MessageText& text, const char* name, DocumentKind kind) {
        auto* b = new QPushButton(kolbrix::tr(text, lang), panel);
        b->setObjectName(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, window, [open, kind] { open(kind); });
        col->addWidget(b);
    };
    heading(cap::PanelSalg);
    button(cap::PanelFaktura, "SalgEllerKoebsFaktura", DocumentKind::SalesInvoice);
    button(cap::PanelTilbud, "VisKundesTilbudSB", DocumentKind::Offer);
    button(cap::PanelOrdrer, "OrdreNySB", DocumentKind::Order);
    button(cap::PanelKreditnota, "KreditNotaSB", DocumentKind::CreditNote);
    heading(cap::PanelKoeb);
    button(cap::PanelOrdrer, "KoebsFaktura", DocumentKind::PurchaseInvoice);
    button(cap::PanelKreditnota, "KoebsKreditNotaSB", DocumentKind::PurchaseCreditNote);
    main.setSidePanel(QStringLiteral("SalgSB"), panel);
    // Opens a sales credit note from outside the panel, the same way as the panel's credit-note
    // button.
    main.setSideAction(QStringLiteral("KreditNotaSBold"),
                       [open] { open(DocumentKind::CreditNote); });
    return window;
}

} // namespace kolbrix::invoicing
