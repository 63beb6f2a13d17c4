#include "register/RegisterPages.h"
#include "ledger/Chart.h"

#include "widgets/MainHost.h"
#include "core/Prompter.h"
#include "register/DueDate.h"
#include "register/ProfilePages.h"
#include "register/RegisterCaptions.h"
#include "store/ActiveSet.h"
#include "store/Collation.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kolbrix::reg
{

namespace cap = caption::reg;

namespace
{

// The plain one-line fields: column, object name, caption.
struct LineField {
    const char* column;
    const char* objectName;
    const MessageText* caption;
};

const LineField kNames[] = {
    {"Firmanavn", "DBEdit7", &cap::Firmanavn},
    {"Kontonavn", "DBEdit9", &cap::Kontonavn},
};
const LineField kContact[] = {
    {"Stilling", "DBEdit1", &cap::Stilling},
    {"Fornavn", "DBEdit2", &cap::Fornavn},
    {"Mellemnavn", "DBEdit3", &cap::Mellemnavn},
    {"Efternavn", "DBEdit4", &cap::Efternavn},
    {"Att", "DBEditAtt", &cap::Att},
};
const LineField kAddress[] = {
    {"Adressehoved", "DBEditAdressehoved", &cap::Adresse},
    {"Postnummerhovedadresse", "DBEditPostnummerhoved", &cap::Postnr},
    {"Byhovedadresse", "DBEditByhoved", &cap::By},
    {"Landhovedadresse", "DBEditLandhoved", &cap::Land},
};
const LineField kDelivery[] = {
    {"Postnummerfakturanew", "DBEditPostnummerfaktura", &cap::Postnr},
    {"By-faktura", "DBEditByfaktura", &cap::By},
    {"Land-faktura", "DBEditLandfaktura", &cap::Land},
};
const LineField kPhone[] = {
    {"Tlf. firma", "DBEditTlfFirma", &cap::TlfFirma},
    {"Tlf.mobil", "DBEditTlfMobil", &cap::Mobil},
    {"Email", "DBEditEmail", &cap::Email},
    {"Internet", "DBEditInternet", &cap::Internet},
    {"Fax", "DBEditFax", &cap::Fax},
};
const LineField kFurther[] = {
    {"Se-nummer", "DBEdit15", &cap::SeNummer},
    {"Gironew", "DBEdit16", &cap::Giro},
    {"Bankkontonew", "DBEdit17", &cap::Bankkonto},
};
const LineField kTrade[] = {
    {"Debitorgruppe", "DBEditDebitorgruppe", &cap::Debitorgruppe},
    {"Valuta", "DBEditValuta", &cap::Valuta},
};

int widthOf(const char* column)
{
    for (const TextField& f : accountTextFields())
        if (qstrcmp(f.column, column) == 0)
            return f.width;
    return 100;
}

QPushButton* smallButton(const QString& text, const QString& hint, const char* name,
                         QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setMaximumWidth(48);
    return b;
}

} // namespace

RegisterPages::RegisterPages(store::ActiveSet& set, Session& session, Prompter& prompter,
                             store::BusyFlag::Sleeper sleeper, QObject* parent)
    : QObject(parent), set_(set), session_(session), prompter_(prompter),
      cursor_(set.connection(), session),
      editor_(set.connection(), set.paths(), cursor_, prompter, session, std::move(sleeper))
{
    statTimer_ = new QTimer(this);
    statTimer_->setObjectName(QStringLiteral("KundeStatTimer"));
    statTimer_->setSingleShot(true);
    statTimer_->setInterval(500);
    connect(statTimer_, &QTimer::timeout, this, [this] { guard([&] { updateStatistics(); }); });
    blink_ = new QTimer(this);
    blink_->setObjectName(QStringLiteral("Timer1"));
    blink_->setInterval(1000);
    connect(blink_, &QTimer::timeout, this, [this] {
        notice_.tick();
        updateNotice();
    });
    page1_ = buildPage1();
    page2_ = buildPage2();
    const QString accFont = set.paths().accFont();
    // Any content but "0" counts as on; a missing file as well.
    auto option = [&](const char* file) {
        return store::settings::readLine(store::Paths::child(accFont, QString::fromLatin1(file)),
                                         QStringLiteral("1"))
                   .trimmed() != QStringLiteral("0");
    };
    setContactTabStops(option("tabkon.inf"));
    setFurtherTabStops(option("tabyde.inf"));
    cursor_.setWindowMarker(WindowMarker::Register);
    cursor_.setFilterMode(filter::Original);
    refresh();
    // The collective row "KUNDER" looks like a customer to a new user: the register opens
    // on the first real account, or empty and ready for the first one.
    cursor_.firstRealAccount();
    showCurrent();
    page1_->installEventFilter(this);
}

RegisterPages::~RegisterPages()
{
    for (QWidget* page : {page1_.data(), page2_.data()})
        if (page && !page->parent())
            delete page;
}

QString RegisterPages::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void RegisterPages::guard(const std::function<void()>& work)
{
    try {
        work();
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
}

QLineEdit* RegisterPages::line(const char* column, const char* objectName, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setMaxLength(widthOf(column));
    lines_.insert(QString::fromLatin1(column), e);
    return e;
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
    Bar& b = bars_[which];
    b.insert = button(cap::OpretNy, QStringLiteral("KartotekInsertSB"));
    b.edit = button(cap::Rediger, QStringLiteral("KartotekEditSB"));
    b.save = button(cap::Gem, QStringLiteral("KartotekPostSB"));
    b.cancel = button(cap::Annuller, QStringLiteral("KartotekCancelSB"));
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
    col->addWidget(buildOverdue(page));
    connect(accountList_, &QComboBox::activated, this, [this](int index) {
        guard([&] {
            if (cursor_.moveTo(accountList_->itemData(index).toLongLong()))
                showCurrent();
        });
    });

    auto* grid = new QHBoxLayout;
    // The account: status, number, names.
    auto* accountBox = new QGroupBox(page);
    auto* form = new QFormLayout(accountBox);
    auto* statusRow = new QHBoxLayout;
    status_ = new QComboBox(accountBox);
    status_->setObjectName(QStringLiteral("DBComboBox2"));
    status_->addItems({QString(), kCustomer, kSupplier});
    statusMirror_ = new QLabel(accountBox);
    statusMirror_->setObjectName(QStringLiteral("ComboBox1"));
    statusDefault_ =
        smallButton(t(cap::Standard), t(cap::StandardHint), "StandardKundeLevSB", accountBox);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(statusMirror_);
    statusRow->addWidget(statusDefault_);
    form->addRow(t(cap::Status), statusRow);
    number_ = new QLineEdit(accountBox);
    number_->setObjectName(QStringLiteral("DBEdit54"));
    number_->setMaxLength(15);
    form->addRow(t(cap::Kontonummer), number_);
    form->addRow(t(*kNames[0].caption), line(kNames[0].column, kNames[0].objectName, accountBox));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(line(kNames[1].column, kNames[1].objectName, accountBox), 1);
    copyName_ = smallButton(t(cap::FirmaTilKonto), t(cap::FirmaTilKontoHint),
                            "StdFirmanavnTilKontonavn", accountBox);
    nameRow->addWidget(copyName_);
    form->addRow(t(*kNames[1].caption), nameRow);
    auto* termsRow = new QHBoxLayout;
    terms_ = new QComboBox(accountBox);
    terms_->setObjectName(QStringLiteral("DBComboBox3"));
    terms_->addItem(QString());
    terms_->addItems(termsTexts());
    terms_->installEventFilter(this);
    termsMirror_ = new QLabel(accountBox);
    termsMirror_->setObjectName(QStringLiteral("ComboBox3"));
    termsDefault_ =
        smallButton(t(cap::Standard), t(cap::StandardHint), "StandardBetalingsBetSB", accountBox);
    termsRow->addWidget(terms_, 1);
    termsRow->addWidget(termsMirror_);
    // The English mirrors of the stored Danish status and terms help an English interface
    // only; a Danish one would show the same word twice in two languages.
    const bool mirrors = session_.language == Language::GB;
    statusMirror_->setVisible(mirrors);
    termsMirror_->setVisible(mirrors);
    termsRow->addWidget(termsDefault_);
    form->addRow(t(cap::Betalingsbetingelser), termsRow);
    days_ = new QLineEdit(accountBox);
    days_->setObjectName(QStringLiteral("DBEditA4"));
    days_->setMaxLength(5);
    form->addRow(t(cap::AntalDage), days_);
    case_ = new QComboBox(accountBox);
    case_->setObjectName(QStringLiteral("DBComboBoxSag"));
    form->addRow(t(cap::Sag), case_);
    grid->addWidget(accountBox, 1);

    // The contact person.
    auto* contactBox = new QGroupBox(t(cap::Kontaktperson), page);
    auto* contactForm = new QFormLayout(contactBox);
    title_ = new QComboBox(contactBox);
    title_->setObjectName(QStringLiteral("DBComboBox1"));
    title_->setEditable(true);
    title_->addItems({QString(), QStringLiteral("Hr."), QStringLiteral("Fr.")});
    title_->lineEdit()->setMaxLength(5);
    contactForm->addRow(t(cap::Titel), title_);
    contactFields_ << title_;
    for (const LineField& lf : kContact) {
        QLineEdit* e = line(lf.column, lf.objectName, contactBox);
        contactForm->addRow(t(*lf.caption), e);
        if (qstrcmp(lf.column, "Att") != 0)
            contactFields_ << e;
    }
    grid->addWidget(contactBox, 1);
    col->addLayout(grid);

    auto* grid2 = new QHBoxLayout;
    auto* addressBox = new QGroupBox(t(cap::Hovedadresse), page);
    auto* addressForm = new QFormLayout(addressBox);
    for (const LineField& lf : kAddress)
        addressForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, addressBox));
    grid2->addWidget(addressBox, 1);
    auto* deliveryBox = new QGroupBox(t(cap::Leveringsadresse), page);
    auto* deliveryForm = new QFormLayout(deliveryBox);
    delivery_ = new QPlainTextEdit(deliveryBox);
    delivery_->setObjectName(QStringLiteral("DBMemoAdressefaktura"));
    delivery_->setTabChangesFocus(true);
    delivery_->setMaximumHeight(60);
    deliveryForm->addRow(t(cap::Adresse), delivery_);
    for (const LineField& lf : kDelivery)
        deliveryForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, deliveryBox));
    grid2->addWidget(deliveryBox, 1);
    auto* phoneBox = new QGroupBox(page);
    auto* phoneForm = new QFormLayout(phoneBox);
    for (const LineField& lf : kPhone)
        phoneForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, phoneBox));
    grid2->addWidget(phoneBox, 1);
    col->addLayout(grid2);
    col->addWidget(buildStatistics(0, page));
    col->addStretch(1);

    connect(lines_.value(QStringLiteral("Firmanavn")), &QLineEdit::textEdited, this,
            &RegisterPages::companyNameEdited);
    connect(status_, &QComboBox::currentTextChanged, this,
            [this] { guard([&] { statusChosen(); }); });
    connect(terms_, &QComboBox::currentTextChanged, this, [this] { termsChosen(); });
    connect(days_, &QLineEdit::editingFinished, this, &RegisterPages::daysLeft);
    connect(statusDefault_, &QPushButton::clicked, this,
            [this] { editor_.storeStatusDefault(status_->currentText()); });
    connect(termsDefault_, &QPushButton::clicked, this,
            [this] { editor_.storeTermsDefault(terms_->currentText()); });
    connect(copyName_, &QPushButton::clicked, this, [this] {
        AccountRow row = collect();
        if (editor_.copyCompanyNameNow(row))
            lines_.value(QStringLiteral("Kontonavn"))->setText(row.accountName);
    });
    fillCases();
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
    header2_->setFont(header1_->font());
    col->addWidget(header2_);

    auto* row = new QHBoxLayout;
    auto* furtherBox = new QGroupBox(t(cap::Yderligere), page);
    auto* furtherForm = new QFormLayout(furtherBox);
    for (const LineField& lf : kFurther) {
        QLineEdit* e = line(lf.column, lf.objectName, furtherBox);
        furtherForm->addRow(t(*lf.caption), e);
        furtherFields_ << e;
    }
    discount_ = new QCheckBox(t(cap::Rabataftale), furtherBox);
    discount_->setObjectName(QStringLiteral("DBCheckBoxRabataftale"));
    furtherForm->addRow(QString(), discount_);
    rate_ = new QLineEdit(furtherBox);
    rate_->setObjectName(QStringLiteral("DBEditRabatsats"));
    furtherForm->addRow(t(cap::Rabatsats), rate_);
    for (const LineField& lf : kTrade)
        furtherForm->addRow(t(*lf.caption), line(lf.column, lf.objectName, furtherBox));
    row->addWidget(furtherBox, 1);

    auto* notesBox = new QGroupBox(page);
    auto* notesForm = new QFormLayout(notesBox);
    remarks_ = new QPlainTextEdit(notesBox);
    remarks_->setObjectName(QStringLiteral("DBMemoBemaerkninger"));
    remarks_->setTabChangesFocus(true);
    notesForm->addRow(t(cap::Bemaerkninger), remarks_);
    orderRemark_ = new QPlainTextEdit(notesBox);
    orderRemark_->setObjectName(QStringLiteral("DBMemoIordre"));
    orderRemark_->setTabChangesFocus(true);
    notesForm->addRow(t(cap::Ordrebemaerkning), orderRemark_);
    balance_ = new QLabel(notesBox);
    balance_->setObjectName(QStringLiteral("LabelSaldo"));
    notesForm->addRow(t(cap::Saldo), balance_);
    row->addWidget(notesBox, 1);
    col->addLayout(row);
    col->addWidget(buildStatistics(1, page));
    col->addStretch(1);
    return page;
}

