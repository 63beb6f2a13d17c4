#pragma once

#include "core/Language.h"

#include <QDialog>

namespace kolbrix::inventory
{

class StockWindow;

// "  Varelager justering": the bulk updates on the items marked in the stock window.
class StockAdjustDialog : public QDialog
{
    Q_OBJECT
public:
    StockAdjustDialog(StockWindow& stock, Language lang);
};

} // namespace kolbrix::inventory
