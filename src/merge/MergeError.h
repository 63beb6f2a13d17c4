#pragma once

#include "core/Language.h"
#include "core/Messages.h"

#include <QStringList>
#include <exception>
#include <string>

namespace kolbrix::merge
{

// A template, result or imported sheet that cannot be used. Carries a catalog message and
// its arguments, so the same refusal reads right in every language.
class MergeError : public std::exception
{
public:
    MergeError(const MessageText& message, QStringList args = {});
    QString text(Language lang) const;
    const char* what() const noexcept override { return what_.c_str(); }
    const MessageText& message() const { return *message_; }

private:
    const MessageText* message_;
    QStringList args_;
    std::string what_;
};

} // namespace kolbrix::merge