void RegisterPages::fillCases()
{
    // "<Ingen>" heads the list whether or not the set stores it.
    const QStringList cases = ledger::caseNames(set_.connection(), true);
    const QString keep = case_->currentText();
    case_->clear();
    case_->addItems(cases);
    case_->setCurrentText(keep);
}

void RegisterPages::setContactTabStops(bool on)
{
    for (QWidget* w : contactFields_)
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void RegisterPages::setFurtherTabStops(bool on)
{
    for (QWidget* w : furtherFields_)
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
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
        cursor_.setFilterMode(QStringLiteral("Original"));
        cursor_.reload();
        if (const std::optional<qint64> id = cursor_.rememberedId(); !id || !cursor_.moveTo(*id))
            cursor_.remember(cursor_.currentId());
        fillAccountList();
        if (editor_.state() == EditState::Browse)
            showCurrent();
    });
}

void RegisterPages::fillAccountList()
{
    const QSignalBlocker quiet(accountList_);
    accountList_->clear();
    for (const CursorRow& r : cursor_.rows())
        if (r.accountRow)
            accountList_->addItem(r.companyName, r.id);
    accountList_->setCurrentIndex(
        accountList_->findData(cursor_.currentId() ? QVariant(*cursor_.currentId()) : QVariant()));
}

