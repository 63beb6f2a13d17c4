#pragma once

#include "core/Language.h"

#include <QApplication>
#include <QFileInfo>
#include <QTreeWidget>

// What the set and backup windows share: texts of the two languages, lists, the hourglass.
namespace kolbrix::sets::windows
{

inline bool english(Language lang)
{
    return lang == Language::GB;
}

inline QString pick(Language lang, const char* dk, const char* gb)
{
    return QString::fromUtf8(english(lang) ? gb : dk);
}

inline QTreeWidget* makeList(const QStringList& headers, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(headers);
    list->setMinimumWidth(720);
    return list;
}

// The hourglass while work runs; gone before any question, and when the work throws.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release()
    {
        if (held_)
            QApplication::restoreOverrideCursor();
        held_ = false;
    }

private:
    bool held_ = true;
};

inline void fitColumns(QTreeWidget* list)
{
    for (int c = 0; c < list->columnCount() - 1; ++c)
        list->resizeColumnToContents(c);
}

inline bool sameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

} // namespace kolbrix::sets::windows
