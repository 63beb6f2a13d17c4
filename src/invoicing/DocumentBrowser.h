#pragma once

#include "invoicing/Document.h"

#include <optional>
#include <vector>

namespace kolbrix::invoicing
{

// The documents the invoice window steps through, in the list's order, and the one shown.
class DocumentBrowser
{
public:
    // A new list: shows `select` when it is in it, else the last document.
    void setList(std::vector<DocumentListEntry> list, std::optional<qint64> select);
    const std::vector<DocumentListEntry>& list() const { return list_; }
    // The row shown; -1 when none.
    int position() const { return pos_; }
    const DocumentListEntry* current() const;

    bool hasPrior() const { return pos_ > 0; }
    bool hasNext() const { return pos_ >= 0 && pos_ + 1 < int(list_.size()); }
    // Each false (and nothing changes) where there is no such row.
    bool prior();
    bool next();
    bool choose(int row);
    // After the document at `row` left the list: the one now there, or the last.
    void stayNear(int row);

private:
    std::vector<DocumentListEntry> list_;
    int pos_ = -1;
};

} // namespace kolbrix::invoicing
