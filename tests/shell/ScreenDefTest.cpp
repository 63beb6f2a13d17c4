/*
 * Tests ScreenDef both as a numbered list of text lines written to and read from a file, and as
 * the rule that turns a stored window place into a rectangle on the screens now present. stored()
 * fills lines one to eight in the order the file keeps them. The restore cases use kLeft and
 * kRight, two monitors side by side. Each Screen holds the monitor's full rectangle, then its
 * available area, then whether it is the primary one.
 */
#include "shell/ScreenDef.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;

namespace
{

using Screen = ScreenDef::Screen;
// The primary monitor; its available area is 40 pixels shorter than the monitor itself.
const Screen kLeft{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true};
const Screen kRight{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024), false};

// Height comes before width here, the reverse of QRect's order.
ScreenDef stored(int left, int top, int height, int width, const char* state = "wsNormal",
                 const char* monitorH = "1080", const char* monitorW = "1920",
                 const char* primary = "1")
{
    ScreenDef d;
    d.setLine(1, QString::number(left));
    d.setLine(2, QString::number(top));
    d.setLine(3, QString::number(height));
    d.setLine(4, QString::number(width));
    d.setLine(5, QString::fromLatin1(state));
    d.setLine(6, QString::fromLatin1(monitorH));
    d.setLine(7, QString::fromLatin1(monitorW));
    d.setLine(8, QString::fromLatin1(primary));
    return d;
}

} // namespace

TEST(ScreenDef, TwelveLinesWrittenAndReadBackInOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ScreenDef.txt"));
    ScreenDef d = stored(10, 20, 600, 800);
    d.setLine(9, QStringLiteral("kept as read"));
    d.capture(QRect(100, 50, 900, 700), ScreenDef::State::Maximized, {kLeft, kRight},
              QStringLiteral("/data/set"));
    d.setMonitorIndexes({kLeft, kRight});
    ASSERT_TRUE(d.write(file));
    const ScreenDef back = ScreenDef::read(file);
    const QStringList expected = {"100",  "50", "700",          "900",       "wsMaximized", "1080",
                                  "1920", "1",  "kept as read", "/data/set", "0",           "1"};
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(back.line(i), expected.at(i - 1)) << "line " << i;
}

// The expected rectangles follow from kLeft's available area of 1920 by 1040. With the second
// monitor gone, 1000 by 800 is centred: (1920 - 1000) / 2 = 460 and (1040 - 800) / 2 = 120.
// Hanging over the edge, 1500 + 800 passes 1920, so left becomes 1920 - 800 = 1120; 900 + 600
// passes 1040, so top becomes 440.
TEST(ScreenDef, RestoresOnTheRightMonitorAndNeverOffScreen)
{
    struct Case {
        const char* what;
        ScreenDef def;
        QList<Screen> screens;
        QRect expected;
    } cases[] = {
        {"as left", stored(100, 80, 700, 1000), {kLeft, kRight}, QRect(100, 80, 1000, 700)},
        {"on the second monitor",
         stored(2000, 100, 800, 1000, "wsNormal", "1024", "1280", "0"),
         {kLeft, kRight},
         QRect(2000, 100, 1000, 800)},
        {"second monitor gone: centred on the primary",
         stored(2000, 100, 800, 1000, "wsNormal", "1024", "1280", "0"),
         {kLeft},
         QRect(460, 120, 1000, 800)},
        {"hanging over the edge is pushed inside",
         stored(1500, 900, 600, 800),
         {kLeft},
         QRect(1120, 440, 800, 600)},
        {"larger than the monitor shrinks to it",
         stored(0, 0, 2000, 3000),
         {kLeft},
         QRect(0, 0, 1920, 1040)},
        {"height below 200 becomes 768",
         stored(10, 10, 150, 900),
         {kLeft},
         QRect(10, 10, 900, 768)},
        {"height below 200 when maximized takes the monitor height",
         stored(0, 0, 100, 1920, "wsMaximized", "1000"),
         {kLeft},
         QRect(0, 0, 1920, 1000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.def.restore(c.screens, QSize(1024, 700)), c.expected) << c.what;

    // An empty record centres the given default size: (1920 - 1024) / 2 = 448 and (1040 - 700) / 2
    // = 170.
    const ScreenDef empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.restore({kLeft}, QSize(1024, 700)), QRect(448, 170, 1024, 700));
}
