#pragma once

#include "shell/errorlog/ErrorReport.h"

#include <functional>

namespace kolbrix::testing
{

// Records what would be sent and answers when the test says so.
class FakeSender : public errorlog::ReportSender
{
public:
    void send(const QUrl& address, const errorlog::ReportFiles& files, Done done) override
    {
        ++sends;
        sentTo = address;
        sent = files;
        pending = std::move(done);
    }
    // Kept after a cancel, so a test can deliver an answer that comes too late.
    void cancel() override { ++cancels; }
    void answer(bool ok)
    {
        if (pending)
            pending(ok);
    }

    int sends = 0;
    int cancels = 0;
    QUrl sentTo;
    errorlog::ReportFiles sent;
    Done pending;
};

class FakeTicker : public errorlog::Ticker
{
public:
    void start(int ms, std::function<void()> onTick) override
    {
        running = true;
        intervalMs = ms;
        tick = std::move(onTick);
    }
    void stop() override { running = false; }
    // One timeout, as the timer would give it.
    void fire()
    {
        if (running && tick)
            tick();
    }

    bool running = false;
    int intervalMs = 0;
    std::function<void()> tick;
};

} // namespace kolbrix::testing
