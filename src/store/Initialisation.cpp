/*
 * Opens Initialisering.sqlite and reads and writes its settings table and its table of server
 * sets. open() creates the file, the table and a seed settings row as needed. value() and
 * setValue() act on one column of the lowest-ID row, after checking the field name against
 * initialisationTable(). The Serverregnskaber table is created the first time a set is recorded.
 */
#include "store/Initialisation.h"

#include "core/MessageCatalog.h"
#include "store/FolderSwap.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace kolbrix::store
{

std::unique_ptr<Initialisation> Initialisation::open(const Paths& paths, bool readOnly)
{
    const QString file = paths.initialisation();
    // A read-only open creates nothing and adds no seed row.
    if (readOnly)
        return std::unique_ptr<Initialisation>(
            new Initialisation(Connection::openSqlite(file, Connection::Mode::ReadOnly)));
    // Decided before opening, because Create mode brings the file into being.
    const bool fresh = !QFileInfo::exists(file);
    auto conn = Connection::openSqlite(file, fresh ? Connection::Mode::Create
                                                   : Connection::Mode::OpenExisting);
    const TableDef& def = initialisationTable();
    const QString table = QString::fromUtf8(def.name);
    // A table that exists but has no rows is seeded again.
    if (!conn->tableExists(table) ||
        Sql(*conn, QStringLiteral("SELECT count(*) FROM ") + table).scalar() == 0) {
        Transaction tx(*conn);
        // Checked again inside the transaction before the table is created.
        if (!conn->tableExists(table))
            conn->createTable(def);
        // Netto is the usual method for a VAT-registered business.
        Sql(*conn, QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(
                           " (ID, Valgtperiode, Kode, AntalForkerteKoder, Boolean2, Nummersystem, "
                           "Alpha1) VALUES (1, :line, '', 0, 1, 'IndeksKontonummer', 'ValgfriS')"))
            .bind(QStringLiteral(":line"), paths.standardLine())
            .exec();
        tx.commit();
    }
    // It holds the start code's hash.
    if (fresh)
        makePrivateFile(file);
    return std::unique_ptr<Initialisation>(new Initialisation(std::move(conn)));
}

namespace
{

const TableDef& serverSetTable()
{
    static const TableDef def{"Serverregnskaber",
                              {
                                  {"Navn", FieldType::Text, 255, nullptr},
                                  {"Mappe", FieldType::Text, 255, nullptr},
                                  {"Server", FieldType::Text, 255, nullptr},
                              },
                              {{"IndeksMappe", {"Mappe"}, true, false}}};
    return def;
}

} // namespace

void Initialisation::recordServerSet(const ServerSet& set)
{
    // refuseServer gives back the error to throw when the server description is not accepted.
    if (std::optional<StoreError> refused = Connection::refuseServer(set.server))
        throw *refused;
    Transaction tx(*conn_);
    if (!conn_->tableExists(QStringLiteral("Serverregnskaber")))
        conn_->createTable(serverSetTable());
    // The delete and the insert share one transaction, so a folder keeps a single row whose name
    // and server replace any earlier ones.
    Sql(*conn_, QStringLiteral("DELETE FROM Serverregnskaber WHERE Mappe = :folder"))
        .bind(QStringLiteral(":folder"), set.folder)
        .exec();
    Sql(*conn_, QStringLiteral("INSERT INTO Serverregnskaber (Navn, Mappe, Server) VALUES (:name, "
                               ":folder, :server)"))
        .bind(QStringLiteral(":name"), set.name)
        .bind(QStringLiteral(":folder"), set.folder)
        .bind(QStringLiteral(":server"), set.server)
        .exec();
    tx.commit();
}

void Initialisation::forgetServerSet(const QString& folder)
{
    // With no table nothing was ever recorded, so there is nothing to forget.
    if (conn_->tableExists(QStringLiteral("Serverregnskaber")))
        Sql(*conn_, QStringLiteral("DELETE FROM Serverregnskaber WHERE Mappe = :folder"))
            .bind(QStringLiteral(":folder"), folder)
            .exec();
}

std::vector<Initialisation::ServerSet> Initialisation::serverSets() const
{
    std::vector<ServerSet> list;
    // No table yet means no sets, so the list is empty.
    if (!conn_->tableExists(QStringLiteral("Serverregnskaber")))
        return list;
    Sql q(*conn_, QStringLiteral("SELECT Navn, Mappe, Server FROM Serverregnskaber ORDER BY Navn"));
    q.exec();
    while (q.next())
        list.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return list;
}

qint64 Initialisation::settingsId() const
{
    // The first record in ID order holds the settings.
    return Sql(*conn_, QStringLiteral("SELECT ID FROM Initialisering ORDER BY ID LIMIT 1"))
        .scalar()
        .toLongLong();
}

bool Initialisation::nettoOf(const QVariant& boolean2)
{
    // Null or blank means Netto: " " gives true, and 0 gives false.
    if (boolean2.isNull() || boolean2.toString().trimmed().isEmpty())
        return true;
    return boolean2.toBool();
}

QVariant Initialisation::value(const QString& field) const
{
    // The name is checked because a column cannot be bound as a parameter and is written into the
    // SQL text.
    if (!initialisationTable().field(field))
        throw std::invalid_argument("no such settings field");
    return Sql(*conn_, QStringLiteral("SELECT ") + Connection::quote(field) +
                           QStringLiteral(" FROM Initialisering ORDER BY ID LIMIT 1"))
        .scalar();
}

void Initialisation::setValue(const QString& field, const QVariant& value)
{
    if (!initialisationTable().field(field))
        throw std::invalid_argument("no such settings field");
    Sql(*conn_, QStringLiteral("UPDATE Initialisering SET ") + Connection::quote(field) +
                    QStringLiteral(" = :v WHERE ID = :id"))
        .bind(QStringLiteral(":v"), value)
        .bind(QStringLiteral(":id"), settingsId())
        .exec();
}

} // namespace kolbrix::store
