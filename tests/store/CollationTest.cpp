/*
 * Checks Danish text ordering in two places: the compareDanish function, and the ORDER BY
 * expression that Connection::danishOrder gives to SQLite. The cases show that case and accents
 * are ignored, that Æ, Ø and Å come after Z in that order, and that "Aa" is not treated as Å.
 * Digits are compared as characters, not as numbers, and the empty string sorts first.
 */
#include "store/Collation.h"
#include "store/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;

TEST(Collation, DanishOrderWithoutRegardToCase)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0},   {"Zebra", "æble", -1}, {"æble", "Øre", -1},
        {"øre", "Åben", -1}, {"Åben", "ÅBEN", 0},   {"ære", "ÆRE", 0},
        {"Ärger", "Øl", -1}, {"élan", "Elan", 0},   {"Konto", "Kontoplan", -1},
        {"10", "9", -1},     {"", "a", -1},         {"Aalborg", "Århus", -1},
    };
    for (const Case& c : cases) {
        const int r = compareDanish(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Any result is reduced to its sign, e.g. r = -7 gives 0 - 1 = -1, so only the sign of
        // compareDanish is checked.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, so the order is checked in both directions.
        const int back = compareDanish(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(Collation, SqlSortsTextTheDanishWay)
{
    QTemporaryDir dir;
    auto conn =
        Connection::openSqlite(dir.filePath(QStringLiteral("t.sqlite")), Connection::Mode::Create);
    Sql(*conn, QStringLiteral("CREATE TABLE t (name TEXT)")).exec();
    for (const char* n : {"Åse", "anders", "Ærø", "Zorro", "Øster", "Bent"})
        Sql(*conn, QStringLiteral("INSERT INTO t VALUES (:n)"))
            .bind(QStringLiteral(":n"), QString::fromUtf8(n))
            .exec();
    // The rows come back in insertion order unless the Danish ordering applies; the expected list
    // puts lower-case "anders" before "Bent" and Ærø, Øster, Åse after Zorro.
    Sql q(*conn, QStringLiteral("SELECT name FROM t ORDER BY ") +
                     conn->danishOrder(QStringLiteral("name")));
    q.exec();
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    EXPECT_EQ(got.join(u','), QString::fromUtf8("anders,Bent,Zorro,Ærø,Øster,Åse"));
}
