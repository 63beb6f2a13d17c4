/*
 * Builds two register pages as Qt widgets. CompanyProfilePage shows the company profile and lets
 * it be created or edited through a profile editor. It stores the logo and font at once and posts
 * an opening amount to a chosen account. PhoneBookPage steps through the phone book one contact at
 * a time and edits contacts through PhoneBookEditor. Both pages map columns to line edits by name
 * in lines_, fill them from shown_, and collect edits onto a copy of shown_, so values without a
 * widget survive; StoreError thrown inside guarded calls becomes an error message.
 */
#include "register/ProfilePages.h"

#include "core/Prompter.h"
#include "register/RegisterCaptions.h"
#include "store/ActiveSet.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolbrix::reg
{

namespace cap = caption::reg;

namespace
{

// Adds a named push button to the row and returns it so the caller can connect it.
QPushButton* addButton(QHBoxLayout* row, QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

// Runs work and turns a StoreError into an error dialog in the session language; any other
// exception passes through. Statements in the lambda after the throw are skipped, so for example
// reload's setEditable does not run when loading fails.
template <class Work> void guarded(Prompter& prompter, Language lang, Work work)
{
    try {
        work();
    } catch (const store::StoreError& e) {
        prompter.error(QString(), e.text(lang));
    }
}

} // namespace

// --- company profile ---------------------------------------------------------------------

CompanyProfilePage::CompanyProfilePage(store::ActiveSet& set, Session& session, Prompter& prompter,
                                       store::BusyFlag::Sleeper sleeper, QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter),
      editor_(set.connection(), prompter, session, std::move(sleeper))
{
    setObjectName(QStringLiteral("TabShFirma"));
    // Kept in a member that the insert-logo handler calls. An empty path from the dialog counts as
    // a cancel, and then nothing is stored.
    chooseLogo_ = [this] {
        return QFileDialog::getOpenFileName(this, t(cap::IndsaetLogo), QString(),
                                            QStringLiteral("*.bmp *.png *.jpg *.jpeg *.gif"));
    };
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // reload sets this button's text to ProfilRediger or ProfilOpret, depending on whether a
    // profile exists.
    edit_ = addButton(bar, this, QString(), "FirmaRedigerSB");
    save_ = addButton(bar, this, t(cap::Gem), "FirmaGemSB");
    cancel_ = addButton(bar, this, t(cap::ProfilAnnuller), "FirmaAnnullerSB");
    delete_ = addButton(bar, this, t(cap::Slet), "FirmaSletSB");
    bar->addStretch(1);
    auto* back = addButton(bar, this, t(cap::KartotekMenuKnap), "KartotekfirmaSB");
    col->addLayout(bar);

    auto* row = new QHBoxLayout;
    auto* companyBox = new QGroupBox(t(caption::PageFirma), this);
    auto* form = new QFormLayout(companyBox);
    // Each field() call registers its edit in lines_ under the column name. showRow, collect and
    // setEditable all find the edits through that map.
    form->addRow(t(cap::Firmanavn), field("Firmanavn", "DBEdit36"));
    form->addRow(t(cap::Ved), field("Ved", "DBEditVed"));
    form->addRow(t(cap::Adresse), field("Adresse", "DBEditAdresse"));
    form->addRow(t(cap::Postnr), field("Postnr", "DBEditPostnr"));
    form->addRow(t(cap::By), field("By", "DBEditBy"));
    form->addRow(t(cap::Land), field("Land", "DBEditLand"));
    form->addRow(t(cap::CvrNr), field("CVRnr", "DBEditCVRnr"));
    form->addRow(t(cap::Tlf12), field("Telefon", "DBEditTelefon"));
    form->addRow(t(cap::EvtEmail), field("Mobil", "DBEditMobil"));
    form->addRow(t(cap::EvtInternet), field("Fax", "DBEditFax"));
    form->addRow(t(cap::EvtFax), field("Email", "DBEditEmail"));
    row->addWidget(companyBox, 1);

    auto* accountsBox = new QGroupBox(t(cap::KontiOplysninger), this);
    auto* accountsForm = new QFormLayout(accountsBox);
    accountsForm->addRow(t(cap::Tekst1), field("Bankkonto", "DBEditBankkonto"));
    // Besides its caption, the registration number shows a hint as both placeholder and tooltip.
    QLineEdit* registration = field("SEnr", "DBEditSEnr");
    registration->setPlaceholderText(t(cap::RegistreringHint));
    registration->setToolTip(t(cap::RegistreringHint));
    accountsForm->addRow(t(cap::Tekst2), registration);
    accountsForm->addRow(t(cap::Tekst3), field("Gironr", "DBEditGironr"));
    accountsForm->addRow(t(cap::Tekst4), field("PBSnr", "DBEditPBSnr"));
    accountsForm->addRow(t(cap::Fodnote), field("Fodnote", "DBEditFodnote"));
    // The notes, the last invoice number, the creditor number and the logo placement edits are
    // kept outside lines_, so showRow, collect and setEditable handle them one by one.
    notes_ = new QPlainTextEdit(accountsBox);
    notes_->setObjectName(QStringLiteral("DBMemoNotat"));
    notes_->setTabChangesFocus(true);
    notes_->setMaximumHeight(70);
    accountsForm->addRow(t(cap::Notat), notes_);
    lastInvoice_ = new QLineEdit(accountsBox);
    lastInvoice_->setObjectName(QStringLiteral("DBEditSidsteSalgsFakNr"));
    accountsForm->addRow(t(cap::SidsteFakturanr), lastInvoice_);
    accountsForm->addRow(new QLabel(t(cap::OcrOverskrift), accountsBox));
    creditor_ = new QLineEdit(accountsBox);
    creditor_->setObjectName(QStringLiteral("OCRnrDBEdit66"));
    // The page watches this field's key releases in eventFilter.
    creditor_->installEventFilter(this);
    accountsForm->addRow(t(cap::Kreditornr), creditor_);
    row->addWidget(accountsBox, 1);
    col->addLayout(row);

    auto* logoBox = new QGroupBox(this);
    auto* logoRow = new QHBoxLayout(logoBox);
    auto* insertLogo = addButton(logoRow, logoBox, t(cap::IndsaetLogo), "SpeedButton4");
    auto* removeLogo = addButton(logoRow, logoBox, t(cap::FjernLogo), "SpeedButton5");
    logo_ = new QLabel(logoBox);
    logo_->setObjectName(QStringLiteral("LabelLogo"));
    logoRow->addWidget(logo_, 1);
    auto* fontButton = addButton(logoRow, logoBox, t(cap::Skrift), "SpeedButton3");
    font_ = new QLabel(logoBox);
    font_->setObjectName(QStringLiteral("LabelFont"));
    logoRow->addWidget(font_);
    auto* placeForm = new QFormLayout;
    // Each tuple names the member to fill, its caption and its object name. All four placement
    // edits accept at most five characters.
    for (auto [edit, caption, name] :
         {std::tuple{&top_, &cap::LogoFraTop, "DBEditLogoFraTop"},
          std::tuple{&left_, &cap::LogoFraVenstre, "DBEditLogoFraVenstre"},
          std::tuple{&height_, &cap::LogoHoejde, "DBEditDiv3N"},
          std::tuple{&width_, &cap::LogoBredde, "DBEditDiv4N"}}) {
        *edit = new QLineEdit(logoBox);
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->setMaxLength(5);
        placeForm->addRow(t(*caption), *edit);
    }
    fit_ = new QCheckBox(t(cap::Tilpas), logoBox);
    fit_->setObjectName(QStringLiteral("DBCheckBoxDiv5L"));
    placeForm->addRow(QString(), fit_);
    logoRow->addLayout(placeForm);
    col->addWidget(logoBox);

    auto* amountBox = new QGroupBox(t(cap::IndsaetBeloeb), this);
    auto* amountRow = new QHBoxLayout(amountBox);
    // fillAccounts keeps item 0 of this combo empty, so transferAmount subtracts one to index
    // accountEntries_.
    accounts_ = new QComboBox(amountBox);
    accounts_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    accounts_->setMinimumWidth(240);
    amountRow->addWidget(accounts_, 1);
    amountRow->addWidget(new QLabel(t(cap::Beloeb), amountBox));
    amount_ = new QLineEdit(amountBox);
    amount_->setObjectName(QStringLiteral("Edit1"));
    amountRow->addWidget(amount_);
    auto* transfer = addButton(amountRow, amountBox, t(cap::IndsaetBeloeb), "SpeedButton6");
    col->addWidget(amountBox);
    col->addStretch(1);

    connect(edit_, &QPushButton::clicked, this, &CompanyProfilePage::editProfile);
    connect(save_, &QPushButton::clicked, this, &CompanyProfilePage::saveProfile);
    connect(cancel_, &QPushButton::clicked, this, &CompanyProfilePage::cancelProfile);
    connect(delete_, &QPushButton::clicked, this, &CompanyProfilePage::deleteProfile);
    connect(back, &QPushButton::clicked, this, &CompanyProfilePage::backToRegister);
    connect(transfer, &QPushButton::clicked, this, &CompanyProfilePage::transferAmount);
    // Logo and font changes are written straight away through the editor, apart from the Save
    // button. shown_ is updated as well, so a later collect() carries the new values.
    connect(insertLogo, &QPushButton::clicked, this, [this] {
        const QString file = chooseLogo_ ? chooseLogo_() : QString();
        if (file.isEmpty())
            return;
        guarded(prompter_, session_.language, [&] { editor_.storeLogo(file); });
        shown_.logo = file;
        logo_->setText(file);
    });
    connect(removeLogo, &QPushButton::clicked, this, [this] {
        guarded(prompter_, session_.language, [&] { editor_.storeLogo(QString()); });
        shown_.logo.clear();
        logo_->clear();
    });
    connect(fontButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The dialog opens on the current family and, when one is stored, its point size.
        QFont initial(shown_.font);
        if (shown_.fontSize)
            initial.setPointSizeF(*shown_.fontSize);
        const QFont chosen = QFontDialog::getFont(&ok, initial, this);
        if (!ok)
            return;
        guarded(prompter_, session_.language,
                [&] { editor_.storeFont(chosen.family(), chosen.pointSizeF()); });
        shown_.font = chosen.family();
        shown_.fontSize = chosen.pointSizeF();
        // fontSize was assigned just above, so it holds a value here.
        font_->setText(QStringLiteral("%1 %2").arg(shown_.font).arg(*shown_.fontSize));
    });
    // Fills the page from the database before it is first shown.
    reload();
}

QString CompanyProfilePage::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

QLineEdit* CompanyProfilePage::field(const char* column, const char* objectName)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(objectName));
    // The width comes from profileTextFields. A column not listed there leaves the edit with
    // QLineEdit's default length limit.
    for (const ProfileTextField& f : profileTextFields())
        if (qstrcmp(f.column, column) == 0)
            e->setMaxLength(f.width);
    lines_.insert(QString::fromLatin1(column), e);
    return e;
}

