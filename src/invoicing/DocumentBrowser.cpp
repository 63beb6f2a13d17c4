/*
 * Keeps its own copy of the overview list and the index of the shown row, where -1 means none;
 * each move checks its bounds first and leaves the index as it was when it refuses.
 */
#include "invoicing/DocumentBrowser.h"

#include <algorithm>

namespace kolbrix::invoicing
{

void DocumentBrowser::setList(std::vector<DocumentListEntry> list, std::optional<qint64> select)
{
    list_ = std::move(list);
    pos_ = -1;
    // When `select` occurs more than once, the last match wins. With no match the last row is
    // shown, and an empty list gives -1.
    for (int i = 0; i < int(list_.size()); ++i)
        if (select && list_[size_t(i)].id == *select)
            pos_ = i;
    if (pos_ < 0)
        pos_ = int(list_.size()) - 1;
}

const DocumentListEntry* DocumentBrowser::current() const
{
    return pos_ >= 0 && pos_ < int(list_.size()) ? &list_[size_t(pos_)] : nullptr;
}

bool DocumentBrowser::prior()
{
    if (!hasPrior())
        return false;
    --pos_;
    return true;
}

bool DocumentBrowser::next()
{
    if (!hasNext())
        return false;
    ++pos_;
    return true;
}

bool DocumentBrowser::choose(int row)
{
    if (row < 0 || row >= int(list_.size()))
        return false;
    pos_ = row;
    return true;
}

void DocumentBrowser::stayNear(int row)
{
    pos_ = list_.empty() ? -1 : std::min(row, int(list_.size()) - 1);
}

} // namespace kolbrix::invoicing
