/*
 * Shows the general sales and purchase VAT rates in a modal dialog and lets them be edited through
 * VatRateEditor, which holds the state, the texts and the checks. Each button slot calls the
 * matching editor action. Then refresh copies the editor's texts, button states and status panels
 * onto the widgets, and focus moves the focus to where the action said. showEvent opens the editor
 * every time the dialog is shown, so the stored row is read again before anything is displayed.
 */
#include "vat/VatRateDialog.h"

#include "widgets/MainHost.h"
#include "store/ActiveSet.h"
#include "vat/VatCaptions.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kolbrix::vat
{

VatRateDialog::VatRateDialog(store::ActiveSet& set, Session& session, Prompter& prompter,
                             QWidget* parent)
    : QDialog(parent), session_(session),
      editor_(set.connection(), prompter, session.language, session.numberFormat),
      clock_([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("Momsprocentdialog"));
    setWindowTitle(t(caption::MomsprocentTitle));

    auto* layout = new QVBoxLayout(this);
    auto* rule = new QLabel(t(caption::MomsRule), this);
    rule->setObjectName(QStringLiteral("Label5"));
    rule->setWordWrap(true);
    layout->addWidget(rule);

    auto* grid = new QGridLayout;
    // Builds one grid row of label, line edit and unit label, and returns the edit. Each edit gets
    // this dialog as its event filter, so eventFilter handles Enter in both fields.
    auto field = [&](int row, const MessageText& label, const char* labelName, const char* name,
                     const char* unitName) {
        auto* l = new QLabel(t(label), this);
        l->setObjectName(QString::fromLatin1(labelName));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(80);
        e->installEventFilter(this);
        auto* unit = new QLabel(t(caption::MomsProcent), this);
        unit->setObjectName(QString::fromLatin1(unitName));
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        grid->addWidget(unit, row, 2);
        return e;
    };
    sales_ = field(0, caption::MomsSalesLabel, "Label1", "DBEdit1", "Label2");
    purchase_ = field(1, caption::MomsPurchaseLabel, "Label3", "DBEdit2", "Label4");
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const MessageText& text, const char* name, std::function<void()> slot) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, a focused button does not become the dialog's default, so Enter
        // does not press it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(slot));
        buttons->addWidget(b);
        return b;
    };
    close_ = button(caption::MomsAfslut, "AfslutSBmoms", [this] { accept(); });
    edit_ = button(caption::MomsRediger, "RedigerSBmoms", [this] { edit(); });
    save_ = button(caption::MomsGem, "GemSBmoms", [this] { save(); });
    cancel_ = button(caption::MomsAnnuller, "AnnullerSBmoms", [this] { cancel(); });
    layout->addLayout(buttons);

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    status_->setFocusPolicy(Qt::StrongFocus);
    panel0_ = new QLabel(status_);
    panel0_->setObjectName(QStringLiteral("Panel0"));
    panel0_->setMinimumWidth(80);
    panel1_ = new QLabel(status_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    status_->addWidget(panel0_);
    status_->addWidget(panel1_, 1);
    layout->addWidget(status_);
}

VatRateDialog::~VatRateDialog() = default;

QString VatRateDialog::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void VatRateDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // open puts the editor back into browsing and reads the stored rates again on every show, so
    // refresh must come after it to display them.
    editor_.open();
    refresh();
}

bool VatRateDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on as Tab does.
    if (event->type() == QEvent::KeyPress && (watched == sales_ || watched == purchase_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so neither the line edit nor the dialog sees that
            // Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void VatRateDialog::refresh()
{
    const bool editing = editor_.state() == VatRateEditor::State::Edit;
    // While editing, the fields are left alone, so typed text survives a refresh such as the one
    // after a rejected save. Outside editing they are overwritten with the editor's texts, which
    // after Annullér are the reloaded stored values.
    if (!editing) {
        sales_->setText(editor_.salesText());
        purchase_->setText(editor_.purchaseText());
    }
    sales_->setReadOnly(!editing);
    purchase_->setReadOnly(!editing);
    const VatRateEditor::ButtonStates b = editor_.buttons();
    close_->setEnabled(b.close);
    edit_->setEnabled(b.edit);
    save_->setEnabled(b.save);
    cancel_->setEnabled(b.cancel);
    panel0_->setText(editor_.statusState());
    panel1_->setText(editor_.statusSaved());
}

void VatRateDialog::focus(VatRateEditor::Focus where)
{
    switch (where) {
    case VatRateEditor::Focus::SalesRate:
        sales_->setFocus();
        break;
    case VatRateEditor::Focus::PurchaseRate:
        purchase_->setFocus();
        break;
    case VatRateEditor::Focus::StatusPanel:
        status_->setFocus();
        break;
    case VatRateEditor::Focus::Unchanged:
        break;
    }
}

void VatRateDialog::edit()
{
    const VatRateEditor::Focus f = editor_.edit();
    // Every action keeps this order: the editor decides, refresh shows the resulting state, and
    // only then does the focus move.
    refresh();
    focus(f);
}

void VatRateDialog::save()
{
    // The fields' values are taken as they stand.
    status_->setFocus();
    const VatRateEditor::Focus f = editor_.save(sales_->text(), purchase_->text(), clock_());
    refresh();
    focus(f);
}

void VatRateDialog::cancel()
{
    const VatRateEditor::Focus f = editor_.cancel();
    refresh();
    focus(f);
}

void showVatRates(QWidget* parent, store::ActiveSet& set, Session& session, Prompter& prompter)
{
    // The dialog lives on the stack for one modal run, and its editor and any unsaved typing end
    // with it.
    VatRateDialog dialog(set, session, prompter, parent);
    dialog.exec();
}

void installVatRates(MainHost& main, store::ActiveSet& set, Session& session, Prompter& prompter)
{
    // The lambda captures all four by reference, so the host, set, session and prompter must
    // outlive the menu action. Each choice builds a fresh dialog.
    main.setMenuAction(QStringLiteral("Momsprocent1"), [&main, &set, &session, &prompter] {
        showVatRates(main.widget(), set, session, prompter);
    });
}

} // namespace kolbrix::vat
