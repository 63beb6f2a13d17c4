/*
 * A hidden group box that lists the saved standard texts in a combo box and edits the chosen one's
 * title and rich body. texts_ holds the list last read, and row_ holds the row of the text in the
 * editors, 0 while a new one is written. Every change to the store goes through reload, so both
 * stay in step with the combo. reload must be called before the panel shows anything. The insert
 * button hands the editor's content out through insertRequested, as HTML and as plain text.
 */
#include "merge/StandardTextPanel.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "merge/LetterCaptions.h"
#include "store/ActiveSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kolbrix::merge
{

StandardTextPanel::StandardTextPanel(store::ActiveSet& set, Prompter& prompter, Language lang,
                                     QWidget* parent)
    : QGroupBox(kolbrix::tr(caption::BrevStdTekster, lang), parent), set_(set), prompter_(prompter),
      lang_(lang)
{
    setObjectName(QStringLiteral("StdTxtPanel"));
    auto* rows = new QVBoxLayout(this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("StdTxtListe"));
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("Alpha1"));
    title_->setPlaceholderText(kolbrix::tr(caption::BrevTekstOverskrift, lang));
    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("StdTxt1"));
    rows->addWidget(list_);
    rows->addWidget(title_);
    rows->addWidget(text_, 1);
    auto* buttons = new QGridLayout;
    // Places a translated, named button in the grid at row r, column c; buttons is captured by
    // reference, so it must live until the last call.
    const auto button = [&](const MessageText& text, const char* name, int r, int c) {
        auto* b = new QPushButton(kolbrix::tr(text, lang), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b, r, c);
        return b;
    };
    QPushButton* insert = button(caption::BrevIndsaet, "IndSaetTxtSB", 0, 0);
    QPushButton* create = button(caption::BrevNyTekst, "OpretNytxtSB", 0, 1);
    QPushButton* save = button(caption::BrevGemTekst, "GemTxtSB", 1, 0);
    QPushButton* remove = button(caption::BrevSletTekst, "SletTxtSB", 1, 1);
    QPushButton* close = button(caption::BrevLuk, "LukStdTxtSB", 2, 0);
    rows->addLayout(buttons);
    hide();

    // Guards against -1, which the combo reports when it is empty, and against any index outside
    // texts_.
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || i >= int(texts_.size()))
            return;
        row_ = texts_[size_t(i)].row;
        title_->setText(texts_[size_t(i)].title);
        text_->setHtml(texts_[size_t(i)].rich);
    });
    connect(insert, &QPushButton::clicked, this,
            [this] { Q_EMIT insertRequested(text_->toHtml(), text_->toPlainText()); });
    connect(create, &QPushButton::clicked, this, &StandardTextPanel::startNew);
    connect(save, &QPushButton::clicked, this, &StandardTextPanel::save);
    connect(remove, &QPushButton::clicked, this, &StandardTextPanel::remove);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void StandardTextPanel::reload()
{
    texts_ = standardTexts(set_.connection());
    // Blocks the combo's signals while it is rebuilt, so the change handler does not run on a
    // half-filled list; the fields are set by hand below instead.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const StandardText& s : texts_) {
        // An untitled text is listed by the first line of its plain text, cut to 40 characters.
        const QString shown = s.title.isEmpty() ? s.plain.section(u'\n', 0, 0).left(40) : s.title;
        list_->addItem(shown);
    }
    // With no texts the index is -1 and row_ is 0, so the next save creates a new text.
    const int i = texts_.empty() ? -1 : 0;
    list_->setCurrentIndex(i);
    row_ = i < 0 ? 0 : texts_.front().row;
    title_->setText(i < 0 ? QString() : texts_.front().title);
    text_->setHtml(i < 0 ? QString() : texts_.front().rich);
}

void StandardTextPanel::startNew()
{
    // Row 0 makes the next save create a new text instead of overwriting the one shown.
    row_ = 0;
    title_->clear();
    text_->clear();
    text_->setFocus();
}

void StandardTextPanel::save()
{
    const StandardText s{row_, text_->toHtml(), text_->toPlainText(), title_->text()};
    const qint64 row = saveStandardText(set_.connection(), s);
    reload();
    // reload selected the first text; selecting the saved one here fires the change handler, which
    // sets row_ and the editors. A text in first place needs no signal, since reload already
    // showed it.
    for (int i = 0; i < int(texts_.size()); ++i)
        if (texts_[size_t(i)].row == row)
            list_->setCurrentIndex(i);
}

void StandardTextPanel::remove()
{
    // Nothing is deleted for a text that has not been saved yet.
    if (row_ == 0)
        return;
    if (prompter_.ask(QString(), kolbrix::tr(msg::GridDeleteQuestion, lang_), MessageIcon::Question,
                      Buttons::OkCancel) != Answer::Ok)
        return;
    deleteStandardText(set_.connection(), row_);
    reload();
}

} // namespace kolbrix::merge
