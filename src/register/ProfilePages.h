#pragma once

#include "core/Session.h"
#include "register/CompanyProfile.h"
#include "register/PhoneBook.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::reg
{

// The company profile page (`TabShFirma`): the profile's fields with its own toolbar, the
// creditor number, logo and font, and "Indsæt beløb".
class CompanyProfilePage : public QWidget
{
    Q_OBJECT
public:
    CompanyProfilePage(store::ActiveSet& set, Session& session, Prompter& prompter,
                       store::BusyFlag::Sleeper sleeper = {}, QWidget* parent = nullptr);

    // How the logo file is chosen; a file dialog unless replaced. Empty: nothing chosen.
    void setLogoChooser(std::function<QString()> chooser) { chooseLogo_ = std::move(chooser); }

    void editProfile();
    void saveProfile();
    void cancelProfile();
    void deleteProfile();
    void reload();

Q_SIGNALS:
    // The main window's caption after a save.
    void captionChanged(const QString& caption);
    // The company name as saved, for the main window's "Firma:".
    void companySaved(const QString& name);
    void statusMessage(const QString& text);
    void backToRegister();
    void editing(bool on);

private:
    QLineEdit* field(const char* column, const char* objectName);
    void showRow(const ProfileRow& row);
    ProfileRow collect() const;
    void setEditable(bool on);
    void fillAccounts();
    void transferAmount();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    ProfileEditor editor_;
    ProfileRow shown_;
    std::function<QString()> chooseLogo_;
    QHash<QString, QLineEdit*> lines_;
    QPlainTextEdit* notes_ = nullptr;
    QLineEdit* lastInvoice_ = nullptr;
    QLineEdit* creditor_ = nullptr; // OCRnrDBEdit66
    QLineEdit *top_ = nullptr, *left_ = nullptr, *height_ = nullptr, *width_ = nullptr;
    QCheckBox* fit_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* font_ = nullptr;
    QComboBox* accounts_ = nullptr; // DBLookupComboBox3
    QLineEdit* amount_ = nullptr;   // Edit1
    QPushButton *edit_ = nullptr, *save_ = nullptr, *cancel_ = nullptr, *delete_ = nullptr;
    std::vector<ledger::LookupEntry> accountEntries_;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The phone book page (`TabShTelefon`): the contact list and one contact's fields with
// the page's toolbar.
class PhoneBookPage : public QWidget
{
    Q_OBJECT
public:
    PhoneBookPage(store::ActiveSet& set, Session& session, Prompter& prompter,
                  store::BusyFlag::Sleeper sleeper = {}, QWidget* parent = nullptr);

    void insertRow();
    void editRow();
    void saveRow();
    void cancelRow();
    void deleteRow();
    void prior();
    void next();
    void reload(std::optional<qint64> keep = std::nullopt);
    // A contact is being inserted or edited.
    bool isEditing() const { return editor_.state() != EditState::Browse; }

Q_SIGNALS:
    void statusMessage(const QString& text);
    void backToRegister();
    void editing(bool on);

private:
    void showRow(const PhoneRow& row);
    PhoneRow collect() const;
    void showAt(int index);
    void setEditable(bool on);
    void updateToolbar();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    PhoneBookEditor editor_;
    PhoneRow shown_;
    std::vector<PhoneListEntry> list_;
    int pos_ = -1;
    QComboBox* listBox_ = nullptr; // DBLookupComboBox2
    QHash<QString, QLineEdit*> lines_;
    QComboBox* title_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton *insert_ = nullptr, *edit_ = nullptr, *save_ = nullptr, *cancel_ = nullptr,
                *delete_ = nullptr, *prior_ = nullptr, *next_ = nullptr;
};

} // namespace kolbrix::reg
