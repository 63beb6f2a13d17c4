/*
 * Builds the register's two account pages and drives them. RegisterPages owns the shared
 * RegisterCursor and the account editor, and lays out both pages around one AccountForm. It routes
 * the toolbar buttons, account list, overdue panel and statistics timer through guard(), so a
 * StoreError becomes an error prompt. Moves, saves and cancels end in showCurrent(), which reloads
 * the account, refills the list and resets the toolbars, statistics and notice. installRegister
 * places these pages, the company profile and the phone book in the main window and wires the menu
 * entries, caption, status bar and navigation.
 */
#include "register/RegisterPages.h"
#include "ledger/Chart.h"

#include "core/Prompter.h"
#include "register/AccountForm.h"
#include "register/CustomerStatisticsPanel.h"
#include "register/OverduePanel.h"
#include "register/ProfilePages.h"
#include "register/RegisterCaptions.h"
#include "register/StatementDialog.h"
#include "store/ActiveSet.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "widgets/MainHost.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kolbrix::reg
{

namespace cap = caption::reg;

RegisterPages::RegisterPages(store::ActiveSet& set, Session& session, Prompter& prompter,
                             store::BusyFlag::Sleeper sleeper, QObject* parent)
    : QObject(parent), set_(set), session_(session), prompter_(prompter),
      cursor_(set.connection(), session),
      editor_(set.connection(), set.paths(), cursor_, prompter, session, std::move(sleeper))
{
    // The timer is single-shot at 500 ms and restarted by each company-name edit. Fast typing
    // therefore triggers one statistics query, after the last keystroke.
    statTimer_ = new QTimer(this);
    statTimer_->setObjectName(QStringLiteral("KundeStatTimer"));
    statTimer_->setSingleShot(true);
    statTimer_->setInterval(500);
    connect(statTimer_, &QTimer::timeout, this, [this] { guard([&] { updateStatistics(); }); });
    // The form must exist before buildPage1 and buildPage2, which embed its field groups and
    // connect to its signal.
    form_ = new AccountForm(set.connection(), session, prompter, editor_, this);
    page1_ = buildPage1();
    page2_ = buildPage2();
    const QString accFont = set.paths().accFont();
    // Any content but "0" counts as on; a missing file as well.
    auto option = [&](const char* file) {
        // For example, a file holding " 0 " trims to "0" and turns the option off. A file holding
        // "yes", or no file at all, turns it on.
        return store::settings::readLine(store::Paths::child(accFont, QString::fromLatin1(file)),
                                         QStringLiteral("1"))
                   .trimmed() != QStringLiteral("0");
    };
    setContactTabStops(option("tabkon.inf"));
    setFurtherTabStops(option("tabyde.inf"));
    // The marker and the filter are set before refresh(), so the first reload reads the rows the
    // register shows.
    cursor_.setWindowMarker(WindowMarker::Register);
    cursor_.setFilterMode(filter::Original);
    refresh();
    // The collective row "KUNDER" looks like a customer to a new user: the register opens
    // on the first real account, or empty and ready for the first one.
    cursor_.firstRealAccount();
    showCurrent();
    // The filter watches only the first page; eventFilter reacts to that page's Show event.
    page1_->installEventFilter(this);
}

RegisterPages::~RegisterPages()
{
    // The pages are built without a parent. Once the host has taken them, they are its to delete,
    // so only a page still without a parent is deleted here. A page already destroyed reads as
    // null.
    for (QWidget* page : {page1_.data(), page2_.data()})
        if (page && !page->parent())
            delete page;
}

QString RegisterPages::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

// Only StoreError is caught and shown, in the session's language. Any other exception passes on to
// the caller.
void RegisterPages::guard(const std::function<void()>& work)
{
    try {
        work();
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
}

QWidget* RegisterPages::buildToolbar(int which)
{
    // The second page's buttons carry the suffix 3, as the main window's second toolbar.
    const QString suffix = which == 0 ? QString() : QStringLiteral("3");
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const MessageText& text, const QString& name) {
        auto* b = new QPushButton(t(text), bar);
        b->setObjectName(name + suffix);
        row->addWidget(b);
        return b;
    };
    // bars_ holds both toolbars, and updateToolbar sets the buttons of both the same way.
    Bar& b = bars_[which];
    b.insert = button(cap::OpretNy, QStringLiteral("KartotekInsertSB"));
    b.edit = button(cap::Rediger, QStringLiteral("KartotekEditSB"));
    b.save = button(cap::Gem, QStringLiteral("KartotekPostSB"));
    b.cancel = button(cap::Annuller, QStringLiteral("KartotekCancelSB"));
    // The second page's delete button has a lower-case 'delete' before the suffix, giving
    // "KartotekdeleteSB3".
    b.remove = button(cap::Slet, which == 0 ? QStringLiteral("KartotekDeleteSB")
                                            : QStringLiteral("KartotekdeleteSB"));
    b.prior = button(cap::Forrige, QStringLiteral("KartotekPriorSB"));
    b.next = button(cap::Naeste, QStringLiteral("KartotekNextSB"));
    row->addStretch(1);
    connect(b.insert, &QPushButton::clicked, this, &RegisterPages::insertRow);
    connect(b.edit, &QPushButton::clicked, this, &RegisterPages::editRow);
    connect(b.save, &QPushButton::clicked, this, &RegisterPages::saveRow);
    connect(b.cancel, &QPushButton::clicked, this, &RegisterPages::cancelRow);
    connect(b.remove, &QPushButton::clicked, this, &RegisterPages::deleteRow);
    connect(b.prior, &QPushButton::clicked, this, &RegisterPages::prior);
    connect(b.next, &QPushButton::clicked, this, &RegisterPages::next);
    return bar;
}

QWidget* RegisterPages::buildPage1()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabShKunde1"));
    auto* col = new QVBoxLayout(page);
    col->addWidget(buildToolbar(0));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(t(cap::Konti), page));
    accountList_ = new QComboBox(page);
    accountList_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    accountList_->setMinimumWidth(260);
    top->addWidget(accountList_, 1);
    header1_ = new QLabel(page);
    header1_->setObjectName(QStringLiteral("KartotekHeader1"));
    QFont f = header1_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    header1_->setFont(f);
    top->addWidget(header1_, 2);
    col->addLayout(top);
    // The panel asks through this callback whether an account is being edited.
    overdue_ = new OverduePanel(
        set_.connection(), session_, [this] { return editor_.state() != EditState::Browse; }, page);
    col->addWidget(overdue_);
    connect(overdue_, &OverduePanel::statementRequested, this, &RegisterPages::showStatement);
    connect(overdue_, &OverduePanel::rowActivated, this, &RegisterPages::openOverdue);
    // The item data holds the Kartotek ID stored by fillAccountList. If the move fails, the page
    // stays as it is.
    connect(accountList_, &QComboBox::activated, this, [this](int index) {
        guard([&] {
            if (cursor_.moveTo(accountList_->itemData(index).toLongLong()))
                showCurrent();
        });
    });

    col->addWidget(form_->buildMainFields(page));
    stats_[0] = new CustomerStatisticsPanel(1, session_.language, page);
    col->addWidget(stats_[0]);
    col->addStretch(1);

    connect(form_, &AccountForm::companyNameEdited, this, &RegisterPages::companyNameEdited);
    return page;
}

