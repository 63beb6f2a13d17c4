#pragma once

#include "core/Session.h"

#include <QDialog>

class QComboBox;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::sets
{

// "Slet regnskab/periode": the sets and the periods by name; the picked one is deleted.
class DeleteDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteDialog(store::ActiveSet& set, const Session& session, Prompter& prompter,
                 QWidget* parent = nullptr);
    QComboBox* names() const { return names_; }
    void deletePicked();

private:
    void fill();
    store::ActiveSet& set_;
    const Session& session_;
    Prompter& prompter_;
    QComboBox* names_;
};

} // namespace kolbrix::sets
