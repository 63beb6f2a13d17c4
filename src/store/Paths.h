#pragma once

#include <QString>

namespace kolbrix::store
{

// Every fixed place of the installation, below one root ($KOLBRIX_HOME, default ~/Kolbrix).
// Folders are found without regard to case: an existing "dbase" serves for "Dbase".
class Paths
{
public:
    explicit Paths(QString root);
    // $KOLBRIX_HOME, or ~/Kolbrix.
    static Paths fromEnvironment();

    const QString& root() const { return root_; }
    QString dataRoot() const;       // Dbase: the root of all data
    QString standardSet() const;    // Dbase/Kolbrix
    QString setsParent() const;     // Dbase/regnskaber
    QString autoBackup() const;     // Dbase/AutoBackUp
    QString accFont() const;        // Dbase/AccFont: program-wide settings files
    QString errorLog() const;       // Dbase/ErrorLog
    QString icons() const;          // Dbase/Icons
    QString wordDocs() const;       // Dbase/MSWordDoc
    QString initialisation() const; // Initialisering.sqlite
    QString inipath() const;        // Inipath.inf
    QString accFontFile(const QString& name) const { return child(accFont(), name); }

    // The data-folder line of the standard set: "PATH=" + folder + "/".
    QString standardLine() const;

    // dir/name, using an entry that already exists under another case if there is one.
    static QString child(const QString& dir, const QString& name);

    // Makes the root and its fixed folders; false when one cannot be made.
    bool makeFolders(QString* failedFolder = nullptr) const;

private:
    QString root_;
};

// The file names of a data folder.
inline constexpr const char* kSetDatabase = "Pelorin.sqlite";

// "PATH=" + folder; the folder is what follows the first five characters.
QString dataFolderLine(const QString& folder);
QString folderOfLine(const QString& line);

} // namespace kolbrix::store