QWidget* RegisterPages::buildPage2()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabShKunde2"));
    auto* col = new QVBoxLayout(page);
    col->addWidget(buildToolbar(1));
    header2_ = new QLabel(page);
    header2_->setObjectName(QStringLiteral("KartotekHeader2"));
    // This copies the first header's enlarged bold font, so buildPage1 must run before this page
    // is built.
    header2_->setFont(header1_->font());
    col->addWidget(header2_);

    col->addWidget(form_->buildFurtherFields(page));
    stats_[1] = new CustomerStatisticsPanel(2, session_.language, page);
    col->addWidget(stats_[1]);
    col->addStretch(1);
    return page;
}

void RegisterPages::setContactTabStops(bool on)
{
    form_->setContactTabStops(on);
}

void RegisterPages::setFurtherTabStops(bool on)
{
    form_->setFurtherTabStops(on);
}

void RegisterPages::setStatementOpener(std::function<void(qint64, const QString&)> opener)
{
    openStatement_ = std::move(opener);
}

void RegisterPages::refresh()
{
    guard([&] {
        cursor_.reload();
        fillAccountList();
        if (editor_.state() == EditState::Browse)
            showCurrent();
    });
}

void RegisterPages::backFromOtherWindow()
{
    guard([&] {
        // Another window may have left its own filter mode; this restores the same text as
        // filter::Original.
        cursor_.setFilterMode(QStringLiteral("Original"));
        cursor_.reload();
        // If the remembered row is still visible, the cursor goes back to it. Otherwise the row
        // the reload settled on becomes the remembered one.
        if (const std::optional<qint64> id = cursor_.rememberedId(); !id || !cursor_.moveTo(*id))
            cursor_.remember(cursor_.currentId());
        fillAccountList();
        if (editor_.state() == EditState::Browse)
            showCurrent();
    });
}

