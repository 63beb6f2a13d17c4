/*
 * Implements the letter window: a form over stored letters with a searchable list, an addressee
 * choice, two body editors, a standard-text panel and output buttons. The Browse, Insert and Edit
 * states decide which buttons and fields are live. setState recomputes this from list_ and
 * current_, so both must be up to date before it runs. After a successful save the shown letter is
 * reloaded from the store. Printing, PDF, e-mail and the word-processor merge first save a letter
 * that is being edited, then build their output from the stored row. installLetterWindow wires the
 * window into the main host.
 */
#include "merge/LetterWindow.h"

#include "core/DateText.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "merge/DocumentData.h"
#include "merge/LetterCaptions.h"
#include "merge/MergeError.h"
#include "merge/OfficeOutput.h"
#include "merge/StandardTextPanel.h"
#include "merge/Templates.h"
#include "printing/PageLayout.h"
#include "printing/PageOutput.h"
#include "printing/PageRenderer.h"
#include "register/CompanyProfile.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/StoreError.h"
#include "widgets/MainHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace kolbrix::merge
{

LetterWindow::LetterWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                           QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("BrevForm"));
    setWindowTitle(t(caption::BrevTitle));
    // opener_ and mailer_ are held as callables and used for all output; opener_ reports whether
    // the desktop accepted the file.
    opener_ = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    mailer_ = startEmail;
    build();
}

