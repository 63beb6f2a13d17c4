#pragma once

#include "core/Language.h"
#include "core/Messages.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kolbrix::store
{

// What went wrong, for callers that act on it; the message says it to the user.
enum class ErrorKind {
    Other,
    NotADatabase, // the file is no database
    NotASet,      // the folder holds no set
    Missing,      // a file, table or column that should be there is not
    DiskFull,     // no room on the disk
    Busy,         // another workstation holds the set longer than we wait
    ReadOnly,     // the set cannot be written (read-only media or rights)
    Damaged,      // the database is malformed
};

// A failure of the store that the user must hear about: a catalog message with its
// arguments (%1, %2, ...) and the engine's own words for the error log.
class StoreError : public std::runtime_error
{
public:
    StoreError(const MessageText& msg, QStringList args = {}, QString detail = {});
    StoreError(ErrorKind kind, const MessageText& msg, QStringList args = {}, QString detail = {});

    QString text(Language lang) const;
    const QString& detail() const { return detail_; }
    const MessageText& message() const { return msg_; }
    const QStringList& args() const { return args_; }
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_ = ErrorKind::Other;
    MessageText msg_;
    QStringList args_;
    QString detail_;
};

} // namespace kolbrix::store