void RegisterPages::fillAccountList()
{
    // The combo's signals are blocked while it is rebuilt, so no connected slot reacts to the
    // intermediate entries.
    const QSignalBlocker quiet(accountList_);
    accountList_->clear();
    // Only rows with Original 1 enter the list, so system and chart rows of other modes are left
    // out.
    for (const CursorRow& r : cursor_.rows())
        if (r.accountRow)
            accountList_->addItem(r.companyName, r.id);
    // When no row is current or the current row is not listed, findData gives -1 and the list
    // shows no selection.
    accountList_->setCurrentIndex(
        accountList_->findData(cursor_.currentId() ? QVariant(*cursor_.currentId()) : QVariant()));
}

void RegisterPages::showCurrent()
{
    // With no current row, the form shows an empty AccountRow.
    std::optional<AccountRow> row;
    if (const std::optional<qint64> id = cursor_.currentId())
        row = loadAccount(set_.connection(), *id);
    show(row.value_or(AccountRow{}));
    fillAccountList();
    setEditable(false);
    updateToolbar();
    updateStatistics();
    updateNotice();
    Q_EMIT currentChanged(cursor_.currentId());
}

void RegisterPages::show(const AccountRow& row)
{
    form_->show(row);
    header1_->setText(row.companyName);
    header2_->setText(row.companyName);
}

void RegisterPages::setEditable(bool on)
{
    form_->setEditable(on);
    accountList_->setEnabled(!on);
}

void RegisterPages::updateToolbar()
{
    // In browse state only the navigation, insert, edit and delete buttons can be enabled. While
    // an edit is open only save and cancel are.
    const bool browse = editor_.state() == EditState::Browse;
    const bool rows = cursor_.count() > 0;
    for (Bar& b : bars_) {
        b.insert->setEnabled(browse);
        b.edit->setEnabled(browse && rows);
        b.remove->setEnabled(browse && rows);
        b.prior->setEnabled(browse && cursor_.hasPrior());
        b.next->setEnabled(browse && cursor_.hasNext());
        b.save->setEnabled(!browse);
        b.cancel->setEnabled(!browse);
    }
}

void RegisterPages::insertRow()
{
    guard([&] {
        // The editor supplies the new row's starting values, which are shown before the page turns
        // editable.
        const AccountRow row = editor_.beginNew();
        show(row);
        setEditable(true);
        updateToolbar();
        updateNotice();
        Q_EMIT editing(true);
        form_->focus(Field::CompanyName);
    });
}

void RegisterPages::editRow()
{
    guard([&] {
        // The editor may refuse the edit, for example when no row is current; the page then stays
        // in browse state.
        const std::optional<AccountRow> row = editor_.beginEdit(cursor_.currentId());
        if (!row)
            return;
        show(*row);
        setEditable(true);
        updateToolbar();
        updateNotice();
        Q_EMIT editing(true);
        form_->focus(Field::CompanyName);
    });
}

