#pragma once

#include "core/Messages.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kolbrix::reg
{

// The payment terms of an account or a document, in the order of the terms list; the
// stored value is the Danish text.
enum class Terms {
    MonthPlus30,   // "Lb. måned + 30 dage"
    Net30,         // "30 dage netto"
    Ab92,          // "AB 92 - 15 arbejdsdage"
    Net14,         // "14 dage netto"
    Net8,          // "8 dage netto"
    Net7,          // "7 dage netto"
    Cash,          // "Kontant"
    MonthPlusDays, // "Lb. måned + antal dage"
    PlusDays,      // "0 + antal dage"
    Net20,         // "20 dage netto"
    Net60,         // "60 dage netto"
};
inline constexpr int kTermsCount = 11;

// The Danish texts in list order.
const QStringList& termsTexts();
QString termsText(Terms terms);
// Nothing for a text that is not one of the list.
std::optional<Terms> termsFromText(const QString& text);
// The two terms that take their number of days from the days field (`A4`).
bool takesDays(Terms terms);

// The English mirror shown beside the list ("30 days nett" ...); empty for terms without one.
QString termsMirror(const QString& danishText);

// A days field holds a whole number of days; nothing for anything else (also for an empty
// field or a negative number).
std::optional<int> readDays(const QString& text);

struct DueDateResult {
    // The new due date; nothing leaves the document's due date as it is.
    std::optional<QDate> due;
    // "Udfyld antal dage og vælg betalingsbetingelse igen ! " is to be shown and the focus
    // put in the days field.
    bool askForDays = false;
};

// The due date of a document dated `date` under the terms text, with the days field for
// the two terms that read it. Texts that are not terms leave the due date as it is.
DueDateResult dueDate(QDate date, const QString& terms, const QString& days = {});

// The day on which the fifteenth working day (Monday to Friday, the start day included
// when it is one) is reached; public holidays are not considered.
QDate fifteenthWorkingDay(QDate from);

} // namespace kolbrix::reg
