/*
 * Finds a value of a search entry through a drop-down, a line over a list, and makes the row found
 * current. SearchDropDown asks its Search for at most kRows hits on each edit and fills the list.
 * It emits rowReached when a row is reached, and chosen on Enter or a double click. FindDialog
 * builds the Search when an entry is chosen, switches the shared register cursor to document rows
 * when the entry needs it, and acts on each hit at once. Its done restores the cursor's original
 * filter and account before closing. CopyPickDialog wraps one drop-down and returns the row last
 * reached.
 */
#include "invoicing/FindDialog.h"

#include "core/Prompter.h"
#include "invoicing/SearchCaptions.h"
#include "register/RegisterCursor.h"
#include "store/StoreError.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kolbrix::invoicing
{

namespace
{

// The drop-down shows this many rows at a time.
constexpr int kVisibleRows = 14;

// Runs one step and turns a store::StoreError into an error message in the session's language,
// with an empty title; any other exception passes through. A failing step stops where it threw, so
// what it did before stays done; a fill that never ran leaves the list with its old rows.
template <class Work> void guarded(Prompter& prompter, Language lang, Work work)
{
    try {
        work();
    } catch (const store::StoreError& e) {
        prompter.error(QString(), e.text(lang));
    }
}

} // namespace

// --- the drop-down -----------------------------------------------------------------------

SearchDropDown::SearchDropDown(Prompter& prompter, const Session& session, QWidget* parent)
    : QWidget(parent), prompter_(prompter), session_(session)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("SoegEdit"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("SoegListe"));
    list_->setUniformItemSizes(true);
    list_->setFocusPolicy(Qt::NoFocus); // the keys stay in the line and move the list
    // Height comes from the font: with a 16-pixel line height the list is at least 16 × 14 = 224
    // pixels tall.
    list_->setMinimumHeight(list_->fontMetrics().height() * kVisibleRows);
    list_->hide();
    col->addWidget(line_);
    col->addWidget(list_);
    // The filter sees the line's key presses first, so the arrow, page and Enter keys drive the
    // list while the list itself never has the focus.
    line_->installEventFilter(this);
    // textEdited fires only for the user's edits, not for line_->clear() in clear, so clearing
    // never starts a search.
    connect(line_, &QLineEdit::textEdited, this, &SearchDropDown::typed);
    // Row changes made by fill and typed happen with filling_ set and are skipped here, so
    // refilling the list or clearing its current row never reaches a row by itself.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_)
            pickRow(row);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT chosen(); });
}

void SearchDropDown::setSearch(std::unique_ptr<Search> search)
{
    // A null search leaves open and typing doing nothing until another is set.
    search_ = std::move(search);
    clear();
}

void SearchDropDown::clear()
{
    // The reached row is forgotten here and only here; refilling the list keeps it.
    reached_.reset();
    line_->clear();
    fill({});
    list_->hide();
}

bool SearchDropDown::isOpen() const
{
    return !list_->isHidden();
}

void SearchDropDown::open()
{
    if (!search_)
        return;
    // A store failure skips the fill, but the list is still shown with whatever rows it had.
    guarded(prompter_, session_.language, [&] { fill(search_->find(line_->text(), kRows)); });
    list_->show();
    line_->setFocus();
}

void SearchDropDown::fill(std::vector<SearchHit> hits)
{
    // filling_ covers the whole refill, because clearing the list and setting row -1 both change
    // the current row. Row -1 leaves nothing current, so the next Down key lands on the first row.
    filling_ = true;
    hits_ = std::move(hits);
    list_->clear();
    for (const SearchHit& h : hits_)
        list_->addItem(h.value);
    list_->setCurrentRow(-1);
    filling_ = false;
}

void SearchDropDown::typed(const QString& text)
{
    if (!search_)
        return;
    list_->show();
    guarded(prompter_, session_.language, [&] {
        fill(search_->find(text, kRows));
        // As the drop-down of a lookup does: the first value that begins with the text is
        // reached at once.
        if (!hits_.empty() && startsWithDanish(hits_.front().value, text) && !text.isEmpty()) {
            // Example: the text "Ha" with the hits "Hansen" and "Bo Hansen" reaches Hansen in row
            // 0; if "Bo Hansen" came first, nothing is reached. The row is set under filling_ and
            // then picked directly, so rowReached is emitted exactly once.
            filling_ = true;
            list_->setCurrentRow(0);
            filling_ = false;
            pickRow(0);
        }
    });
}

void SearchDropDown::pickRow(int row)
{
    // Row -1, which clearing the list sends, and any row past the hits leave the reached row as it
    // was.
    if (row < 0 || row >= int(hits_.size()))
        return;
    // A copy is kept, so reached() still answers after the list is refilled.
    reached_ = hits_[size_t(row)];
    Q_EMIT rowReached(*reached_);
}

