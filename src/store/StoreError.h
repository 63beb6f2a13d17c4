#pragma once

#include "core/Language.h"
#include "core/Messages.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kolbrix::store
{

// A failure of the store that the user must hear about: a catalog message with its
// arguments (%1, %2, ...) and the engine's own words for the error log.
class StoreError : public std::runtime_error
{
public:
    StoreError(const MessageText& msg, QStringList args = {}, QString detail = {});

    QString text(Language lang) const;
    const QString& detail() const { return detail_; }
    const MessageText& message() const { return msg_; }

private:
    MessageText msg_;
    QStringList args_;
    QString detail_;
};

} // namespace kolbrix::store
