#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "register/Accounts.h"

#include <QHash>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::reg
{

// The fields of one account over the two register pages: the account, contact person and
// addresses of the first page, the further information and remarks of the second. It shows
// a row, collects what was typed, and answers the field-level questions (a proposed number,
// the days, the terms) through AccountEditor.
class AccountForm : public QObject
{
    Q_OBJECT
public:
    AccountForm(store::Connection& conn, Session& session, Prompter& prompter,
                AccountEditor& editor, QObject* parent = nullptr);

    // The fields of each page, built into that page in the place they take there.
    QWidget* buildMainFields(QWidget* page);
    QWidget* buildFurtherFields(QWidget* page);

    void show(const AccountRow& row);
    AccountRow collect() const;
    void setEditable(bool on);
    void focus(Field field);
    // Shows a number settled by a refused or declined save.
    void setNumber(const QString& number);
    QString status() const;
    QString number() const;
    // The cases of the set, keeping the one shown.
    void fillCases();
    // The Tab key stops at the contact-person fields / at the further information.
    void setContactTabStops(bool on);
    void setFurtherTabStops(bool on);

Q_SIGNALS:
    // The user typed in the company name.
    void companyNameEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line(const char* column, const char* objectName, QWidget* parent);
    void statusChosen();
    void daysLeft();
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Session& session_;
    Prompter& prompter_;
    AccountEditor& editor_;
    AccountRow shown_;
    bool loading_ = false;
    bool checkingDays_ = false;

    QComboBox* status_ = nullptr;    // DBComboBox2
    QLabel* statusMirror_ = nullptr; // ComboBox1
    QLineEdit* number_ = nullptr;    // DBEdit54
    QComboBox* title_ = nullptr;     // DBComboBox1
    QComboBox* terms_ = nullptr;     // DBComboBox3
    QLabel* termsMirror_ = nullptr;
    QLineEdit* days_ = nullptr; // A4
    QComboBox* case_ = nullptr; // Sag
    QPlainTextEdit* delivery_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QPlainTextEdit* orderRemark_ = nullptr;
    QCheckBox* discount_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLabel* balance_ = nullptr;
    QHash<QString, QLineEdit*> lines_; // the plain text fields by column
    QList<QWidget*> contactFields_;
    QList<QWidget*> furtherFields_;
};

} // namespace kolbrix::reg