bool SearchDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_PageDown:
            step = kVisibleRows;
            break;
        case Qt::Key_PageUp:
            step = -kVisibleRows;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter chooses only when a row is current; with none the key goes on to the line as
            // usual.
            if (list_->currentRow() >= 0) {
                Q_EMIT chosen();
                return true;
            }
            return false;
        default:
            return false;
        }
        // A navigation key on a closed list only opens it and moves nothing, so the first Down
        // shows the list with no row current.
        if (!isOpen()) {
            open();
            return true;
        }
        if (list_->count() > 0) {
            // qBound keeps the row in range. From no row (-1), Down gives 0 and Up gives -2,
            // clamped to 0. From row 5, Page Up gives -9, clamped to 0. On the last of 500 rows,
            // Down stays on 499. Setting the row fires currentRowChanged, which reaches it.
            const int row = qBound(0, list_->currentRow() + step, list_->count() - 1);
            list_->setCurrentRow(row);
            list_->scrollToItem(list_->item(row));
        }
        // These keys are eaten even on an empty list, so they never move the text cursor in the
        // line.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- "Søg" -------------------------------------------------------------------------------

FindDialog::FindDialog(store::Connection& conn, Session& session, Prompter& prompter,
                       QWidget* parent)
    : QDialog(parent), conn_(conn), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(t(caption::SoegTitle));
    setModal(true);
    auto* col = new QVBoxLayout(this);
    choose_ = new QLabel(t(caption::SoegVaelg), this);
    entryList_ = new QListWidget(this);
    entryList_->setObjectName(QStringLiteral("SoegValg"));
    // The buddy lets the label's mnemonic move the focus to the list. The prompt's buddy is the
    // drop-down's line, the widget that takes the keys.
    choose_->setBuddy(entryList_);
    prompt_ = new QLabel(t(caption::SoegIndtast), this);
    prompt_->setObjectName(QStringLiteral("SoegPrompt"));
    dropDown_ = new SearchDropDown(prompter_, session_, this);
    prompt_->setBuddy(dropDown_->line());
    col->addWidget(choose_);
    col->addWidget(entryList_);
    col->addWidget(prompt_);
    col->addWidget(dropDown_, 1);

    auto* row = new QHBoxLayout;
    goToButton_ = new QPushButton(t(caption::SoegGaaTil), this);
    goToButton_->setObjectName(QStringLiteral("GaaTilSB"));
    // No button is auto-default, so none becomes the dialog's default when it has the focus. Enter
    // on the line with no row current then clicks nothing.
    goToButton_->setAutoDefault(false);
    auto* close = new QPushButton(t(caption::SoegAfslut), this);
    close->setObjectName(QStringLiteral("AfslutSB"));
    close->setAutoDefault(false);
    auto* cancel = new QPushButton(t(caption::SoegFortryd), this);
    cancel->setObjectName(QStringLiteral("FortrydSB"));
    cancel->setAutoDefault(false);
    row->addWidget(goToButton_);
    row->addStretch();
    row->addWidget(close);
    row->addWidget(cancel);
    col->addLayout(row);
    // Tab runs from the entry list to the line, then through the three buttons from left to right.
    setTabOrder(entryList_, dropDown_->line());
    setTabOrder(dropDown_->line(), goToButton_);
    setTabOrder(goToButton_, close);
    setTabOrder(close, cancel);

    // The timer is single-shot and only showEvent starts it, in a field search. It opens the
    // drop-down kFieldDropDelayMs after the dialog is shown, and done stops it.
    dropTimer_ = new QTimer(this);
    dropTimer_->setSingleShot(true);
    dropTimer_->setInterval(kFieldDropDelayMs);
    connect(dropTimer_, &QTimer::timeout, dropDown_, &SearchDropDown::open);
    // The selection, not the current row: the list makes its first row current when it gets
    // the focus, and nothing is to be chosen before the user chooses it.
    connect(entryList_, &QListWidget::itemSelectionChanged, this, [this] {
        // A cleared selection gives an empty list and changes nothing; otherwise the first
        // selected row becomes the entry.
        const QList<QListWidgetItem*> chosen = entryList_->selectedItems();
        if (!chosen.isEmpty())
            chooseEntry(entryList_->row(chosen.front()));
    });
    connect(dropDown_, &SearchDropDown::rowReached, this, &FindDialog::reach);
    // Choosing a row by Enter or double click accepts the dialog, the same as Afslut.
    connect(dropDown_, &SearchDropDown::chosen, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(goToButton_, &QPushButton::clicked, this, &FindDialog::goToFound);
    resize(420, 520);
}