QString LetterWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void LetterWindow::build()
{
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const auto button = [&](const MessageText& text, const char* name) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    newB_ = button(caption::BrevOpretNy, "opretny");
    editB_ = button(caption::BrevRediger, "rediger");
    saveB_ = button(caption::BrevGem, "Gem");
    cancelB_ = button(caption::BrevAnnuller, "Annuler");
    deleteB_ = button(caption::BrevSlet, "slet");
    priorB_ = button(caption::BrevForrige, "Forrige");
    nextB_ = button(caption::BrevNaeste, "naeste");
    bar->addStretch();
    QPushButton* back = button(caption::BrevKartotek, "KartotekSB");
    QPushButton* quit = button(caption::BrevAfslut, "AfslutSpeedButton1");
    root->addLayout(bar);

    auto* listBar = new QHBoxLayout;
    showList_ = new QCheckBox(t(caption::BrevVisOversigt), this);
    showList_->setObjectName(QStringLiteral("CheckBox1"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("SoegEmne"));
    auto* searchLabel = new QLabel(t(caption::BrevSoegEmne), this);
    searchLabel->setBuddy(search_);
    listBar->addWidget(showList_);
    listBar->addWidget(searchLabel);
    listBar->addWidget(search_, 1);
    root->addLayout(listBar);
    // Three columns, filled by reloadList with account, company and subject; cells cannot be
    // edited, and double-clicking a row opens its letter.
    list_View = new QTableWidget(0, 3, this);
    list_View->setObjectName(QStringLiteral("DBGrid1"));
    list_View->setHorizontalHeaderLabels(
        {t(caption::BrevKontonr), t(caption::BrevFirmanavn), t(caption::BrevEmne)});
    list_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_View->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_View->horizontalHeader()->setStretchLastSection(true);
    list_View->hide();
    root->addWidget(list_View);

    auto* form = new QFormLayout;
    auto* to = new QHBoxLayout;
    companyLabel_ = new QLabel(this);
    companyLabel_->setObjectName(QStringLiteral("DBText1"));
    addressee_ = new QComboBox(this);
    addressee_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    addressee_->hide();
    to->addWidget(companyLabel_, 1);
    to->addWidget(addressee_, 1);
    form->addRow(t(caption::BrevTil), to);
    subject_ = new QLineEdit(this);
    subject_->setObjectName(QStringLiteral("Emne"));
    // The subject is limited to 30 characters.
    subject_->setMaxLength(30);
    form->addRow(t(caption::BrevEmneSoegeord), subject_);
    root->addLayout(form);

    auto* kinds = new QHBoxLayout;
    rich_ = new QRadioButton(t(caption::BrevBlandet), this);
    rich_->setObjectName(QStringLiteral("BlandetTekstFormat"));
    plain_ = new QRadioButton(t(caption::BrevBilled), this);
    plain_->setObjectName(QStringLiteral("Billedeformat"));
    kinds->addWidget(rich_);
    kinds->addWidget(plain_);
    kinds->addStretch();
    root->addLayout(kinds);

    auto* middle = new QHBoxLayout;
    // Index 0 holds the rich editor and index 1 the plain one; open, chooseBody and shownBody
    // depend on this order.
    bodies_ = new QStackedWidget(this);
    richBody_ = new QTextEdit(this);
    richBody_->setObjectName(QStringLiteral("Brevtekst"));
    plainBody_ = new QPlainTextEdit(this);
    plainBody_->setObjectName(QStringLiteral("Kreditnotatekst"));
    bodies_->addWidget(richBody_);
    bodies_->addWidget(plainBody_);
    middle->addWidget(bodies_, 3);

    stdPanel_ = new StandardTextPanel(set_, prompter_, session_.language, this);
    middle->addWidget(stdPanel_, 2);
    root->addLayout(middle, 1);

    auto* output = new QHBoxLayout;
    const auto outButton = [&](const MessageText& text, const char* name) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        output->addWidget(b);
        return b;
    };
    QPushButton* word = outButton(caption::BrevWord, "Word_Open");
    QPushButton* print = outButton(caption::BrevUdskriv, "UdskrivBrevSB");
    QPushButton* pdf = outButton(caption::BrevPdf, "UdskrivKreditNotaSpeedButton1");
    QPushButton* mail = outButton(caption::BrevEmail, "SendEmailSB");
    output->addStretch();
    root->addLayout(output);

    connect(newB_, &QPushButton::clicked, this, &LetterWindow::startNew);
    connect(editB_, &QPushButton::clicked, this, &LetterWindow::startEdit);
    connect(saveB_, &QPushButton::clicked, this, &LetterWindow::save);
    connect(cancelB_, &QPushButton::clicked, this, &LetterWindow::cancel);
    connect(deleteB_, &QPushButton::clicked, this, &LetterWindow::remove);
    connect(priorB_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(nextB_, &QPushButton::clicked, this, [this] { step(1); });
    connect(back, &QPushButton::clicked, this, [this] {
        if (back_)
            back_();
    });
    connect(quit, &QPushButton::clicked, this, [this] {
        if (quit_)
            quit_();
    });
    connect(showList_, &QCheckBox::toggled, list_View, &QWidget::setVisible);
    connect(search_, &QLineEdit::textChanged, this, &LetterWindow::reloadList);
    connect(list_View, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Ignored while inserting or editing, so a double click cannot replace text that has not
        // been saved; a row outside list_ is ignored too.
        if (state_ != State::Browse || row < 0 || row >= int(list_.size()))
            return;
        if (const std::optional<Letter> l = loadLetter(set_.connection(), list_[size_t(row)].id))
            showLetter(*l);
        showList_->setChecked(false);
    });
    connect(rich_, &QRadioButton::clicked, this, [this] { chooseBody(false); });
    connect(plain_, &QRadioButton::clicked, this, [this] { chooseBody(true); });
    connect(stdPanel_, &StandardTextPanel::insertRequested, this,
            &LetterWindow::insertStandardText);
    connect(word, &QPushButton::clicked, this, &LetterWindow::openInWordProcessor);
    connect(print, &QPushButton::clicked, this, &LetterWindow::printLetter);
    connect(pdf, &QPushButton::clicked, this, &LetterWindow::saveAsPdf);
    // A default page output, which setPageOutput can replace.
    output_ = std::make_unique<printing::PageOutput>();
    connect(mail, &QPushButton::clicked, this, &LetterWindow::sendEmail);
    setState(State::Browse);
}

void LetterWindow::open()
{
    // The shown body format comes from the setting that chooseBody stores at the accFont path.
    const bool plain = plainBodyShown(set_.paths().accFont());
    (plain ? plain_ : rich_)->setChecked(true);
    bodies_->setCurrentIndex(plain ? 1 : 0);
    reloadAddressees();
    stdPanel_->reload();
    reloadList();
    setState(State::Browse);
    // Opens on the last entry of the list, or on an empty letter when the list is empty.
    if (!list_.empty()) {
        if (const std::optional<Letter> l = loadLetter(set_.connection(), list_.back().id))
            showLetter(*l);
    } else {
        showLetter({});
    }
}

