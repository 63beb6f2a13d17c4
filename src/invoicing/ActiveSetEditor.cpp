/*
 * Hands out the InvoiceEditor for the active set's data folder and rebuilds it when the folder
 * changes. The file opener and tier lookup are stored here, so each new editor receives them and
 * an existing editor is updated at once.
 */
#include "invoicing/ActiveSetEditor.h"

#include "store/ActiveSet.h"

namespace kolbrix::invoicing
{

ActiveSetEditor::ActiveSetEditor(store::ActiveSet& set, Prompter& prompter, const Session& session)
    : set_(set), prompter_(prompter), session_(session)
{
}

ActiveSetEditor::~ActiveSetEditor() = default;

InvoiceEditor& ActiveSetEditor::forActiveSet()
{
    if (editor_ && folder_ == set_.dataFolder())
        return *editor_;
    // Assigning a new editor destroys the old one, so any pointer returned earlier by last()
    // becomes invalid.
    editor_ = std::make_unique<InvoiceEditor>(set_.connection(), set_.paths(), set_.dataFolder(),
                                              prompter_, session_);
    editor_->setFileOpener(openFile_);
    // An empty tier lookup is not passed on.
    if (tiers_)
        editor_->setTierLookup(tiers_);
    folder_ = set_.dataFolder();
    return *editor_;
}

void ActiveSetEditor::setFileOpener(std::function<void(const QString&)> open)
{
    openFile_ = std::move(open);
    if (editor_)
        editor_->setFileOpener(openFile_);
}

void ActiveSetEditor::setTierLookup(TierLookup tiers)
{
    tiers_ = std::move(tiers);
    if (editor_)
        editor_->setTierLookup(tiers_);
}

} // namespace kolbrix::invoicing
