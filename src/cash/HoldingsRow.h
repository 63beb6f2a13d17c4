#pragma once

#include "core/Messages.h"
#include "core/Session.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace kolbrix::cash
{

struct HoldingFigures;

// The figures under the journal: each holding, their sum and the sum after posting, with
// the check box that removes the journal's questions.
class HoldingsRow : public QWidget
{
    Q_OBJECT
public:
    HoldingsRow(const Session& session, QWidget* parent = nullptr);

    void setName(int i, const QString& name);
    void showFigures(const HoldingFigures& f);
    QCheckBox* noQuestions() const { return noQuestions_; }

private:
    const Session& session_;
    QLabel* names_[3] = {};
    QLabel* figures_[3] = {};
    QLabel* sum_ = nullptr;
    QLabel* afterPosting_ = nullptr;
    QCheckBox* noQuestions_ = nullptr;
};

} // namespace kolbrix::cash
