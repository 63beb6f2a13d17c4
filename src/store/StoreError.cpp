/*
 * Builds what() from the Danish catalog text with its arguments filled in and the detail in
 * parentheses. text() fills the same arguments into any language and leaves the detail out.
 */
#include "store/StoreError.h"

namespace kolbrix::store
{

StoreError::StoreError(const MessageText& msg, QStringList args, QString detail)
    : std::runtime_error([&] {
          QString t = QString::fromUtf8(msg.dk);
          for (const QString& a : args)
              t = t.arg(a);
          return (detail.isEmpty() ? t : t + QStringLiteral(" (") + detail + u')').toStdString();
      }()),
      msg_(msg), args_(std::move(args)), detail_(std::move(detail))
{
}

StoreError::StoreError(ErrorKind kind, const MessageText& msg, QStringList args, QString detail)
    : StoreError(msg, std::move(args), std::move(detail))
{
    // Set in the body because a delegating constructor allows no other member initializers.
    kind_ = kind;
}

QString StoreError::text(Language lang) const
{
    QString t = tr(msg_, lang);
    for (const QString& a : args_)
        t = t.arg(a);
    return t;
}

} // namespace kolbrix::store
