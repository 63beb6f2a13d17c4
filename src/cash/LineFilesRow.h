#pragma once

#include "core/Messages.h"
#include "core/Session.h"

#include <QWidget>
#include <optional>

class QListWidget;

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::cash
{

// The files of the current cash line under the list, a picture with its thumbnail, with
// "Bilag..." and "Fjern bilag".
class LineFilesRow : public QWidget
{
    Q_OBJECT
public:
    LineFilesRow(store::Connection& conn, Session& session, Prompter& prompter,
                 QWidget* parent = nullptr);

    // Lists the files of that line; nothing without one.
    void showLine(std::optional<qint64> lineId);
    // Attaches the files to the line shown and says what was refused.
    void attach(const QStringList& paths);
    // The names as the list shows them.
    QStringList shownNames() const;

Q_SIGNALS:
    // "Bilag..." was pressed: whoever shows the row asks for the files.
    void attachClicked();

private:
    void removeCurrent();
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Session& session_;
    Prompter& prompter_;
    std::optional<qint64> lineId_;
    QListWidget* files_ = nullptr;
};

} // namespace kolbrix::cash
