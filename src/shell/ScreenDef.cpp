/*
 * Keeps the main window's stored geometry as twelve text lines, read from and written to a
 * settings file through store::settings. Reading trims each line and ignores any beyond twelve,
 * and a shorter file leaves the remaining lines empty. capture() fills the lines from the current
 * frame and the monitor under its centre before writing. restore() turns the lines back into a
 * rectangle that fits a monitor present now, or a centred default when the numbers do not parse.
 */
#include "shell/ScreenDef.h"

#include "store/SettingsFile.h"

namespace kolbrix
{

ScreenDef::ScreenDef()
{
    // Twelve empty lines are made up front, so line() and setLine() always find indexes 1 to 12.
    for (int i = 0; i < kLines; ++i)
        lines_ << QString();
}

ScreenDef ScreenDef::read(const QString& file)
{
    ScreenDef def;
    const QStringList lines = store::settings::readLines(file);
    for (int i = 0; i < kLines && i < lines.size(); ++i)
        def.lines_[i] = lines.at(i).trimmed();
    return def;
}

bool ScreenDef::write(const QString& file) const
{
    return store::settings::writeLines(file, lines_);
}

bool ScreenDef::isEmpty() const
{
    return lines_.at(0).isEmpty();
}

ScreenDef::State ScreenDef::state() const
{
    if (line(5) == u"wsMaximized")
        return State::Maximized;
    if (line(5) == u"wsMinimized")
        return State::Minimized;
    return State::Normal;
}

void ScreenDef::setMonitorIndexes(const QList<Screen>& screens)
{
    const bool firstIsPrimary = screens.isEmpty() || screens.first().primary;
    setLine(11, firstIsPrimary ? QStringLiteral("0") : QStringLiteral("1"));
    setLine(12, firstIsPrimary ? QStringLiteral("1") : QStringLiteral("0"));
}

void ScreenDef::capture(const QRect& frame, State state, const QList<Screen>& screens,
                        const QString& dataFolder)
{
    setLine(1, QString::number(frame.left()));
    setLine(2, QString::number(frame.top()));
    setLine(3, QString::number(frame.height()));
    setLine(4, QString::number(frame.width()));
    setLine(5, state == State::Maximized   ? QStringLiteral("wsMaximized")
               : state == State::Minimized ? QStringLiteral("wsMinimized")
                                           : QStringLiteral("wsNormal"));
    setLine(10, dataFolder);
    const Screen* on = nullptr;
    for (const Screen& s : screens)
        if (s.geometry.contains(frame.center()))
            on = &s;
    if (!on)
        for (const Screen& s : screens)
            if (s.primary)
                on = &s;
    if (on) {
        setLine(6, QString::number(on->geometry.height()));
        setLine(7, QString::number(on->geometry.width()));
        setLine(8, on->primary ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

QRect ScreenDef::restore(const QList<Screen>& screens, const QSize& fallbackSize) const
{
    // Home is the available area of the last primary screen, else of the first screen, else a
    // fixed 1024x768 rectangle at the origin.
    const Screen* primary = screens.isEmpty() ? nullptr : &screens.first();
    for (const Screen& s : screens)
        if (s.primary)
            primary = &s;
    const QRect home = primary ? primary->available : QRect(0, 0, 1024, 768);

    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    const int left = line(1).toInt(&ok1);
    const int top = line(2).toInt(&ok2);
    int height = line(3).toInt(&ok3);
    const int width = line(4).toInt(&ok4);
    // Any line that fails to parse, or a width of zero or less, gives the fallback size cut to
    // home's size and centred on home.
    if (!(ok1 && ok2 && ok3 && ok4) || width <= 0) {
        QRect r(QPoint(0, 0), fallbackSize.boundedTo(home.size()));
        r.moveCenter(home.center());
        return r;
    }
    if (height < 200) {
        bool ok = false;
        const int monitorHeight = line(6).toInt(&ok);
        height = state() == State::Maximized && ok && monitorHeight > 0 ? monitorHeight : 768;
    }
    QRect r(left, top, width, height);

    // The monitor it was left on: the one holding its centre, else one of the stored size.
    const Screen* target = nullptr;
    for (const Screen& s : screens)
        if (s.geometry.contains(r.center()))
            target = &s;
    if (!target) {
        for (const Screen& s : screens)
            if (QString::number(s.geometry.height()) == line(6) &&
                QString::number(s.geometry.width()) == line(7) &&
                (s.primary ? u"1" : u"0") == line(8))
                target = &s;
    }
    const QRect area = target ? target->available : home;
    // With no matching monitor, the stored position is dropped and the window is centred on home.
    if (!target)
        r.moveCenter(area.center());
    // Wholly on the monitor: shrink to it, then push inside.
    r.setSize(r.size().boundedTo(area.size()));
    // Right and bottom are pushed in first and left and top last. After the size cut this order
    // keeps the top-left corner inside the area.
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

} // namespace kolbrix
