#pragma once

#include "core/Session.h"
#include "invoicing/Numbering.h"

#include <functional>

namespace kolbrix
{
class MainHost;
class Prompter;
namespace store
{
class ActiveSet;
}
namespace reg
{
class RegisterCursor;
struct OverdueInvoice;
} // namespace reg
} // namespace kolbrix

namespace kolbrix::invoicing
{

class InvoiceWindow;

// The sales panel of the main window ("Sa&lg/Faktura"), "Kredit&nota" and the overdue list
// open the invoice window, shown in place of the main window, on the current register
// account; `cursor` gives the register's cursor of the active set (nothing before the
// register is built). Returns the window, which the main window owns.
InvoiceWindow* installInvoicing(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter,
                                const std::function<reg::RegisterCursor*()>& cursor);

// What a command of the sales panel does: the current register row must be an account of
// the kind's side; otherwise the kind's message and nothing opens. True when it opened.
bool openForCurrentAccount(InvoiceWindow& window, reg::RegisterCursor* cursor, DocumentKind kind);

// A double click in the register's overdue list: the document on the window's first page,
// as the kind it is (the list holds purchase invoices too). True when it opened.
bool openOverdueInvoice(InvoiceWindow& window, const reg::OverdueInvoice& invoice);

} // namespace kolbrix::invoicing
