#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "register/DueInvoices.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QTableWidget;
class QTimer;

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::reg
{

// The overdue invoices on the register's first page: the blinking notice "Ny information",
// the link to their list, "Kontoudtog", and the list itself (`Panel8`) with its close button.
class OverduePanel : public QWidget
{
    Q_OBJECT
public:
    // `editing` tells whether an account is being edited: the notice gives way meanwhile.
    OverduePanel(store::Connection& conn, Session& session, std::function<bool()> editing,
                 QWidget* parent = nullptr);

    // Looks the overdue invoices up and raises the notice.
    void check();
    void showList();
    void closeList();
    // Shows or hides the notice for the register's state.
    void showNotice();
    const DueNotice& notice() const { return notice_; }
    // The invoice of that row of the list, if any.
    const OverdueInvoice* shownAt(int row) const;

Q_SIGNALS:
    void statementRequested();
    void rowActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Session& session_;
    DueNotice notice_;
    std::function<bool()> editing_;
    std::vector<OverdueInvoice> shown_;
    QTimer* blink_ = nullptr;      // Timer1 / Timer2
    QLabel* picture_ = nullptr;    // Image2
    QLabel* label_ = nullptr;      // Label10
    QWidget* listPanel_ = nullptr; // Panel8
    QTableWidget* grid_ = nullptr; // ForfaldDBGrid14
};

} // namespace kolbrix::reg
