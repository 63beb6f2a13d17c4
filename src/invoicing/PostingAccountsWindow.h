#pragma once

#include "core/Session.h"
#include "invoicing/PostingAccounts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::invoicing
{

// "   Finansopsætning for system": the posting accounts of the set and the two collective
// accounts. Each account is picked from the chart or typed by its number; its name follows
// from the chart.
class PostingAccountsWindow : public QDialog
{
    Q_OBJECT
public:
    PostingAccountsWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                          QWidget* parent = nullptr);
    ~PostingAccountsWindow() override;

    const PostingAccounts& values() const { return values_; }

private:
    void accountChosen(PostingAccount field, QComboBox* box);
    void accountTyped(PostingAccount field, QComboBox* box);
    void showAccount(PostingAccount field);
    void save();
    void backToRegister();
    void showValues();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    PostingAccounts values_;
    std::array<QComboBox*, kPostingAccountCount> numbers_{};
    std::array<QLineEdit*, kPostingAccountCount> names_{};
    QLineEdit* debtor_ = nullptr;
    QLineEdit* creditor_ = nullptr;
};

// Shows the window modally; the finance tab calls this.
void showPostingAccounts(QWidget* parent, store::ActiveSet& set, Session& session,
                         Prompter& prompter);

} // namespace kolbrix::invoicing