void RegisterPages::showCurrent()
{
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
    loading_ = true;
    shown_ = row;
    status_->setCurrentText(row.status);
    statusMirror_->setText(statusMirror(row.status));
    number_->setText(row.number);
    for (const TextField& f : accountTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            e->setText(row.*(f.member));
    title_->setCurrentText(row.title);
    delivery_->setPlainText(row.deliveryAddress);
    if (terms_->findText(row.terms) < 0 && !row.terms.isEmpty())
        terms_->addItem(row.terms); // an older text, shown as it is stored
    terms_->setCurrentText(row.terms);
    termsMirror_->setText(termsMirror(row.terms));
    days_->setText(row.days);
    if (case_->findText(row.caseName) < 0 && !row.caseName.isEmpty())
        case_->addItem(row.caseName);
    case_->setCurrentText(row.caseName.isEmpty() ? QStringLiteral("<Ingen>") : row.caseName);
    discount_->setChecked(row.discountAgreement);
    rate_->setText(row.discountRate);
    remarks_->setPlainText(row.remarks);
    orderRemark_->setPlainText(row.orderRemark);
    balance_->setText(row.total ? formatAmount(*row.total, session_.numberFormat, true)
                                : QString());
    header1_->setText(row.companyName);
    header2_->setText(row.companyName);
    loading_ = false;
}

AccountRow RegisterPages::collect() const
{
    AccountRow row = shown_;
    row.status = status_->currentText();
    row.number = number_->text();
    for (const TextField& f : accountTextFields())
        if (QLineEdit* e = lines_.value(QString::fromLatin1(f.column)))
            row.*(f.member) = e->text();
    row.title = title_->currentText();
    row.deliveryAddress = delivery_->toPlainText();
    row.terms = terms_->currentText();
    row.days = days_->text();
    row.caseName = case_->currentText();
    row.discountAgreement = discount_->isChecked();
    row.discountRate = rate_->text();
    row.remarks = remarks_->toPlainText();
    row.orderRemark = orderRemark_->toPlainText();
    return row;
}

void RegisterPages::setEditable(bool on)
{
    for (QLineEdit* e : std::as_const(lines_))
        e->setReadOnly(!on);
    for (QPlainTextEdit* e : {delivery_, remarks_, orderRemark_})
        e->setReadOnly(!on);
    number_->setReadOnly(!(on && editor_.state() == EditState::Insert));
    rate_->setReadOnly(!on);
    days_->setReadOnly(!on);
    // A customer is never turned into a supplier by editing.
    status_->setEnabled(on && editor_.state() == EditState::Insert);
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(terms_),
                       static_cast<QWidget*>(case_), static_cast<QWidget*>(discount_)})
        w->setEnabled(on);
    accountList_->setEnabled(!on);
}