void RegisterPages::saveRow()
{
    guard([&] {
        AccountRow row = form_->collect();
        const SaveResult r = editor_.save(row);
        // A saved row is shown again as read from the store, through showCurrent().
        if (r.outcome == SaveOutcome::Saved) {
            showCurrent();
            Q_EMIT editing(false);
            return;
        }
        // A refused or declined save keeps what was typed, with the number as settled.
        form_->setNumber(row.number);
        if (r.focus)
            form_->focus(*r.focus);
    });
}

void RegisterPages::cancelRow()
{
    guard([&] {
        // The editor may decline the cancel, for example after a question to the user; the page
        // then stays in edit state.
        if (!editor_.cancel())
            return;
        showCurrent();
        Q_EMIT editing(false);
    });
}

void RegisterPages::deleteRow()
{
    guard([&] {
        // After a delete, showCurrent() moves to whatever row the cursor now holds.
        if (editor_.remove(cursor_.currentId()))
            showCurrent();
    });
}

void RegisterPages::prior()
{
    guard([&] {
        if (cursor_.prior())
            showCurrent();
    });
}

void RegisterPages::next()
{
    guard([&] {
        if (cursor_.next())
            showCurrent();
    });
}

void RegisterPages::companyNameEdited(const QString& text)
{
    header1_->setText(text);
    header2_->setText(text);
    // The statistics need an account number; with an empty number no query is scheduled.
    if (!form_->number().trimmed().isEmpty())
        statTimer_->start();
}

bool RegisterPages::eventFilter(QObject* watched, QEvent* event)
{
    // An empty register waits for its first account when its page comes up.
    if (watched == page1_ && event->type() == QEvent::Show && !cursor_.current() &&
        editor_.state() == EditState::Browse)
        bars_[0].insert->setFocus();
    return QObject::eventFilter(watched, event);
}

void RegisterPages::updateStatistics()
{
    // The timer is stopped so that a direct call cancels a pending delayed one.
    statTimer_->stop();
    const StatisticsView view =
        customerStatistics(set_.connection(), form_->status(), form_->number());
    for (CustomerStatisticsPanel* panel : stats_)
        panel->showView(view, session_.numberFormat);
}

void RegisterPages::openOverdue(int row)
{
    const OverdueInvoice* shown = overdue_->shownAt(row);
    // Clicks on overdue rows are ignored while an account is being edited.
    if (!shown || editor_.state() != EditState::Browse)
        return;
    // The row is copied before showCurrent(), which refreshes the overdue panel, so the callback
    // gets the values as they were clicked.
    const OverdueInvoice invoice = *shown;
    if (invoice.accountName.isEmpty())
        return;
    guard([&] {
        // The document's own account, and by its name when the row has no parent.
        if (!cursor_.moveTo(invoice.parentId) && !cursor_.moveToAccount(invoice.accountName))
            return;
        showCurrent();
        if (openInvoice_)
            openInvoice_(invoice);
    });
}

void RegisterPages::updateNotice()
{
    overdue_->showNotice();
}

void RegisterPages::checkOverdue()
{
    overdue_->check();
}

void RegisterPages::showOverdueList()
{
    overdue_->showList();
}

void RegisterPages::closeOverdue()
{
    overdue_->closeList();
}

const DueNotice& RegisterPages::dueNotice() const
{
    return overdue_->notice();
}

void RegisterPages::showStatement()
{
    guard([&] {
        const std::optional<AccountRow> row =
            cursor_.currentId() ? loadAccount(set_.connection(), *cursor_.currentId())
                                : std::nullopt;
        if (!row)
            return;
        // A number text that is not numeric converts to 0.
        const qint64 number = row->number.toLongLong();
        if (openStatement_) {
            openStatement_(number, row->accountName);
            return;
        }
        // Until the account overview takes it over, the statement shows in a dialog of its own.
        StatementDialog dialog(row->number, row->accountName,
                               accountStatement(set_.connection(), number), session_, page1_);
        dialog.exec();
    });
}

