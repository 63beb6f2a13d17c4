#pragma once

#include "core/Messages.h"
#include "core/Session.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
class Paths;
} // namespace store

// What the main window reads from the active set and the settings files when it is shown.
struct MainWindowState {
    QString companyName;
    bool setInfoEnabled = false; // the set has a name in Regnskab
    qint64 debtorAccount = 5600;
    qint64 creditorAccount = 6800;
    qint64 holding1 = 0, holding2 = 0, holding3 = 0; // cash and bank accounts
    qint64 salesVatAccount = 0, purchaseVatAccount = 0;
    bool autoStock = false;
    QString design;               // the chosen document design
    bool ocr = false;             // "ocract.inf"
    bool tabContact = true;       // "tabkon.inf"
    bool tabMore = true;          // "tabyde.inf"
    std::optional<bool> showNews; // "nyinfo.inf"; nothing when the file is missing
    bool errorOccurred = false;   // "ErrorOccur.inf" holds "1"
    bool chartPresent = true;
    std::optional<bool> openOffice; // "OfficeSystem.txt"; nothing: ask which office program
};

// Reads the state, repairing a broken "debitorsum.inf" / "kreditorsum.inf" with 5600 and
// 6800 and their messages. Sets the calculation method and sum/formula flag of the session.
MainWindowState loadMainWindowState(store::ActiveSet& set, Session& session, Prompter& prompter);

// "OfficeSystem.txt": "1" OpenOffice, "0" Microsoft Office.
bool saveOfficeChoice(const QString& dataFolder, bool openOffice);

} // namespace kolbrix
