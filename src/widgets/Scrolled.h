#pragma once

class QScrollArea;
class QWidget;

namespace kolbrix::widgets
{

// The content in a scroll area that gives it all the room there is and scrolls only where a
// small screen (1366x768) gives less than the content needs.
QScrollArea* scrolled(QWidget* content);

// Moves the window's layout, with everything in it, into such a scroll area, which becomes
// what the window holds. The window can then be made smaller than its content.
void makeScrollable(QWidget* window);

} // namespace kolbrix::widgets
