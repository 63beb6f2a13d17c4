// Draws numbers from the set in the given folder and prints one per line:
//   counter_draw_helper <folder> <count>
// Each draw takes a posting id, a posting sequence number, a unique pair and a register
// row, the way posting and saving do.

#include "store/Counters.h"
#include "store/SetDatabase.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kolbrix::store;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    auto conn = setdb::open(QString::fromLocal8Bit(argv[1]));
    Counters counters(*conn);
    const int count = atoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        Transaction tx(*conn);
        const qint64 bog = counters.nextPostingId();
        const qint64 seq = counters.nextPostingSequence();
        const auto pair = counters.nextUniquePair();
        const qint64 id = counters.insertRegisterRow([&](qint64 id) {
            Sql q(*conn, QStringLiteral("INSERT INTO Kartotek (ID) VALUES (:id)"));
            q.bind(QStringLiteral(":id"), id);
            return q.query().exec();
        });
        tx.commit();
        std::printf("%lld %lld %lld %lld %lld\n", (long long)bog, (long long)seq,
                    (long long)pair.til, (long long)pair.fra, (long long)id);
    }
    return 0;
}
