#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kolbrix
{

// The window geometry of "ScreenDef.txt" in the data folder: exactly twelve lines, read
// and written in the same order (left, top, height, width, state, monitor height, monitor
// width, primary flag, a line kept as read, data folder, primary and other monitor index).
class ScreenDef
{
public:
    static constexpr int kLines = 12;

    ScreenDef();
    static ScreenDef read(const QString& file); // a missing file gives an empty array
    bool write(const QString& file) const;

    bool isEmpty() const; // nothing stored in line 1
    // Lines are numbered 1 to 12, as in the file.
    const QString& line(int n) const { return lines_.at(n - 1); }
    void setLine(int n, const QString& value) { lines_[n - 1] = value; }

    enum class State { Normal, Maximized, Minimized };
    State state() const;

    struct Screen {
        QRect geometry;  // the whole monitor, in desktop coordinates
        QRect available; // without panels
        bool primary = false;
    };

    // Lines 11 and 12, set at every start from which monitor is the primary one.
    void setMonitorIndexes(const QList<Screen>& screens);

    // Fills the array before it is written on closing.
    void capture(const QRect& frame, State state, const QList<Screen>& screens,
                 const QString& dataFolder);

    // Where the main window goes: the stored place on the monitor it was left on, moved
    // wholly onto a monitor when that monitor is gone or smaller now, never off-screen.
    // A stored height below 200 becomes 768 (the monitor height when maximized).
    QRect restore(const QList<Screen>& screens, const QSize& fallbackSize) const;

private:
    QStringList lines_;
};

} // namespace kolbrix