void CompanyProfilePage::reload()
{
    guarded(prompter_, session_.language, [&] {
        ProfileRow empty;
        // When loadProfile finds no profile, the page shows `empty`, which was passed to it by
        // pointer, and the edit button gets the ProfilOpret caption.
        const std::optional<ProfileRow> row = loadProfile(set_.connection(), &empty);
        showRow(row.value_or(empty));
        edit_->setText(t(row ? cap::ProfilRediger : cap::ProfilOpret));
        fillAccounts();
        // Every completed reload ends in read-only mode.
        setEditable(false);
    });
}

void CompanyProfilePage::fillAccounts()
{
    // The accounts offered are those openingAmountAccounts returns for the number system read from
    // the set's initialisation.
    accountEntries_ =
        openingAmountAccounts(set_.connection(), ledger::readNumberSystem(set_.initialisation()));
    accounts_->clear();
    // The leading empty item means no account is chosen. Entries then follow in accountEntries_
    // order, so combo index i+1 is entry i.
    accounts_->addItem(QString());
    for (const ledger::LookupEntry& e : accountEntries_)
        accounts_->addItem(QStringLiteral("%1  %2").arg(e.number).arg(e.name));
}

void CompanyProfilePage::showRow(const ProfileRow& row)
{
    // shown_ keeps the whole row, including the logo, font and save stamps that have no edit of
    // their own, so collect can start from it.
    shown_ = row;
    for (const ProfileTextField& f : profileTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            e->setText(row.*(f.member));
    notes_->setPlainText(row.notes);
    lastInvoice_->setText(row.lastInvoiceNumber);
    creditor_->setText(row.creditorNumber);
    top_->setText(row.logoTop);
    left_->setText(row.logoLeft);
    height_->setText(row.logoHeight);
    width_->setText(row.logoWidth);
    fit_->setChecked(row.logoFit);
    logo_->setText(row.logo);
    // With a size, the font shows as the family, a space and the size, for example the family
    // followed by 12. Without a size, only the family shows.
    font_->setText(row.fontSize ? QStringLiteral("%1 %2").arg(row.font).arg(*row.fontSize)
                                : row.font);
}

ProfileRow CompanyProfilePage::collect() const
{
    // Starts from shown_, so the logo, font and other values without a widget carry over
    // unchanged.
    ProfileRow row = shown_;
    for (const ProfileTextField& f : profileTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            row.*(f.member) = e->text();
    row.notes = notes_->toPlainText();
    row.lastInvoiceNumber = lastInvoice_->text();
    row.creditorNumber = creditor_->text();
    row.logoTop = top_->text();
    row.logoLeft = left_->text();
    row.logoHeight = height_->text();
    row.logoWidth = width_->text();
    row.logoFit = fit_->isChecked();
    return row;
}

void CompanyProfilePage::setEditable(bool on)
{
    // std::as_const keeps the range loop from detaching the Qt container.
    for (QLineEdit* e : std::as_const(lines_))
        e->setReadOnly(!on);
    for (QLineEdit* e : {creditor_, top_, left_, height_, width_})
        e->setReadOnly(!on);
    notes_->setReadOnly(!on);
    fit_->setEnabled(on);
    // The last invoice number can only be changed while the profile is edited.
    lastInvoice_->setEnabled(on);
    edit_->setEnabled(!on);
    // Delete is offered only outside edit mode and only when the editor reports a stored profile.
    delete_->setEnabled(!on && editor_.exists());
    save_->setEnabled(on);
    cancel_->setEnabled(on);
}

void CompanyProfilePage::editProfile()
{
    guarded(prompter_, session_.language, [&] {
        // The row from beginEdit replaces what was shown. A StoreError here leaves the page
        // read-only and emits nothing.
        showRow(editor_.beginEdit());
        setEditable(true);
        Q_EMIT editing(true);
        // The constructor registered "Firmanavn" in lines_, so this lookup finds an edit.
        lines_.value(QStringLiteral("Firmanavn"))->setFocus();
    });
}

void CompanyProfilePage::saveProfile()
{
    guarded(prompter_, session_.language, [&] {
        ProfileRow row = collect();
        // Any outcome other than Saved keeps the page in edit mode with what was typed.
        if (editor_.save(row) != SaveOutcome::Saved)
            return;
        // reload re-reads the stored profile and returns to read-only. The signals then use the
        // saved row's company name and stamps.
        reload();
        Q_EMIT captionChanged(mainWindowCaption(row.companyName, set_.dataFolder()));
        Q_EMIT companySaved(row.companyName);
        Q_EMIT statusMessage(savedStatus(row, session_.language));
        Q_EMIT editing(false);
    });
}

void CompanyProfilePage::cancelProfile()
{
    // A declined cancel keeps the edit going. A confirmed one drops the typed values by reloading.
    if (!editor_.cancel())
        return;
    reload();
    Q_EMIT editing(false);
}

void CompanyProfilePage::deleteProfile()
{
    guarded(prompter_, session_.language, [&] {
        // The page is reloaded only when the editor reports that the profile was removed.
        if (editor_.remove())
            reload();
    });
}

void CompanyProfilePage::transferAmount()
{
    guarded(prompter_, session_.language, [&] {
        // Index 0 is the empty entry, so i is -1 there and account stays empty. For example, the
        // third combo item, index 2, maps to accountEntries_[1].
        const int i = accounts_->currentIndex() - 1;
        std::optional<ledger::LookupEntry> account;
        if (i >= 0 && i < int(accountEntries_.size()))
            account = accountEntries_[size_t(i)];
        QString typed = amount_->text();
        transferOpeningAmount(set_.connection(), prompter_, session_, account, typed,
                              QDate::currentDate());
        amount_->setText(typed);
    });
}

bool CompanyProfilePage::eventFilter(QObject* watched, QEvent* event)
{
    // Only key releases in an editable creditor field are handled. The editor rewrites the text
    // based on the current text and whether the key erased, and setText runs only when the text
    // changed.
    if (watched == creditor_ && event->type() == QEvent::KeyRelease && !creditor_->isReadOnly()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool erasing = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        const QString after = editor_.creditorTyped(creditor_->text(), erasing);
        if (after != creditor_->text())
            creditor_->setText(after);
    }
    // The event is always passed on to QWidget, so typing itself is never stopped.
    return QWidget::eventFilter(watched, event);
}

// --- phone book -------------------------------------------------------------------------

PhoneBookPage::PhoneBookPage(store::ActiveSet& set, Session& session, Prompter& prompter,
                             store::BusyFlag::Sleeper sleeper, QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter),
      editor_(set.connection(), prompter, session, std::move(sleeper))
{
    setObjectName(QStringLiteral("TabShTelefon"));
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    insert_ = addButton(bar, this, t(cap::OpretNy), "TelefonOpretSB");
    edit_ = addButton(bar, this, t(cap::Rediger), "TelefonRedigerSB");
    save_ = addButton(bar, this, t(cap::Gem), "TelefonGemSB");
    cancel_ = addButton(bar, this, t(cap::Annuller), "TelefonAnnullerSB");
    delete_ = addButton(bar, this, t(cap::Slet), "TelefonSletSB");
    prior_ = addButton(bar, this, t(cap::Forrige), "TelefonForrigeSB");
    next_ = addButton(bar, this, t(cap::Naeste), "TelefonNextSB");
    bar->addStretch(1);
    auto* back = addButton(bar, this, t(cap::KartotekMenuKnap), "KartotekTelefonSB");
    col->addLayout(bar);

    // The combo items match list_ one to one, with each contact's Id stored as item data.
    listBox_ = new QComboBox(this);
    listBox_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    col->addWidget(listBox_);

    auto* row = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    // add builds a line edit named DBEdit plus the column without hyphens, so Tlf-privat gives
    // DBEditTlfprivat. Its maximum length comes from phoneTextFields.
    auto add = [&](QFormLayout* form, const char* column, const MessageText& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("DBEdit") + QString::fromLatin1(column).remove(u'-'));
        for (const PhoneTextField& f : phoneTextFields())
            if (qstrcmp(f.column, column) == 0)
                e->setMaxLength(f.width);
        lines_.insert(QString::fromLatin1(column), e);
        form->addRow(t(caption), e);
    };
    add(left, "Firma", cap::Firma);
    // Titel is an editable combo, not part of lines_, so showRow, collect and setEditable handle
    // it separately. Its edit takes five characters, matching the column width.
    title_ = new QComboBox(this);
    title_->setObjectName(QStringLiteral("DBComboBoxTitel"));
    title_->setEditable(true);
    title_->addItems({QString(), QStringLiteral("Hr."), QStringLiteral("Fr.")});
    title_->lineEdit()->setMaxLength(5);
    left->addRow(t(cap::Titel), title_);
    add(left, "Stilling", cap::Stilling);
    add(left, "Fornavn", cap::Fornavn);
    add(left, "Mellemnavn", cap::Mellemnavn);
    add(left, "Efternavn", cap::Efternavn);
    add(left, "Adresse", cap::Adresse);
    add(left, "Postnr", cap::Postnr);
    add(left, "By", cap::By);
    add(left, "Land", cap::Land);
    add(right, "Tlf-privat", cap::TlfPrivat);
    add(right, "Tlf-firma", cap::TlfFirma);
    add(right, "Tlf-mobil", cap::Mobil);
    add(right, "Faxnr", cap::Fax);
    add(right, "Emailadr", cap::Email);
    add(right, "Internetadr", cap::Internet);
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("DBMemoNoter"));
    notes_->setTabChangesFocus(true);
    right->addRow(t(cap::Noter), notes_);
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    col->addLayout(row);
    col->addStretch(1);

    connect(insert_, &QPushButton::clicked, this, &PhoneBookPage::insertRow);
    connect(edit_, &QPushButton::clicked, this, &PhoneBookPage::editRow);
    connect(save_, &QPushButton::clicked, this, &PhoneBookPage::saveRow);
    connect(cancel_, &QPushButton::clicked, this, &PhoneBookPage::cancelRow);
    connect(delete_, &QPushButton::clicked, this, &PhoneBookPage::deleteRow);
    connect(prior_, &QPushButton::clicked, this, &PhoneBookPage::prior);
    connect(next_, &QPushButton::clicked, this, &PhoneBookPage::next);
    connect(back, &QPushButton::clicked, this, &PhoneBookPage::backToRegister);
    // activated fires only on a user's choice, so the setCurrentIndex call in showAt does not call
    // back into this handler.
    connect(listBox_, &QComboBox::activated, this, [this](int i) { showAt(i); });
    reload();
}

