// Saves new documents in the set of the given folder and prints each one's number:
//   numbering_draw_helper <folder> <invoice|offer> <count>
// Every document is a row of its own, saved in one transaction with the number it draws.

#include "invoicing/Numbering.h"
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