void LetterWindow::reloadList()
{
    // The search text filters the list; because textChanged calls this method, every keystroke
    // reloads it.
    list_ = letters(set_.connection(), search_->text());
    list_View->setRowCount(int(list_.size()));
    for (int r = 0; r < int(list_.size()); ++r) {
        const LetterListEntry& e = list_[size_t(r)];
        list_View->setItem(r, 0, new QTableWidgetItem(QString::number(e.account)));
        list_View->setItem(r, 1, new QTableWidgetItem(e.company));
        list_View->setItem(r, 2, new QTableWidgetItem(e.subject));
    }
}

void LetterWindow::reloadAddressees()
{
    addressees_ = addressees(set_.connection());
    addressee_->clear();
    for (const Addressee& a : addressees_)
        addressee_->addItem(QStringLiteral("%1  %2").arg(a.number).arg(
                                a.company.isEmpty() ? a.accountName : a.company),
                            a.number);
}

void LetterWindow::showLetter(const Letter& l)
{
    current_ = l;
    // A letter with id 0 is unsaved and shows no company line.
    companyLabel_->setText(l.id == 0 ? QString()
                                     : QStringLiteral("%1  %2").arg(l.account).arg(l.company));
    subject_->setText(l.subject);
    richBody_->setHtml(l.richBody);
    plainBody_->setPlainText(l.plainBody);
    // An account that is not in the combo gives index -1, which clears the choice.
    const int at = addressee_->findData(l.account);
    addressee_->setCurrentIndex(at);
    // Reapplies the current state so that the enabled buttons match the new current_.
    setState(state_);
}

void LetterWindow::setState(State s)
{
    state_ = s;
    const bool browse = s == State::Browse;
    int pos = -1;
    // pos is the list index of current_, or -1 when it is not in the list; Prior needs pos > 0 and
    // Next needs a row after pos.
    for (int i = 0; i < int(list_.size()); ++i)
        if (list_[size_t(i)].id == current_.id)
            pos = i;
    newB_->setEnabled(browse);
    editB_->setEnabled(browse && current_.id != 0);
    deleteB_->setEnabled(browse && current_.id != 0);
    priorB_->setEnabled(browse && pos > 0);
    nextB_->setEnabled(browse && pos >= 0 && pos + 1 < int(list_.size()));
    saveB_->setEnabled(!browse);
    cancelB_->setEnabled(!browse);
    // Browsing shows the saved company name; editing shows the account choice instead.
    companyLabel_->setVisible(browse);
    addressee_->setVisible(!browse);
    subject_->setReadOnly(browse);
    richBody_->setReadOnly(browse);
    plainBody_->setReadOnly(browse);
}

// Moves delta rows from current_ in list_; at either end, or when current_ is not listed, nothing
// happens.
void LetterWindow::step(int delta)
{
    for (int i = 0; i < int(list_.size()); ++i)
        if (list_[size_t(i)].id == current_.id) {
            const int to = i + delta;
            if (to >= 0 && to < int(list_.size()))
                if (const std::optional<Letter> l =
                        loadLetter(set_.connection(), list_[size_t(to)].id))
                    showLetter(*l);
            return;
        }
}

void LetterWindow::startNew()
{
    reloadAddressees();
    showLetter({});
    // No addressee is preselected; if none is chosen, save turns index -1 into account 0.
    addressee_->setCurrentIndex(-1);
    setState(State::Insert);
    stdPanel_->show();
    addressee_->setFocus();
}

void LetterWindow::startEdit()
{
    if (current_.id == 0)
        return;
    reloadAddressees();
    setState(State::Edit);
    // reloadAddressees rebuilt the combo, so the current account has to be looked up again.
    addressee_->setCurrentIndex(addressee_->findData(current_.account));
    stdPanel_->show();
}

