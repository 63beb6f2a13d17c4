/*
 * Builds a refusal from a catalog message and its arguments; text fills them into the translated
 * message, and what() keeps the GB text.
 */
#include "merge/MergeError.h"

namespace kolbrix::merge
{

MergeError::MergeError(const MessageText& message, QStringList args)
    : message_(&message), args_(std::move(args))
{
    what_ = text(Language::GB).toStdString();
}

QString MergeError::text(Language lang) const
{
    QString s = tr(*message_, lang);
    for (const QString& a : args_)
        s = s.arg(a);
    return s;
}

} // namespace kolbrix::merge
