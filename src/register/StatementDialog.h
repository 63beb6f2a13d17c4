#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "register/DueInvoices.h"

#include <QDialog>

namespace kolbrix::reg
{

// The statement of one account in a dialog of its own (`KontoudtogDialog`), for as long as
// nothing else is given to show it.
class StatementDialog : public QDialog
{
    Q_OBJECT
public:
    StatementDialog(const QString& number, const QString& accountName,
                    const std::vector<StatementLine>& lines, const Session& session,
                    QWidget* parent = nullptr);
};

} // namespace kolbrix::reg
