#include "store/Upgrades.h"

#include "core/MessageCatalog.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StandardSetContent.h"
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

QString numberText(const QVariant& v)
{
    // Whole numbers such as account and postal codes are written without decimals.
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

// A column an upgrade adds and the older column whose values it takes over.
struct Twin {
    const char* table;
    const char* column;
    const char* source;
    bool numberAsText; // the bank account, giro and postal code were numbers
    bool memo;         // copied when the main window is shown
};
constexpr Twin kTwins[] = {
    {"Kartotek", "Bankkontonew", "Bankkonto", true, false},
    {"Kartotek", "Gironew", "Giro", true, false},
    {"Kartotek", "Postnummerfakturanew", "Postnummer-faktura", true, false},
    {"Kartotek", "Nettobelb", "Nettobeløb", false, false},
    {"Kartotek", "Belb", "Beløb", false, false},
    {"Kartotek", "Kbsmoms", "Købsmoms", false, false},
    {"Kartotek", "Afgiftsbelb", "Afgiftsbeløb", false, false},
    {"Kartotek", "Samletkbsmoms", "Samlet købsmoms", false, false},
    {"Kasse", "Belb", "Beløb", false, false},
    {"Kasse", "Bogfrt", "Bogført", false, false},
    {"Kartotek", "Fakturabelb", "Fakturabeløb", false, true},
    {"Kartotek", "Bemrkningerkartotek", "Bemærkninger- kartotek", false, true},
    {"Kartotek", "Bemrkningerfaktura", "Bemærkninger - faktura", false, true},
};

// Copies the older column into its twin where the older column exists; rows without a
// value keep what the twin holds.
void copyTwin(Connection& conn, const Twin& twin)
{
    const QString table = QString::fromLatin1(twin.table);
    const QString to = Connection::quote(QString::fromUtf8(twin.column));
    const QString from = Connection::quote(QString::fromUtf8(twin.source));
    if (!conn.columnExists(table, QString::fromUtf8(twin.source)))
        return;
    if (!twin.numberAsText) {
        Sql(conn, QStringLiteral("UPDATE ") + Connection::quote(table) + QStringLiteral(" SET ") +
                      to + QStringLiteral(" = ") + from + QStringLiteral(" WHERE ") + from +
                      QStringLiteral(" IS NOT NULL"))
            .exec();
        return;
    }
    std::vector<std::pair<QVariant, QVariant>> rows;
    {
        Sql q(conn, QStringLiteral("SELECT ID, ") + from + QStringLiteral(" FROM ") +
                        Connection::quote(table) + QStringLiteral(" WHERE ") + from +
                        QStringLiteral(" IS NOT NULL"));
        q.exec();
        while (q.next())
            rows.emplace_back(q.value(0), q.value(1));
    }
    Sql update(conn, QStringLiteral("UPDATE ") + Connection::quote(table) +
                         QStringLiteral(" SET ") + to + QStringLiteral(" = :v WHERE ID = :id"));
    for (const auto& [id, value] : rows)
        update.bind(QStringLiteral(":v"), numberText(value)).bind(QStringLiteral(":id"), id).exec();
}

// Copies the twins of the given columns of a table (all of them when `columns` is empty).
void copyTwins(Connection& conn, const char* table, std::initializer_list<const char*> columns,
               bool memo)
{
    for (const Twin& t : kTwins) {
        if (qstrcmp(t.table, table) != 0 || t.memo != memo)
            continue;
        bool wanted = columns.size() == 0;
        for (const char* c : columns)
            wanted = wanted || qstrcmp(c, t.column) == 0;
        if (wanted)
            copyTwin(conn, t);
    }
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
    copyTwins(conn, "Kartotek", {"Nettobelb", "Belb", "Kbsmoms", "Afgiftsbelb", "Samletkbsmoms"},
              false);
    copyTwins(conn, "Kasse", {}, false);
    return true;
}

bool accountIs(Connection& conn, int number, const QString& name)
{
    return Sql(conn, QStringLiteral("SELECT 1 FROM Finans WHERE Kontonummer = :n AND "
                                    "trim(Kontonavn) = :name"))
        .bind(QStringLiteral(":n"), number)
        .bind(QStringLiteral(":name"), name)
        .scalar()
        .isValid();
}

bool accountFree(Connection& conn, int number, const QString& name)
{
    const auto any = [&](const QString& sql, const QVariant& v) {
        return Sql(conn, sql).bind(QStringLiteral(":v"), v).scalar().isValid();
    };
    return !any(QStringLiteral("SELECT 1 FROM Finans WHERE Kontonummer = :v"), number) &&
           !any(QStringLiteral("SELECT 1 FROM Bogtab WHERE Kontonummer = :v LIMIT 1"), number) &&
           !any(QStringLiteral("SELECT 1 FROM Finans WHERE trim(Kontonavn) = :v"), name) &&
           !any(QStringLiteral("SELECT 1 FROM Kartotek WHERE trim(Kontonavn) = :v"), name);
}

// Brings the accounts of trade with other countries into a chart the standard set made
// before they had VAT codes: its accounts that are still as it made them get their codes,
// and the new ones are added beside them where number and name are free. A chart of
// another making has none of those accounts and is left as it is; its owner sets the codes.
void euVatAccounts(Connection& conn, const QString& folder)
{
    for (int n : {1120, 1140, 1220}) {
        const StandardAccount a = standardAccount(n);
        Sql(conn, QStringLiteral("UPDATE Finans SET Momskode = :code, Momsfri = 'Ja' WHERE "
                                 "Kontonummer = :n AND trim(Kontonavn) = :name AND "
                                 "COALESCE(Momskode, 0) = 0"))
            .bind(QStringLiteral(":code"), a.vatCode)
            .bind(QStringLiteral(":n"), n)
            .bind(QStringLiteral(":name"), a.name)
            .exec();
    }
    // Each new account with the standard account it belongs beside.
    constexpr std::pair<int, int> added[] = {{1130, 1120},
                                             {1225, 1220},
                                             {kStandardGoodsAbroadVatAccount, 6920},
                                             {kStandardServicesAbroadVatAccount, 6920}};
    for (const auto& [number, beside] : added) {
        const QString name = standardAccount(number).name;
        if (accountIs(conn, beside, standardAccount(beside).name) &&
            accountFree(conn, number, name))
            addStandardAccount(conn, number);
    }
    // A file that names an account already is the owner's choice.
    const std::pair<const char*, int> files[] = {
        {kGoodsAbroadVatFile, kStandardGoodsAbroadVatAccount},
        {kServicesAbroadVatFile, kStandardServicesAbroadVatAccount}};
    for (const auto& [file, number] : files) {
        const QString path = markerFile(folder, QString::fromLatin1(file));
        if (settings::exists(path) || !accountIs(conn, number, standardAccount(number).name))
            continue;
        if (!settings::writeLine(path, QString::number(number)))
            throw StoreError(msg::FolderNotWritable, {folder});
    }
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
                 copyTwins(conn, "Kartotek", {"Bankkontonew", "Gironew", "Postnummerfakturanew"},
                           false);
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
        {kMarkers[6], [&] { euVatAccounts(conn, folder); }},
    };
    for (int i = 0; i < int(steps.size()); ++i) {
        // Switching sets skips the register's discount and international columns.
        if (!atStart && (i == 4 || i == 5))
            continue;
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
    copyTwins(conn, "Kartotek", {}, true);
    tx.commit();
}

QStringList addMissingColumns(Connection& conn, const QString& table, const QStringList& columns)
{
    QStringList added;
    const TableDef* def = findSetTable(table);
    if (def == nullptr)
        return added;
    for (const QString& c : columns) {
        const FieldDef* f = def->field(c);
        if (f == nullptr || f->addedBy == nullptr)
            continue;
        try {
            if (conn.addColumn(*def, *f))
                added << QString::fromUtf8(f->name);
        } catch (const StoreError&) {
        }
    }
    // Only twins added now are filled, so values kept in an existing twin are never
    // overwritten by the older column.
    for (const Twin& t : kTwins) {
        if (table.compare(QString::fromLatin1(t.table), Qt::CaseInsensitive) != 0 ||
            !added.contains(QString::fromUtf8(t.column)))
            continue;
        try {
            copyTwin(conn, t);
        } catch (const StoreError&) {
        }
    }
    return added;
}

QStringList upgradeColumns(const QString& table)
{
    QStringList columns;
    if (const TableDef* def = findSetTable(table))
        for (const FieldDef& f : def->fields)
            if (f.addedBy != nullptr)
                columns << QString::fromUtf8(f.name);
    return columns;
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
