/*
 * Wraps widgets in a frameless, resizable QScrollArea named after its content, and moves an
 * existing window layout into such an area.
 */
#include "widgets/Scrolled.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace kolbrix::widgets
{

QScrollArea* scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

void makeScrollable(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout)
        return;
    auto* content = new QWidget;
    content->setObjectName(window->objectName() + QStringLiteral("Content"));
    content->setLayout(layout); // takes the layout over, and the widgets in it
    // The window has no layout once content has taken it, so a new outer layout can be installed
    // here.
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrolled(content));
}

} // namespace kolbrix::widgets