void RegisterPages::updateToolbar()
{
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

void RegisterPages::focus(Field field)
{
    switch (field) {
    case Field::Status:
        status_->setFocus();
        status_->showPopup();
        break;
    case Field::CompanyName:
        lines_.value(QStringLiteral("Firmanavn"))->setFocus();
        break;
    case Field::AccountName:
        lines_.value(QStringLiteral("Kontonavn"))->setFocus();
        break;
    case Field::Number:
        number_->setFocus();
        break;
    case Field::Days:
        days_->setFocus();
        break;
    case Field::DiscountRate:
        rate_->setFocus();
        break;
    }
}

void RegisterPages::insertRow()
{
    guard([&] {
        const AccountRow row = editor_.beginNew();
        show(row);
        setEditable(true);
        updateToolbar();
        updateNotice();
        Q_EMIT editing(true);
        focus(Field::CompanyName);
    });
}

void RegisterPages::editRow()
{
    guard([&] {
        const std::optional<AccountRow> row = editor_.beginEdit(cursor_.currentId());
        if (!row)
            return;
        show(*row);
        setEditable(true);
        updateToolbar();
        updateNotice();
        Q_EMIT editing(true);
        focus(Field::CompanyName);
    });
}

void RegisterPages::saveRow()
{
    guard([&] {
        AccountRow row = collect();
        const SaveResult r = editor_.save(row);
        if (r.outcome == SaveOutcome::Saved) {
            showCurrent();
            Q_EMIT editing(false);
            return;
        }
        // A refused or declined save keeps what was typed, with the number as settled.
        number_->setText(row.number);
        if (r.focus)
            focus(*r.focus);
    });
}

void RegisterPages::cancelRow()
{
    guard([&] {
        if (!editor_.cancel())
            return;
        showCurrent();
        Q_EMIT editing(false);
    });
}

void RegisterPages::deleteRow()
{
    guard([&] {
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
    if (editor_.state() != EditState::Browse && editor_.copyCompanyName())
        lines_.value(QStringLiteral("Kontonavn"))->setText(text.left(widthOf("Kontonavn")));
    if (!number_->text().trimmed().isEmpty())
        statTimer_->start();
}

void RegisterPages::statusChosen()
{
    statusMirror_->setText(statusMirror(status_->currentText()));
    if (loading_ || editor_.state() != EditState::Insert)
        return;
    if (const std::optional<qint64> n = editor_.proposeNumber(status_->currentText()))
        number_->setText(QString::number(*n));
}

void RegisterPages::termsChosen()
{
    termsMirror_->setText(termsMirror(terms_->currentText()));
}

void RegisterPages::daysLeft()
{
    if (checkingDays_ || editor_.state() == EditState::Browse)
        return;
    checkingDays_ = true;
    if (!editor_.checkDays(days_->text()))
        days_->clear();
    checkingDays_ = false;
}

bool RegisterPages::eventFilter(QObject* watched, QEvent* event)
{
    // An empty register waits for its first account when its page comes up.
    if (watched == page1_ && event->type() == QEvent::Show && !cursor_.current() &&
        editor_.state() == EditState::Browse)
        bars_[0].insert->setFocus();
    if ((watched == noticePicture_ || watched == noticeLabel_) &&
        event->type() == QEvent::MouseButtonRelease) {
        showOverdueList();
        return true;
    }
    // Only the listed terms may be chosen: typing into the list points to the two terms
    // that take a free number of days.
    if (watched == terms_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        default:
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                editor_.refuseTypedTerms();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

QWidget* RegisterPages::buildStatistics(int which, QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(which == 0 ? QStringLiteral("Panel6") : QStringLiteral("Panel7"));
    auto* grid = new QGridLayout(box);
    const std::pair<const char*, const MessageText*> rows[] = {
        {"AntalTilbud", &cap::AntalTilbud},
        {"AntalFakturaer", &cap::AntalFakturaer},
        {"AntalOrdrer", &cap::AntalOrdrer},
        {"AntalKreditnota", &cap::AntalKreditnota},
        {"AntalBogfoer", &cap::AntalBogfoeringer},
        {"AntalUbe", &cap::AntalUbetalte},
        {"CV", &cap::AntalBetalte},
        {"NettoFak", &cap::Nettobeloeb},
        {"NettoFakBE", &cap::Nettobeloeb},
    };
    int i = 0;
    for (const auto& [key, caption] : rows) {
        auto* value = new QLabel(QStringLiteral("0"), box);
        value->setObjectName(QString::fromLatin1(key) + QString::number(which + 1));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int r = i % 5, c = (i / 5) * 2;
        grid->addWidget(new QLabel(t(*caption), box), r, c);
        grid->addWidget(value, r, c + 1);
        statValues_[which].insert(QString::fromLatin1(key), value);
        ++i;
    }
    stats_[which] = box;
    return box;
}

void RegisterPages::updateStatistics()
{
    statTimer_->stop();
    const StatisticsView view =
        customerStatistics(set_.connection(), status_->currentText(), number_->text());
    for (int which = 0; which < 2; ++which) {
        stats_[which]->setVisible(view.visible);
        if (!view.figures)
            continue;
        const CustomerFigures& f = *view.figures;
        const std::pair<const char*, QString> values[] = {
            {"AntalTilbud", QString::number(f.offers)},
            {"AntalFakturaer", QString::number(f.invoices)},
            {"AntalOrdrer", QString::number(f.orders)},
            {"AntalKreditnota", QString::number(f.creditNotes)},
            {"AntalBogfoer", QString::number(f.posted)},
            {"AntalUbe", QString::number(f.unpaid)},
            {"CV", QString::number(f.paid)},
            {"NettoFak", formatAmount(f.unpaidNet, session_.numberFormat, true)},
            {"NettoFakBE", formatAmount(f.paidNet, session_.numberFormat, true)},
        };
        for (const auto& [key, value] : values)
            statValues_[which].value(QString::fromLatin1(key))->setText(value);
    }
}

QWidget* RegisterPages::buildOverdue(QWidget* parent)
{
    auto* host = new QWidget(parent);
    auto* col = new QVBoxLayout(host);
    col->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    noticePicture_ = new QLabel(host);
    noticePicture_->setObjectName(QStringLiteral("Image2"));
    noticePicture_->setPixmap(
        host->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
    noticePicture_->setFixedSize(24, 24);
    noticePicture_->installEventFilter(this);
    noticeLabel_ = new QLabel(t(cap::NyInfo), host);
    noticeLabel_->setObjectName(QStringLiteral("Label10"));
    noticeLabel_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    noticeLabel_->installEventFilter(this);
    auto* showList = new QPushButton(t(cap::VisForfaldende), host);
    showList->setObjectName(QStringLiteral("Label166"));
    showList->setFlat(true);
    statement_ = new QPushButton(t(cap::Kontoudtog), host);
    statement_->setObjectName(QStringLiteral("KontoudtogSB"));
    row->addWidget(noticePicture_);
    row->addWidget(noticeLabel_);
    row->addWidget(showList);
    row->addStretch(1);
    row->addWidget(statement_);
    col->addLayout(row);

    overduePanel_ = new QWidget(host);
    overduePanel_->setObjectName(QStringLiteral("Panel8"));
    auto* panel = new QVBoxLayout(overduePanel_);
    panel->addWidget(new QLabel(t(cap::ForfaldOverskrift), overduePanel_));
    overdueGrid_ = new QTableWidget(0, 5, overduePanel_);
    overdueGrid_->setObjectName(QStringLiteral("ForfaldDBGrid14"));
    overdueGrid_->setHorizontalHeaderLabels({t(cap::ColFakturanr), t(cap::ColFirmanavn),
                                             t(cap::ColKontonavn), t(cap::ColForfaldsdato),
                                             t(cap::ColNettobeloeb)});
    overdueGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overdueGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    overdueGrid_->verticalHeader()->hide();
    overdueGrid_->horizontalHeader()->setStretchLastSection(true);
    panel->addWidget(overdueGrid_);
    auto* close = new QPushButton(t(cap::LukInformation), overduePanel_);
    close->setObjectName(QStringLiteral("LukForfaldsDatoSB"));
    panel->addWidget(close);
    overduePanel_->hide();
    col->addWidget(overduePanel_);

    connect(showList, &QPushButton::clicked, this, &RegisterPages::showOverdueList);
    connect(close, &QPushButton::clicked, this, &RegisterPages::closeOverdue);
    connect(statement_, &QPushButton::clicked, this, &RegisterPages::showStatement);
    connect(overdueGrid_, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { openOverdue(r); });
    return host;
}

void RegisterPages::openOverdue(int row)
{
    if (row < 0 || row >= int(overdueShown_.size()) || editor_.state() != EditState::Browse)
        return;
    const OverdueInvoice invoice = overdueShown_[size_t(row)];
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
    const bool editing = editor_.state() != EditState::Browse;
    noticePicture_->setVisible(notice_.pictureVisible(editing));
    noticeLabel_->setVisible(notice_.labelVisible(editing));
    if (notice_.state() == DueNotice::State::Blinking && !blink_->isActive())
        blink_->start();
    if (notice_.state() != DueNotice::State::Blinking)
        blink_->stop();
}

void RegisterPages::checkOverdue()
{
    notice_.checked(overdueInvoices(set_.connection(), QDate::currentDate()));
    updateNotice();
}

void RegisterPages::showOverdueList()
{
    overdueShown_ = overdueInvoices(set_.connection(), QDate::currentDate());
    const std::vector<OverdueInvoice>& list = overdueShown_;
    overdueGrid_->setRowCount(int(list.size()));
    for (int r = 0; r < int(list.size()); ++r) {
        const OverdueInvoice& i = list[size_t(r)];
        const QString cells[] = {QString::number(i.number), i.companyName, i.accountName,
                                 i.due.toString(QStringLiteral("dd-MM-yyyy")), i.net};
        for (int c = 0; c < 5; ++c)
            overdueGrid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    notice_.listShown();
    updateNotice();
    overduePanel_->show();
}

void RegisterPages::closeOverdue()
{
    notice_.close();
    updateNotice();
    overduePanel_->hide();
}

void RegisterPages::showStatement()
{
    guard([&] {
        const std::optional<AccountRow> row =
            cursor_.currentId() ? loadAccount(set_.connection(), *cursor_.currentId())
                                : std::nullopt;
        if (!row)
            return;
        const qint64 number = row->number.toLongLong();
        if (openStatement_) {
            openStatement_(number, row->accountName);
            return;
        }
        // Until the account overview takes it over, the statement shows in a dialog of its own.
        QDialog dialog(page1_);
        dialog.setObjectName(QStringLiteral("KontoudtogDialog"));
        dialog.setWindowTitle(t(cap::Kontoudtog) + QStringLiteral(" - ") + row->number + u' ' +
                              row->accountName);
        auto* col = new QVBoxLayout(&dialog);
        const std::vector<StatementLine> lines = accountStatement(set_.connection(), number);
        auto* table = new QTableWidget(int(lines.size()), 6, &dialog);
        table->setObjectName(QStringLiteral("KontoudtogGrid"));
        table->setHorizontalHeaderLabels({QStringLiteral("Dato"), QStringLiteral("Bilag"),
                                          QStringLiteral("Tekst"), QStringLiteral("Ud"),
                                          QStringLiteral("Ind"), QStringLiteral("Saldo")});
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        for (int r = 0; r < int(lines.size()); ++r) {
            const StatementLine& l = lines[size_t(r)];
            const QString cells[] = {l.date.toString(QStringLiteral("dd-MM-yyyy")),
                                     l.voucher,
                                     l.text,
                                     formatAmount(l.debit, session_.numberFormat, true),
                                     formatAmount(l.credit, session_.numberFormat, true),
                                     formatAmount(l.balance, session_.numberFormat, true)};
            for (int c = 0; c < 6; ++c)
                table->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        col->addWidget(table);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        col->addWidget(buttons);
        dialog.resize(700, 400);
        dialog.exec();
    });
}

// ---------------------------------------------------------------------------------------

RegisterPages* installRegister(MainHost& host, store::ActiveSet& set, Session& session,
                               Prompter& prompter)
{
    QWidget& window = *host.widget();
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
        const store::Paths paths = set.paths();
        QObject::connect(news, &QAction::toggled, pages, [pages, paths](bool on) {
            storeShowNewsAtStart(paths, on);
            if (on)
                pages->checkOverdue();
            else
                pages->closeOverdue();
        });
        if (news->isChecked())
            pages->checkOverdue();
    }

    auto* profile = new CompanyProfilePage(set, session, prompter);
    auto* phones = new PhoneBookPage(set, session, prompter);
    host.setPage(QStringLiteral("TabShFirma"), profile);
    host.setPage(QStringLiteral("TabShTelefon"), phones);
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
