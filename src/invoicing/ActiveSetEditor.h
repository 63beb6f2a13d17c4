#pragma once

#include "invoicing/InvoiceEditor.h"

#include <functional>
#include <memory>

namespace kolbrix::store
{
class ActiveSet;
}

namespace kolbrix::invoicing
{

// The InvoiceEditor of the active set. An editor belongs to the set it was made for, so a
// set switch makes a new one; the tier lookup and the file opener carry over.
class ActiveSetEditor
{
public:
    ActiveSetEditor(store::ActiveSet& set, Prompter& prompter, const Session& session);
    ~ActiveSetEditor();

    // The editor of the set active now.
    InvoiceEditor& forActiveSet();
    // The editor made last (the one a draft belongs to); none before the first.
    InvoiceEditor* last() { return editor_.get(); }

    void setFileOpener(std::function<void(const QString& path)> open);
    void setTierLookup(TierLookup tiers);

private:
    store::ActiveSet& set_;
    Prompter& prompter_;
    const Session& session_;
    std::function<void(const QString&)> openFile_;
    TierLookup tiers_;
    std::unique_ptr<InvoiceEditor> editor_;
    QString folder_; // the data folder the editor was made for
};

} // namespace kolbrix::invoicing
