// Saves new documents in the set of the given folder and prints each one's number:
//   numbering_draw_helper <folder> <invoice|offer|editor> <count>
// Every document is a row of its own, saved in one transaction with the number it draws.
// "editor" makes sales invoices of two lines for the account row 5 as the invoice window
// does: created, calculated and saved through the invoice editor.

#include "core/Prompter.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/Numbering.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "tests/invoicing/DocumentRows.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::invoicing;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (qstrcmp(argv[2], "editor") == 0) {
        // Confirms what the save asks; says nothing.
        struct Yes : Prompter {
            Answer ask(const QString&, const QString&, MessageIcon, Buttons b) override
            {
                return b == Buttons::YesNo ? Answer::Yes : Answer::Ok;
            }
            std::optional<QString> input(const QString&, const QString&, const QString&) override
            {
                return std::nullopt;
            }
        } yes;
        auto conn = store::setdb::open(folder);
        const store::Paths paths(folder + QStringLiteral("/home"));
        Session session;
        InvoiceEditor editor(*conn, paths, folder, yes, session);
        const int count = atoi(argv[3]);
        for (int i = 0; i < count; ++i) {
            std::optional<Draft> d =
                editor.create(DocumentKind::SalesInvoice, 5, QDate(2026, 3, 15));
            if (!d)
                return 3;
            d->doc.lines[0] = InvoiceLine{"2", "60,00", {}, {}, {}, {}, "Kaffe", {}, {}};
            d->doc.lines[1] = InvoiceLine{"1", "10,50", {}, {}, {}, {}, "Te", {}, {}};
            d->doc.infoText = QStringLiteral("Tak");
            if (editor.save(*d, QDate(2026, 3, 15)).status != SaveStatus::Saved)
                return 4;
            std::printf("%lld\n", static_cast<long long>(d->doc.number));
            std::fflush(stdout);
        }
        return 0;
    }
    const DocumentKind kind =
        qstrcmp(argv[2], "offer") == 0 ? DocumentKind::Offer : DocumentKind::SalesInvoice;
    auto conn = store::setdb::open(folder);
    Numbering numbering(*conn, folder);
    const int count = atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const auto drawn = numbering.saveNew(kind, numbering.counterStart(kind), [&](qint64 n) {
            testing::insertDocument(*conn, kind, n);
        });
        if (!drawn)
            return 3;
        std::printf("%lld\n", static_cast<long long>(drawn->number));
        std::fflush(stdout);
    }
    return 0;
}