// ---------------------------------------------------------------------------------------

RegisterPages* installRegister(MainHost& host, store::ActiveSet& set, Session& session,
                               Prompter& prompter)
{
    QWidget& window = *host.widget();
    // The window is only a temporary parent; the next step moves the pages under their first page.
    auto* pages = new RegisterPages(set, session, prompter, {}, &window);
    // The pages belong to the active set: when a set switch takes the first page down, the
    // object and its connections go with it.
    pages->setParent(pages->page1());
    host.setPage(QStringLiteral("TabShKunde1"), pages->page1());
    host.setPage(QStringLiteral("TabShKunde2"), pages->page2());
    // The Tab-order options of "Speciel" take effect at once.
    if (QAction* a = window.findChild<QAction*>(QStringLiteral("Tabuleringvedkontaktperson1")))
        QObject::connect(a, &QAction::toggled, pages, &RegisterPages::setContactTabStops);
    if (QAction* a =
            window.findChild<QAction*>(QStringLiteral("Tabuleringvedyderligereoplysninger1")))
        QObject::connect(a, &QAction::toggled, pages, &RegisterPages::setFurtherTabStops);

    // "Vis ny information ved opstart": ticked from "nyinfo.inf", looks at once when ticked.
    if (QAction* news = window.findChild<QAction*>(QStringLiteral("Visnyinformation1"))) {
        news->setEnabled(true);
        news->setToolTip(QString());
        news->setCheckable(true);
        news->setChecked(showNewsAtStart(set.paths()));
        // The lambda captures paths by value, so the slot holds its own copy.
        const store::Paths& paths = set.paths();
        QObject::connect(news, &QAction::toggled, pages, [pages, paths](bool on) {
            storeShowNewsAtStart(paths, on);
            if (on)
                pages->checkOverdue();
            else
                pages->closeOverdue();
        });
        // This runs the overdue check at install time when the option is already on.
        if (news->isChecked())
            pages->checkOverdue();
    }

    auto* profile = new CompanyProfilePage(set, session, prompter);
    auto* phones = new PhoneBookPage(set, session, prompter);
    host.setPage(QStringLiteral("TabShFirma"), profile);
    host.setPage(QStringLiteral("TabShTelefon"), phones);
    // host is captured by reference, so it must outlive the window's connections.
    auto toRegister = [&host] {
        host.showAllPages();
        host.showPage(QStringLiteral("TabShKunde1"));
    };
    QObject::connect(profile, &CompanyProfilePage::backToRegister, &window, toRegister);
    QObject::connect(phones, &PhoneBookPage::backToRegister, &window, toRegister);
    QObject::connect(profile, &CompanyProfilePage::captionChanged, &window,
                     &QWidget::setWindowTitle);
    QObject::connect(profile, &CompanyProfilePage::companySaved, &window,
                     [&host](const QString& name) { host.setCompanyName(name); });
    auto status = [&host](const QString& text) { host.showStatus(text); };
    QObject::connect(profile, &CompanyProfilePage::statusMessage, &window, status);
    QObject::connect(phones, &PhoneBookPage::statusMessage, &window, status);
    // The entries that lead to the pages are wired once; the pages may be built again.
    if (window.property("registerEntriesWired").toBool())
        return pages;
    window.setProperty("registerEntriesWired", true);
    // The profile button is enabled and connected only once per window, because the early return
    // above stops a second wiring.
    if (auto* button = window.findChild<QToolButton*>(QStringLiteral("FirmaProfilTB"))) {
        button->setEnabled(true);
        button->setToolTip(QString());
        QObject::connect(button, &QToolButton::clicked, &window,
                         [&host] { host.showOnlyPage(QStringLiteral("TabShFirma")); });
    }
    host.setSideAction(QStringLiteral("TelefonSB"),
                       [&host] { host.showOnlyPage(QStringLiteral("TabShTelefon")); });
    return pages;
}

} // namespace kolbrix::reg