QString PhoneBookPage::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void PhoneBookPage::reload(std::optional<qint64> keep)
{
    guarded(prompter_, session_.language, [&] {
        list_ = phoneList(set_.connection());
        listBox_->clear();
        // The previous position is clamped into the new list unless keep matches a contact. For
        // example, pos_ 7 with 5 contacts left shows index 4, and an empty list gives -1 and a
        // blank row.
        int at = list_.empty() ? -1 : qBound(0, pos_, int(list_.size()) - 1);
        for (size_t i = 0; i < list_.size(); ++i) {
            // A contact without a company is listed under its combined name.
            listBox_->addItem(list_[i].company.isEmpty() ? list_[i].name : list_[i].company,
                              list_[i].id);
            if (keep && list_[i].id == *keep)
                at = int(i);
        }
        showAt(at);
    });
}

void PhoneBookPage::showAt(int index)
{
    // pos_ may be -1, which shows a blank row and disables the record buttons.
    pos_ = index;
    std::optional<PhoneRow> row;
    if (index >= 0 && index < int(list_.size()))
        row = loadPhoneRow(set_.connection(), list_[size_t(index)].id);
    showRow(row.value_or(PhoneRow{}));
    listBox_->setCurrentIndex(index);
    setEditable(false);
    // A save-time status is emitted only for rows that have a save date. savedStatus takes a
    // ProfileRow, so the stamps are copied into one.
    if (row && !row->savedDate.isEmpty()) {
        ProfileRow saved;
        saved.savedDate = row->savedDate;
        saved.savedTime = row->savedTime;
        Q_EMIT statusMessage(savedStatus(saved, session_.language));
    }
}

