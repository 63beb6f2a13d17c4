#pragma once

#include "store/Connection.h"
#include "store/Paths.h"

#include <QVariant>
#include <memory>

namespace kolbrix::store
{

// The program-wide settings table in Initialisering.sqlite. Its first record in ID order
// holds the settings; further records name sets of the older one-folder layout.
class Initialisation
{
public:
    // Opens the table, creating the file and its settings record when missing. Read-only
    // opens an existing file and makes nothing.
    static std::unique_ptr<Initialisation> open(const Paths& paths, bool readOnly = false);

    QVariant value(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);

    // The calculation method of Boolean2, Netto (true) or Brutto. An empty field reads as
    // Netto, the method a new settings record starts with.
    static bool nettoOf(const QVariant& boolean2);
    bool netto() const { return nettoOf(value(QStringLiteral("Boolean2"))); }

    QString dataFolderLine() const { return value(QStringLiteral("Valgtperiode")).toString(); }
    void setDataFolderLine(const QString& line) { setValue(QStringLiteral("Valgtperiode"), line); }

    // The sets kept on a database server: their names, their folders on this workstation and
    // the server descriptions (never a password). Recorded when a set is made on a server or
    // attached; the folder's own pointer file is what opens it.
    struct ServerSet {
        QString name;
        QString folder;
        QString server;
    };
    void recordServerSet(const ServerSet& set);
    std::vector<ServerSet> serverSets() const;
    // The set's folder is gone from this workstation.
    void forgetServerSet(const QString& folder);

    Connection& connection() { return *conn_; }

private:
    explicit Initialisation(std::unique_ptr<Connection> conn) : conn_(std::move(conn)) {}
    qint64 settingsId() const;

    std::unique_ptr<Connection> conn_;
};

} // namespace kolbrix::store
