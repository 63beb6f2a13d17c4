#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "register/DueInvoices.h"

#include <QGroupBox>
#include <QHash>

class QLabel;

namespace kolbrix::reg
{

// The figures of a customer's documents under each register page (`Panel6`, `Panel7`):
// offers, invoices, orders, credit notes, postings, unpaid and paid with their net sums.
class CustomerStatisticsPanel : public QGroupBox
{
    Q_OBJECT
public:
    // `page` is 1 or 2: the figures' names end in it.
    CustomerStatisticsPanel(int page, Language lang, QWidget* parent = nullptr);

    void showView(const StatisticsView& view, NumberFormat format);

private:
    QHash<QString, QLabel*> values_; // the figures by caption key
};

} // namespace kolbrix::reg