FindDialog::~FindDialog() = default;

QString FindDialog::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void FindDialog::start(Variant variant, const std::vector<SearchEntry>& entries)
{
    // Resets what a previous run left, except the callbacks, documents_ and cursor_.
    // setSearch(nullptr) makes the drop-down do nothing until an entry is chosen.
    variant_ = variant;
    entries_ = entries;
    entry_.reset();
    found_.reset();
    goTo_ = false;
    fieldSearch_ = false;
    dropTimer_->stop();
    dropDown_->setSearch(nullptr);
    // Signals are blocked while the list is rebuilt, so clearing and refilling it cannot fire
    // itemSelectionChanged and choose an entry.
    entryList_->blockSignals(true);
    entryList_->clear();
    entryList_->addItems(entryTexts(entries_, session_.language));
    entryList_->setCurrentRow(-1);
    entryList_->blockSignals(false);
    // With entries only the list shows; with none, as in a field search, the prompt and the
    // drop-down show instead.
    const bool list = !entries_.empty();
    choose_->setVisible(list);
    entryList_->setVisible(list);
    prompt_->setVisible(!list);
    dropDown_->setVisible(!list);
    goToButton_->hide();
}

void FindDialog::startRegister(reg::RegisterCursor& cursor, const QString& field)
{
    // The cursor is kept as a raw pointer and used again in done, so it must outlive the dialog's
    // run.
    cursor_ = &cursor;
    if (field.isEmpty()) {
        start(Variant::Register, registerSearchEntries());
        return;
    }
    // Order matters here. start clears fieldSearch_ and entries_, so both are set after it, and
    // chooseEntry(0) needs the single entry in place. The drop-down is not opened here; showEvent
    // starts the timer that opens it.
    start(Variant::Register, {});
    fieldSearch_ = true;
    entries_ = {fieldSearchEntry(field)};
    chooseEntry(0);
}

void FindDialog::startPhoneBook(std::function<void(qint64)> makeCurrent)
{
    // makeCurrent_ is set before start, which leaves it alone; a stale cursor_ stays, but only the
    // register variant uses it.
    makeCurrent_ = std::move(makeCurrent);
    start(Variant::PhoneBook, phoneBookSearchEntries());
}

void FindDialog::startDocumentList(std::vector<qint64> documentIds,
                                   std::function<void(qint64)> makeCurrent)
{
    documents_ = std::move(documentIds);
    makeCurrent_ = std::move(makeCurrent);
    start(Variant::DocumentList, documentListSearchEntries());
}

void FindDialog::chooseEntry(int index)
{
    if (index < 0 || index >= int(entries_.size()))
        return;
    // The row is set with signals blocked so this call does not come back in through
    // itemSelectionChanged; in a field search the list is hidden and left alone.
    if (!fieldSearch_) {
        entryList_->blockSignals(true);
        entryList_->setCurrentRow(index);
        entryList_->blockSignals(false);
    }
    const SearchEntry& e = entries_[size_t(index)];
    entry_ = e;
    // A new entry drops the previous hit, so Gå til and the move in done need a hit of this entry.
    found_.reset();
    session_.searchedField = e.field;
    prompt_->show();
    dropDown_->show();
    guarded(prompter_, session_.language, [&] {
        if (variant_ == Variant::Register) {
            // For document rows the filter mode of the kind is defined before it is selected. The
            // window marker points at the invoice window while the dialog is open.
            if (e.rows == SearchRows::Documents) {
                const QString mode = documentFilterMode(e.kind);
                cursor_->defineFilter(mode, documentRowsCondition(e.kind));
                cursor_->setFilterMode(mode);
                cursor_->setWindowMarker(reg::WindowMarker::Invoice);
            } else {
                // For other rows the cursor goes back to the original filter, and reloads only if
                // it had left it.
                if (cursor_->filterMode() != reg::filter::Original) {
                    cursor_->setFilterMode(reg::filter::Original);
                    cursor_->reload();
                }
                cursor_->setWindowMarker(reg::WindowMarker::Register);
            }
            // Gå til is offered only for document rows when an open-document callback was given;
            // the first reached row enables it.
            goToButton_->setVisible(e.rows == SearchRows::Documents && bool(openDocument_));
            goToButton_->setEnabled(false);
        }
        // If the cursor setup above throws, this line is never reached and the drop-down keeps its
        // previous search.
        auto search = std::make_unique<Search>(conn_, e, session_.language);
        if (variant_ == Variant::DocumentList)
            search->setDocuments(documents_);
        dropDown_->setSearch(std::move(search));
        // In a field search the timer opens the drop-down later; otherwise it opens at once with
        // the hits for the empty line.
        if (!fieldSearch_)
            dropDown_->open();
    });
    dropDown_->line()->setFocus();
}

void FindDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The timer is restarted on each show, so the delay counts from the latest show.
    if (fieldSearch_)
        dropTimer_->start();
}

void FindDialog::reach(const SearchHit& hit)
{
    if (!entry_)
        return;
    // The hit is stored before the cursor is touched, so it is kept even when moving fails.
    found_ = hit;
    guarded(prompter_, session_.language, [&] {
        switch (variant_) {
        case Variant::Register:
            // Document rows leave the cursor where it is; done moves it to the document's account.
            if (entry_->rows == SearchRows::Documents) {
                // The document is shown through its account when the dialog closes.
                goToButton_->setEnabled(true);
            } else if (!cursor_->moveTo(hit.id)) {
                cursor_->reload();
                cursor_->moveTo(hit.id);
            }
            break;
        case Variant::PhoneBook:
        case Variant::DocumentList:
            if (makeCurrent_)
                makeCurrent_(hit.id);
            break;
        }
    });
}

void FindDialog::goToFound()
{
    // Gå til needs a hit of a document entry; goTo_ then tells done to open it after closing.
    if (!found_ || !entry_ || entry_->rows != SearchRows::Documents)
        return;
    goTo_ = true;
    accept();
}

void FindDialog::done(int result)
{
    // Every way out ends here: Afslut, Fortryd, Enter or Escape. So the cursor is restored
    // whatever the result, and the timer cannot open the drop-down after closing.
    dropTimer_->stop();
    if (variant_ == Variant::Register && cursor_) {
        guarded(prompter_, session_.language, [&] {
            // The filter and the marker are reset every time, but the reload happens only if the
            // filter had changed.
            const bool documents = entry_ && entry_->rows == SearchRows::Documents;
            const bool reload = cursor_->filterMode() != reg::filter::Original;
            cursor_->setFilterMode(reg::filter::Original);
            cursor_->setWindowMarker(reg::WindowMarker::Register);
            if (reload)
                cursor_->reload();
            // For a document hit, the account holding it (parentId) becomes current, with the same
            // reload and retry as in reach.
            if (documents && found_ && !cursor_->moveTo(found_->parentId)) {
                cursor_->reload();
                cursor_->moveTo(found_->parentId);
            }
        });
        if (registerShown_)
            registerShown_();
    }
    QDialog::done(result);
    // Opening the document waits until QDialog::done has closed the dialog. goTo_ and found_ stay
    // set until the next start clears them.
    if (goTo_ && found_ && entry_ && openDocument_)
        openDocument_(found_->parentId, entry_->kind, found_->id);
}

// --- the pick dialog of the invoice copy --------------------------------------------------

CopyPickDialog::CopyPickDialog(store::Connection& conn, Session& session, Prompter& prompter,
                               QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(kolbrix::tr(caption::SoegTitle, session.language));
    setModal(true);
    auto* col = new QVBoxLayout(this);
    auto* label = new QLabel(kolbrix::tr(caption::KopiVaelg, session.language), this);
    dropDown_ = new SearchDropDown(prompter, session, this);
    label->setBuddy(dropDown_->line());
    col->addWidget(label);
    col->addWidget(dropDown_, 1);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(kolbrix::tr(caption::KopiOk, session.language),
                                  QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = buttons->addButton(kolbrix::tr(caption::KopiCancel, session.language),
                                      QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    col->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(dropDown_, &SearchDropDown::chosen, this, &QDialog::accept);
    // The searched field is written into the session once, at construction, not on each show.
    session.searchedField = invoiceCopyEntry().field;
    dropDown_->setSearch(std::make_unique<Search>(conn, invoiceCopyEntry(), session.language));
    resize(380, 420);
}

void CopyPickDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The drop-down opens on every show, with the hits for the empty line.
    dropDown_->open();
}

std::optional<qint64> CopyPickDialog::reachedInvoice() const
{
    // This is the last row reached, whether the dialog was accepted or rejected.
    if (const auto hit = dropDown_->reached())
        return hit->id;
    return std::nullopt;
}

std::optional<qint64> pickInvoiceToCopy(QWidget* parent, store::Connection& conn, Session& session,
                                        Prompter& prompter)
{
    CopyPickDialog dialog(conn, session, prompter, parent);
    // The result of exec is not used. An invoice reached is returned even after Cancel, and
    // nothing when no row was reached.
    dialog.exec();
    return dialog.reachedInvoice();
}

} // namespace kolbrix::invoicing
