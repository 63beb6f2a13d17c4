#pragma once

#include "core/Session.h"

#include <QDate>
#include <QString>

namespace kolbrix
{
class Prompter;
class ScreenDef;
namespace store
{
class ActiveSet;
class Paths;
} // namespace store

// Asks "Du skal genstarte programmet ved sprogskifte. Vil du fortsætte?" in the current
// language; on Yes writes the chosen language to "Lingu.inf" and returns true: the program
// then ends without the quit question and starts again by itself in the new language.
bool switchLanguage(const store::Paths& paths, Language chosen, Prompter& prompter,
                    Language current);

// "Netto" / "Brutto": kept in Boolean2 of Initialisering.
void setCalculationMethod(store::ActiveSet& set, Session& session, bool netto);
// "Sum beregning" / "Sum og Formel beregning": kept in "formel.inf" of the set.
bool setSumAndFormula(store::ActiveSet& set, Session& session, bool on);

// The dated backup of the day, told to the user when it fails. Returns the folder, empty
// when none was made.
QString backupOfTheDay(store::ActiveSet& set, const Session& session, Prompter& prompter,
                       const QDate& today);

// Ending the program after the quit question: writes the geometry, makes the dated backup
// and rewrites "tipcls.inf". A backup that fails is told to the user and the program still
// ends; the books are as they were. Returns the backup folder, empty when none was made.
QString endProgram(store::ActiveSet& set, const Session& session, const ScreenDef& geometry,
                   Prompter& prompter, const QDate& today);

} // namespace kolbrix