void LetterWindow::save()
{
    Letter l = current_;
    l.account = addressee_->currentIndex() < 0 ? 0 : addressee_->currentData().toLongLong();
    l.subject = subject_->text();
    l.richBody = richBody_->toHtml();
    l.plainBody = plainBody_->toPlainText();
    std::optional<qint64> id;
    try {
        // A StoreError is shown to the user and the window stays in its editing state.
        id = saveLetter(set_.connection(), prompter_, session_.language, l);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return;
    }
    // An empty id means saveLetter declined; the form stays in its editing state so nothing typed
    // is lost, and a missing addressee gets the focus.
    if (!id) {
        if (l.account == 0)
            addressee_->setFocus();
        return;
    }
    stdPanel_->hide();
    // state_ is set before showLetter runs, so the setState call inside showLetter applies Browse.
    state_ = State::Browse;
    reloadList();
    if (const std::optional<Letter> saved = loadLetter(set_.connection(), *id))
        showLetter(*saved);
}

void LetterWindow::cancel()
{
    state_ = State::Browse;
    stdPanel_->hide();
    // Goes back to the stored copy of current_; when the letter is new or can no longer be loaded,
    // to the last listed letter, or else to an empty one.
    const std::optional<Letter> l =
        current_.id ? loadLetter(set_.connection(), current_.id) : std::nullopt;
    if (l)
        showLetter(*l);
    else if (!list_.empty())
        showLetter(loadLetter(set_.connection(), list_.back().id).value_or(Letter{}));
    else
        showLetter({});
}

void LetterWindow::remove()
{
    if (current_.id == 0 ||
        !deleteLetter(set_.connection(), prompter_, session_.language, current_.id))
        return;
    reloadList();
    showLetter(list_.empty() ? Letter{}
                             : loadLetter(set_.connection(), list_.back().id).value_or(Letter{}));
}

void LetterWindow::chooseBody(bool plain)
{
    bodies_->setCurrentIndex(plain ? 1 : 0);
    storePlainBodyShown(set_.paths().accFont(), plain);
}

void LetterWindow::insertStandardText(const QString& html, const QString& plain)
{
    // Standard texts are inserted only while inserting or editing.
    if (state_ == State::Browse)
        return;
    // Into both bodies, whichever is shown.
    richBody_->textCursor().insertHtml(html);
    plainBody_->insertPlainText(plain);
}

LetterWindow::~LetterWindow() = default;

// Output needs a saved letter: a form being edited is saved first, and a refused save stops the
// output. An empty letter with id 0 also returns false.
bool LetterWindow::savedForOutput()
{
    if (state_ != State::Browse) {
        save();
        if (state_ != State::Browse)
            return false;
    }
    return current_.id != 0;
}

// The body the user sees; the rich one as its text, line by line.
QString LetterWindow::shownBody() const
{
    // Any index other than 0 is the plain editor. current_ is read rather than the editors, and
    // after savedForOutput it holds the stored letter.
    if (bodies_->currentIndex() != 0)
        return current_.plainBody;
    QTextDocument doc;
    doc.setHtml(current_.richBody);
    return doc.toPlainText();
}

void LetterWindow::setPageOutput(std::unique_ptr<printing::PageOutput> output)
{
    output_ = std::move(output);
}

std::optional<std::vector<printing::Page>> LetterWindow::letterPages()
{
    if (!savedForOutput())
        return std::nullopt;
    const Language lang = session_.language;
    try {
        printing::PrintLetter l;
        l.language = lang;
        l.date = formatDate(QDate::currentDate(), lang);
        l.body = shownBody();
        // The address as the letter stored it when it was saved.
        if (const std::optional<Letter> stored = loadLetter(set_.connection(), current_.id))
            l.to = letterAddressLines(*stored, lang);
        // The seller block is filled only when a company profile exists.
        if (const auto profile = reg::loadProfile(set_.connection()))
            l.seller = printing::sellerOf(*profile);
        return printing::layoutLetter(l);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(lang));
    }
    return std::nullopt;
}

std::optional<QString> LetterWindow::letterPdf()
{
    const std::optional<std::vector<printing::Page>> pages = letterPages();
    if (!pages)
        return std::nullopt;
    const QString folder = outputFolder(set_.dataFolder());
    QDir().mkpath(folder);
    // A new file each time: a PDF sent or kept earlier is never written over.
    const QDir dir(folder);
    // Letter 12 gives "Brev-12.pdf", then "Brev-12 (2).pdf", and so on.
    const QString stem = QStringLiteral("Brev-%1").arg(current_.id);
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(stem).arg(n));
    // On failure the message names the path in native separators, together with the kind "PDF".
    if (!printing::writePdf(path, *pages, current_.subject)) {
        prompter_.error(QString(), kolbrix::tr(msg::MergeFileNotWritten, session_.language)
                                       .arg(QDir::toNativeSeparators(path), QStringLiteral("PDF")));
        return std::nullopt;
    }
    return path;
}

