/*
 * Guards a save with flag A6 in Farve. runLocked takes the flag through tryTake, retries after
 * each wait, runs the save, and clears the flag on the way out.
 */
#include "store/BusyFlag.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"

#include <QThread>

namespace kolbrix::store
{

BusyFlag::BusyFlag(Connection& conn, Sleeper sleeper) : conn_(conn), sleeper_(std::move(sleeper))
{
    // Without a given sleeper, the waits block the calling thread.
    if (!sleeper_)
        sleeper_ = [](int ms) { QThread::msleep(ms); };
}

bool BusyFlag::tryTake()
{
    // Reading and setting in one write transaction makes it a true test-and-set between
    // workstations; a value other than 1 counts as free.
    Transaction tx(conn_);
    Sql read(conn_, QStringLiteral("SELECT A6 FROM Farve"));
    read.exec();
    const bool hasRow = read.next();
    if (hasRow && read.value(0).toDouble() == 1.0)
        return false;
    if (hasRow)
        Sql(conn_, QStringLiteral("UPDATE Farve SET A6 = 1")).exec();
    else
        Sql(conn_, QStringLiteral("INSERT INTO Farve (A6) VALUES (1)")).exec();
    tx.commit();
    return true;
}

bool BusyFlag::runLocked(const std::function<void()>& save, Prompter& prompter, Language lang)
{
    bool taken = tryTake();
    // One try, then up to kWaits waits of kWaitMs, each followed by a try: seven tries over about
    // six seconds.
    for (int wait = 0; !taken && wait < kWaits; ++wait) {
        sleeper_(kWaitMs);
        taken = tryTake();
    }
    if (!taken) {
        prompter.ask(QString(), tr(msg::NetworkBusy, lang), MessageIcon::Warning, Buttons::Ok);
        return false;
    }
    struct Release {
        BusyFlag& flag;
        // The flag is cleared on leaving, also by an exception from save. A failing clear is
        // swallowed so it does not replace that exception.
        ~Release()
        {
            try {
                flag.clear();
            } catch (...) {
                // The next program start frees the flag.
            }
        }
    } release{*this};
    save();
    return true;
}

void BusyFlag::clear()
{
    Transaction tx(conn_);
    Sql(conn_, QStringLiteral("UPDATE Farve SET A6 = 0")).exec();
    tx.commit();
}

} // namespace kolbrix::store