void PhoneBookPage::showRow(const PhoneRow& row)
{
    shown_ = row;
    for (const PhoneTextField& f : phoneTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            e->setText(row.*(f.member));
    title_->setCurrentText(row.title);
    notes_->setPlainText(row.notes);
}

PhoneRow PhoneBookPage::collect() const
{
    // Starts from shown_ so the Id and save stamps carry over to the editor.
    PhoneRow row = shown_;
    for (const PhoneTextField& f : phoneTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            row.*(f.member) = e->text();
    row.title = title_->currentText();
    row.notes = notes_->toPlainText();
    return row;
}

void PhoneBookPage::setEditable(bool on)
{
    for (QLineEdit* e : std::as_const(lines_))
        e->setReadOnly(!on);
    notes_->setReadOnly(!on);
    title_->setEnabled(on);
    // The list is disabled while editing, so no other contact can be picked mid-edit.
    listBox_->setEnabled(!on);
    updateToolbar();
}

void PhoneBookPage::updateToolbar()
{
    // The record buttons need the Browse state and a shown row. Prior needs pos_ > 0 and next
    // needs a row after pos_, so with pos_ 0 of 3 rows prior is off and next is on.
    const bool browse = editor_.state() == EditState::Browse;
    const bool rows = !list_.empty() && pos_ >= 0;
    insert_->setEnabled(browse);
    edit_->setEnabled(browse && rows);
    delete_->setEnabled(browse && rows);
    prior_->setEnabled(browse && pos_ > 0);
    next_->setEnabled(browse && pos_ >= 0 && pos_ + 1 < int(list_.size()));
    save_->setEnabled(!browse);
    cancel_->setEnabled(!browse);
}

void PhoneBookPage::insertRow()
{
    // This handler is not guarded, because beginNew only returns a blank row.
    showRow(editor_.beginNew());
    setEditable(true);
    Q_EMIT editing(true);
    lines_.value(QStringLiteral("Firma"))->setFocus();
}

void PhoneBookPage::editRow()
{
    guarded(prompter_, session_.language, [&] {
        // id 0 means no contact is shown, so there is nothing to edit.
        if (shown_.id == 0)
            return;
        // A contact that has gone meanwhile returns nullopt, and the page stays read-only.
        if (const std::optional<PhoneRow> row = editor_.beginEdit(shown_.id)) {
            showRow(*row);
            setEditable(true);
            Q_EMIT editing(true);
        }
    });
}

void PhoneBookPage::saveRow()
{
    guarded(prompter_, session_.language, [&] {
        PhoneRow row = collect();
        if (editor_.save(row) != SaveOutcome::Saved)
            return;
        // Reloading with the saved Id selects the new or edited contact at its sorted place.
        reload(row.id);
        Q_EMIT editing(false);
    });
}

void PhoneBookPage::cancelRow()
{
    if (!editor_.cancel())
        return;
    // Re-shows the contact at the current position, which drops the typed text and ends edit mode.
    // After a cancelled insert, that is the contact shown before.
    showAt(pos_);
    Q_EMIT editing(false);
}

void PhoneBookPage::deleteRow()
{
    guarded(prompter_, session_.language, [&] {
        // Id 0 is passed as nullopt, so remove returns false without asking. After a delete,
        // reload keeps pos_, so the next contact in order, or the last, is shown.
        if (editor_.remove(shown_.id ? std::optional<qint64>(shown_.id) : std::nullopt))
            reload();
    });
}

void PhoneBookPage::prior()
{
    // This bound matches updateToolbar, so a call at the first contact does nothing.
    if (pos_ > 0)
        showAt(pos_ - 1);
}

void PhoneBookPage::next()
{
    // This bound matches updateToolbar, so a call at the last contact does nothing.
    if (pos_ + 1 < int(list_.size()))
        showAt(pos_ + 1);
}

} // namespace kolbrix::reg