void LetterWindow::printLetter()
{
    if (const std::optional<std::vector<printing::Page>> pages = letterPages())
        output_->print(this, *pages,
                       current_.subject.isEmpty() ? QStringLiteral("Brev") : current_.subject,
                       true);
}

std::optional<QString> LetterWindow::mergeLetter()
{
    if (!savedForOutput())
        return std::nullopt;
    const Language lang = session_.language;
    const QString body = shownBody();
    try {
        // The output format follows the data folder's text-format setting, and ensureTemplate
        // supplies the letter template path in that format.
        const OfficeFormat format = textFormat(set_.dataFolder());
        const QString templatePath =
            ensureTemplate(set_.paths(), lang, QStringLiteral("Moradel-Basic"), format);
        const QString folder = outputFolder(set_.dataFolder());
        QDir().mkpath(folder);
        // The name is "Brev-" followed by the id and the format's extension, numbered when that
        // name is taken.
        const QString out =
            freeOutputPath(folder, QStringLiteral("Brev-%1").arg(current_.id), format);
        // The address comes from the stored letter row, while the body is the text the user sees.
        mergeFile(templatePath, out,
                  letterData(set_.connection(), current_.id, body, QDate::currentDate(), lang));
        return out;
    } catch (const MergeError& e) {
        prompter_.error(QString(), e.text(lang));
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(lang));
    }
    return std::nullopt;
}

void LetterWindow::openInWordProcessor()
{
    const std::optional<QString> doc = mergeLetter();
    // This warning appears only when the merge succeeded but the file could not be opened; merge
    // errors have already been shown.
    if (doc && !opener_(*doc))
        prompter_.warning(QString(), kolbrix::tr(msg::MergeOpenFailed, session_.language)
                                         .arg(QDir::toNativeSeparators(*doc)));
}

void LetterWindow::saveAsPdf()
{
    if (const std::optional<QString> pdf = letterPdf())
        opener_(*pdf);
}

void LetterWindow::sendEmail()
{
    QString email;
    // The e-mail belongs to the addressee whose number matches the letter's account, taken from
    // the list loaded by reloadAddressees; if a number appears twice, the later match wins.
    for (const Addressee& a : addressees_)
        if (a.number == current_.account)
            email = a.email;
    if (current_.id == 0)
        return;
    if (email.isEmpty()) {
        prompter_.warning(QString(), kolbrix::tr(msg::LetterNoEmail, session_.language));
        return;
    }
    const std::optional<QString> attachment = letterPdf();
    if (!attachment)
        return;
    // A false return from mailer_ is reported as the mail program "xdg-email" not being found.
    if (!mailer_(email, current_.subject, *attachment))
        prompter_.warning(
            QString(),
            kolbrix::tr(msg::ProgramNotFound, session_.language).arg(QStringLiteral("xdg-email")));
}

LetterWindow* installLetterWindow(MainHost& main, store::ActiveSet& set, Session& session,
                                  Prompter& prompter)
{
    auto* letters = new LetterWindow(set, session, prompter, main.widget());
    // Shown as its own top-level window, even though it is parented to the main widget.
    letters->setWindowFlag(Qt::Window);
    // Both callbacks capture main by reference, so the host must outlive this window.
    letters->setBackToMain([&main, letters] { main.backToMain(letters); });
    letters->setQuit([&main, letters] {
        main.backToMain(letters);
        main.widget()->close(); // asks "Skal Moradel afsluttes?"
    });
    // The side action runs open each time before showing the window, which reloads the body
    // setting, the addressees, the standard texts and the list.
    main.setSideAction(QStringLiteral("BrevSB"), [&main, letters] {
        letters->open();
        main.showInstead(letters);
    });
    return letters;
}

} // namespace kolbrix::merge
