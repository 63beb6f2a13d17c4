#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"

#include <QString>

namespace kolbrix
{

// What the whole running program shares: set once at start or by the user's menu choices,
// passed to whoever needs it instead of living in scattered globals.
struct Session {
    Language language = Language::DK;
    NumberFormat numberFormat = NumberFormat::DK;
    bool netto = true;          // calculation method: Netto (true) or Brutto
    bool sumAndFormula = false; // "Sum og Formel beregning"
    // Which window drives the shared register cursor.
    QString windowMarker = QStringLiteral("KartotekUnit");
    // The field the search dialog searches, until a caller sets another.
    QString searchedField = QStringLiteral("unassigned");
    // Short words of the main actions, for the error picture.
    QString actionTrail;
    // An error was logged in this run; the counter copy is then not refreshed.
    bool errorLogged = false;

    void addAction(const QString& word) { actionTrail += word + u','; }
};

} // namespace kolbrix
