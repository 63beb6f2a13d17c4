#include "store/Upgrades.h"

#include "shell/MessageCatalog.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QSqlQuery>

#include <functional>

namespace kolbrix::store::upgrades
{

namespace
{

QString markerFile(const QString& folder, const QString& marker)
{
    return Paths::child(folder, marker);
}

// Adds the named columns of a table as the current layout declares them. Returns whether
// every one of them was new; a column that is already there is no error.
bool addColumns(Connection& conn, const char* table, std::initializer_list<const char*> cols)
{
    const TableDef* def = findSetTable(QString::fromLatin1(table));
    bool allNew = true;
    for (const char* c : cols) {
        const FieldDef* f = def->field(QString::fromUtf8(c));
        if (!conn.addColumn(*def, *f))
            allNew = false;
    }
    return allNew;
}

// Copies one column into its twin where the old column exists; rows without a value
// keep what the twin holds.
void copyColumn(Connection& conn, const char* table, const char* from, const char* to)
{
    const QString t = QString::fromLatin1(table);
    const QString f = QString::fromUtf8(from);
    if (!conn.columnExists(t, f))
        return;
    Sql(conn, QStringLiteral("UPDATE ") + Connection::quote(t) + QStringLiteral(" SET ") +
                  Connection::quote(QString::fromUtf8(to)) + QStringLiteral(" = ") +
                  Connection::quote(f) + QStringLiteral(" WHERE ") + Connection::quote(f) +
                  QStringLiteral(" IS NOT NULL"))
        .exec();
}

QString numberText(const QVariant& v)
{
    // Whole numbers such as account and postal codes are written without decimals.
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

// The bank account, giro and postal code were numbers; they get text twins.
void numbersToText(Connection& conn)
{
    struct Row {
        QVariant id, bank, giro, postal;
    };
    std::vector<Row> rows;
    {
        Sql q(conn,
              QStringLiteral("SELECT ID, Bankkonto, Giro, \"Postnummer-faktura\" FROM Kartotek"));
        q.exec();
        while (q.next())
            rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
    }
    Sql update(conn, QStringLiteral("UPDATE Kartotek SET Bankkontonew = :b, Gironew = :g, "
                                    "Postnummerfakturanew = :p WHERE ID = :id"));
    for (const Row& r : rows)
        update.bind(QStringLiteral(":b"), numberText(r.bank))
            .bind(QStringLiteral(":g"), numberText(r.giro))
            .bind(QStringLiteral(":p"), numberText(r.postal))
            .bind(QStringLiteral(":id"), r.id)
            .exec();
}

// Returns true when the international columns were added now (the copies are then due).
bool international(Connection& conn)
{
    // When a column is already there the step stops before copying anything, so data
    // already kept in the new columns is never overwritten by the old ones.
    if (!addColumns(conn, "Kartotek",
                    {"Nettobelb", "Belb", "Fakturabelb", "Kbsmoms", "Samletkbsmoms", "Afgiftsbelb",
                     "Bemrkningerkartotek", "Bemrkningerfaktura"}))
        return false;
    if (!addColumns(conn, "Kasse", {"Belb", "Bogfrt"}))
        return false;
    copyColumn(conn, "Kartotek", "Nettobeløb", "Nettobelb");
    copyColumn(conn, "Kartotek", "Beløb", "Belb");
    copyColumn(conn, "Kartotek", "Købsmoms", "Kbsmoms");
    copyColumn(conn, "Kartotek", "Afgiftsbeløb", "Afgiftsbelb");
    copyColumn(conn, "Kartotek", "Samlet købsmoms", "Samletkbsmoms");
    copyColumn(conn, "Kasse", "Beløb", "Belb");
    copyColumn(conn, "Kasse", "Bogført", "Bogfrt");
    return true;
}

} // namespace

Report run(Connection& conn, const QString& folder, Occasion occasion)
{
    Report report;
    const bool atStart = occasion == Occasion::ProgramStart;
    struct Step {
        QString marker;
        std::function<void()> body;
    };
    const std::vector<Step> steps = {
        {kMarkers[0], [&] { addColumns(conn, "Kartotek", {"Enhed"}); }},
        {kMarkers[1],
         [&] {
             if (addColumns(conn, "Kartotek", {"Bankkontonew", "Gironew", "Postnummerfakturanew"}))
                 numbersToText(conn);
         }},
        {kMarkers[2], [&] { addColumns(conn, "Kartotek", {"Valuta"}); }},
        {kMarkers[3],
         [&] {
             addColumns(conn, "Kartotek", {"Debitorgruppe"});
             if (atStart)
                 addColumns(conn, "Kartotek", {"Rabatsats"});
         }},
        {kMarkers[4],
         [&] {
             addColumns(conn, "Varelager", {"Rabat", "Rabatprocent"});
         }},
        {kMarkers[5], [&] { report.memoCopyDue = international(conn); }},
    };
    const int count = atStart ? 6 : 4;
    for (int i = 0; i < count; ++i) {
        const QString file = markerFile(folder, steps[i].marker);
        if (settings::exists(file))
            continue;
        try {
            Transaction tx(conn);
            steps[i].body();
            tx.commit();
        } catch (const StoreError&) {
            // The marker stays missing so the step is tried again at the next start.
            report.failed << steps[i].marker;
            if (i == 5)
                report.memoCopyDue = false;
            continue;
        }
        if (!settings::writeLine(file, QStringLiteral("1"))) {
            report.failed << steps[i].marker;
            continue;
        }
        report.ran << steps[i].marker;
    }
    return report;
}

void copyInternationalMemos(Connection& conn)
{
    Transaction tx(conn);
    copyColumn(conn, "Kartotek", "Fakturabeløb", "Fakturabelb");
    copyColumn(conn, "Kartotek", "Bemærkninger- kartotek", "Bemrkningerkartotek");
    copyColumn(conn, "Kartotek", "Bemærkninger - faktura", "Bemrkningerfaktura");
    tx.commit();
}

void markCurrent(const QString& folder)
{
    for (const QString& m : kMarkers)
        settings::writeLine(markerFile(folder, m), QStringLiteral("1"));
    settings::writeLine(markerFile(folder, kRepairMarker), QStringLiteral("1"));
}

bool registerRepairDue(const QString& folder)
{
    return !settings::exists(markerFile(folder, kRepairMarker));
}

void runRegisterRepair(Connection& conn, const QString& folder)
{
    Transaction tx(conn);
    struct Row {
        QVariant id;
        QVariant number;
    };
    std::vector<Row> rows;
    {
        Sql q(conn, QStringLiteral("SELECT ID, KontonummerN FROM Kartotek WHERE KontonummerN "
                                   "IS NOT NULL"));
        q.exec();
        while (q.next())
            rows.push_back({q.value(0), q.value(1)});
    }
    Sql update(conn, QStringLiteral("UPDATE Kartotek SET \"Kontonummer-A\" = :a WHERE ID = :id"));
    for (const Row& r : rows) {
        update.bind(QStringLiteral(":a"), numberText(r.number))
            .bind(QStringLiteral(":id"), r.id)
            .exec();
    }
    tx.commit();
    if (!settings::writeLine(markerFile(folder, kRepairMarker), QStringLiteral("1")))
        throw StoreError(msg::FolderNotWritable, {folder});
}

} // namespace kolbrix::store::upgrades
