/*
 * Lets the user edit the posting accounts and the two collective accounts in one modal dialog.
 * values_ is loaded once and is the single source the widgets are redrawn from through
 * showAccount. Picks and typed numbers go through chooseAccount, which may refuse, and the row is
 * redrawn either way, so a refused entry returns to the stored value. Gem stores everything, while
 * the register button rewrites only the collective files and closes on success.
 */
#include "invoicing/PostingAccountsWindow.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "invoicing/PostingAccountsCaptions.h"
#include "store/ActiveSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolbrix::invoicing
{

PostingAccountsWindow::PostingAccountsWindow(store::ActiveSet& set, Session& session,
                                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("FakturaFinansForm1"));
    setWindowTitle(t(caption::FinansopsaetningTitle));
    // Loaded before the widgets exist so that showValues at the end can fill them. Any repair
    // messages appear before the window does.
    values_ = loadPostingAccounts(set.connection(), set.dataFolder(), prompter, session.language);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* holdingsBox = new QGroupBox(t(caption::PaBeholdningskonti), this);
    holdingsBox->setObjectName(QStringLiteral("Beholdningskonti"));
    auto* holdingsGrid = new QGridLayout(holdingsBox);
    int row = 0, holdingRow = 0;
    for (const PostingAccountField& f : postingAccountFields()) {
        const int i = static_cast<int>(f.which);
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(f.numberField));
        // A number may be typed as well as picked.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // The blank first item has null data and stands for "no account". showAccount selects
        // index 0 for number 0, and accountChosen clears the field on null data.
        box->addItem(QString(), QVariant());
        for (const AccountRef& a : chartAccounts(set.connection(), f.which))
            box->addItem(QStringLiteral("%1  %2").arg(a.number).arg(a.name), a.number);
        auto* name = new QLineEdit(this);
        name->setObjectName(QString::fromLatin1(f.nameField));
        name->setReadOnly(true);
        numbers_[i] = box;
        names_[i] = name;
        // Konto1 to Konto3 go into the holdings box, with a row counter of their own.
        const bool holding = f.which == PostingAccount::Konto1 ||
                             f.which == PostingAccount::Konto2 || f.which == PostingAccount::Konto3;
        QGridLayout* target = holding ? holdingsGrid : grid;
        const int r = holding ? holdingRow++ : row++;
        target->addWidget(new QLabel(t(f.caption), this), r, 0);
        target->addWidget(box, r, 1);
        target->addWidget(name, r, 2);
        // activated is emitted only on a user's choice, so the setCurrentIndex call in showAccount
        // does not loop back here.
        connect(box, &QComboBox::activated, this, [this, f, box] { accountChosen(f.which, box); });
        // editingFinished fires on Enter or when focus leaves, covering numbers that were typed
        // rather than picked.
        connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                [this, f, box] { accountTyped(f.which, box); });
    }
    layout->addLayout(grid);
    layout->addWidget(holdingsBox);

    auto* collective = new QGridLayout;
    debtor_ = new QLineEdit(this);
    debtor_->setObjectName(QStringLiteral("Debitorsum"));
    creditor_ = new QLineEdit(this);
    creditor_->setObjectName(QStringLiteral("Kreditorsum"));
    collective->addWidget(new QLabel(t(caption::PaTilgodeDebitor), this), 0, 0);
    collective->addWidget(debtor_, 0, 1);
    collective->addWidget(new QLabel(t(caption::PaKreditorSamlekonto), this), 1, 0);
    collective->addWidget(creditor_, 1, 1);
    layout->addLayout(collective);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(t(caption::PaGem), this);
    save->setObjectName(QStringLiteral("GemSB"));
    // Without autoDefault, pressing Enter to finish a typed account does not also click one of the
    // buttons.
    save->setAutoDefault(false);
    auto* back = new QPushButton(t(caption::PaKartotek), this);
    back->setObjectName(QStringLiteral("KartotekSB"));
    back->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &PostingAccountsWindow::save);
    connect(back, &QPushButton::clicked, this, &PostingAccountsWindow::backToRegister);

    showValues();
}

PostingAccountsWindow::~PostingAccountsWindow()
{
    // The boxes' line edits report leaving when the base class deletes them, by then
    // no longer to this window.
    for (QComboBox* box : numbers_)
        if (box && box->lineEdit())
            box->lineEdit()->disconnect(this);
}

QString PostingAccountsWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void PostingAccountsWindow::showValues()
{
    for (const PostingAccountField& f : postingAccountFields())
        showAccount(f.which);
    debtor_->setText(values_.debtorText);
    creditor_->setText(values_.creditorText);
}

void PostingAccountsWindow::showAccount(PostingAccount field)
{
    const int i = static_cast<int>(field);
    const AccountRef& a = values_.accounts[i];
    // Number 0 selects the blank item; any other number is looked up and gives -1 when the list
    // does not offer it.
    const int index = a.number ? numbers_[i]->findData(a.number) : 0;
    numbers_[i]->setCurrentIndex(index);
    // A stored account the list does not offer shows as its number; the save refuses it.
    if (index < 0)
        numbers_[i]->setEditText(QString::number(a.number));
    names_[i]->setText(a.name);
}

void PostingAccountsWindow::accountChosen(PostingAccount field, QComboBox* box)
{
    const QVariant number = box->currentData();
    if (number.isNull())
        values_[field] = {};
    else
        chooseAccount(set_.connection(), values_, field, number.toLongLong(), prompter_,
                      session_.language);
    showAccount(field);
}

void PostingAccountsWindow::accountTyped(PostingAccount field, QComboBox* box)
{
    // The number leads the text, as the list shows it.
    const QString typed = box->currentText().trimmed();
    bool ok = false;
    // "5600  Bank" gives 5600, and "5600" alone gives 5600 as well. An unchanged number is not
    // looked up again, so leaving a box right after a pick does not repeat its check.
    const qint64 number = typed.section(u' ', 0, 0).toLongLong(&ok);
    if (typed.isEmpty())
        values_[field] = {};
    else if (!ok)
        prompter_.warning(QString(), t(msg::AccountNumberInvalid));
    else if (number != values_[field].number)
        chooseAccount(set_.connection(), values_, field, number, prompter_, session_.language);
    showAccount(field);
}

void PostingAccountsWindow::save()
{
    values_.debtorText = debtor_->text();
    values_.creditorText = creditor_->text();
    // The result is not used, and the window stays open after a save or a refusal.
    savePostingAccounts(set_.connection(), set_.dataFolder(), values_, prompter_,
                        session_.language);
}

void PostingAccountsWindow::backToRegister()
{
    // Account changes made in the window are not stored by this button, only the two collective
    // texts.
    if (saveCollectiveAccounts(set_.dataFolder(), debtor_->text(), creditor_->text(), prompter_,
                               session_.language))
        accept();
}

void showPostingAccounts(QWidget* parent, store::ActiveSet& set, Session& session,
                         Prompter& prompter)
{
    // A stack-owned dialog; exec blocks until it is closed.
    PostingAccountsWindow window(set, session, prompter, parent);
    window.exec();
}

} // namespace kolbrix::invoicing
