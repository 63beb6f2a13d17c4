#pragma once

#include "core/Language.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Initialisation.h"
#include "store/Paths.h"
#include "store/SetLock.h"
#include "store/Upgrades.h"

#include <QString>
#include <memory>

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::store
{

// The connection to the active set and where that set lies: the data-folder line kept in
// Initialisering and mirrored in "Inipath.inf". All tables of the active set are reached
// through the one connection held here.
class ActiveSet
{
public:
    ActiveSet(Paths paths, Prompter& prompter, Language lang);
    ~ActiveSet();

    struct StartResult {
        bool fellBack = false;     // the recorded folder held no usable set
        QString firstStartSetName; // on a first start: the recorded text, to make a set under
        Counters::Repair counterRepair = Counters::Repair::None;
    };

    // The program's start. Finds the data folder and connects: makes the installation on
    // the first start (or where there is none at all), falls back to the standard set (with
    // its message) when the recorded folder holds no set, stores the folder, and repairs a
    // missing or unreadable counter table. A damaged standard set is reported once and does
    // not stop a healthy active set; missing tables are named and made only when the user
    // agrees. Throws StoreError when no set can be opened.
    StartResult start(bool firstStart);

    // A command's access to the recorded set: it never makes, switches or stores anything.
    // Reading opens the set read-only and repairs nothing; writing may repair the counters.
    // Throws StoreError saying what is missing or wrong.
    enum class Access { Read, Write };
    void open(Access access);

    // Closes the connection and lets go of the set's shared lock.
    void disconnect();
    // Points at another folder; the caller disconnects before and reconnects after.
    void pointAt(const QString& folder);
    // Connects to the folder pointed at, stores it, and brings it up to the current columns
    // as a set switch does.
    upgrades::Report reconnectAndStore();

    bool connected() const { return conn_ != nullptr; }
    Connection& connection();
    const Paths& paths() const { return paths_; }
    Initialisation& initialisation() { return *init_; }
    const QString& dataFolderLine() const { return line_; }
    QString dataFolder() const { return folderOfLine(line_); }
    const QString& networkControlFolder() const { return controlFolder_; }

private:
    void connect(bool readOnly = false);
    void completeTables();
    void store();
    void readNetInfo();
    void sayNetworkFolderOnce();

    Paths paths_;
    Prompter& prompter_;
    Language lang_;
    std::unique_ptr<Initialisation> init_;
    std::unique_ptr<SetLock> lock_; // held shared while connected
    std::unique_ptr<Connection> conn_;
    QString line_;
    QString controlFolder_;
};

} // namespace kolbrix::store
