#pragma once

#include "core/Session.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::reg
{

// Which window drives the shared register cursor; kept in the session as its text.
enum class WindowMarker { Register, Invoice, CashJournal };
QString markerText(WindowMarker marker); // "KartotekUnit", "FakturaUnit", "KasserapportUnit"

// The filter modes of the register itself. Other windows define theirs on the cursor.
namespace filter
{
inline const QString All;                                      // every row but the reserved one
inline const QString Original = QStringLiteral("Original");    // the customer and supplier accounts
inline const QString FormShow = QStringLiteral("FormShow");    // everything but documents
inline const QString Edit = QStringLiteral("Rediger");         // only the remembered row
inline const QString Finance = QStringLiteral("Finansfilter"); // accounts of status "Drift"
} // namespace filter

// The rows of the filter mode "Original" as a condition on Kartotek's columns: the customer
// and supplier accounts, without "Alle konti" and the rows of chart accounts.
QString accountRowsCondition();

// The edit marker that the register, the invoice window and the cash journal share.
namespace editmark
{
inline const QString None;
inline const QString New = QStringLiteral("NyKlik");
inline const QString Edit = QStringLiteral("RedigerKlik");
inline const QString Saved = QStringLiteral("OkKlik");
inline const QString Cancelled = QStringLiteral("FortrydKlik");
inline const QString Deleted = QStringLiteral("SletKlik");
} // namespace editmark

// One visible row of the cursor.
struct CursorRow {
    qint64 id = 0;
    QString companyName; // Firmanavn, what the account list shows
    QString accountName; // Kontonavn, what the account list keys on
    qint64 number = 0;
    bool accountRow = false;
    bool system = false; // Systemkonti: the collective rows "KUNDER" and "LEVERANDØRER"
};

// The one register cursor of the program: the register pages, the invoice window and the
// cash journal read the current account through it. It keeps the visible rows of the
// current filter mode in the order of the company names (Danish order), the current row,
// the remembered row and the markers that tell the windows apart. The rows are read again
// by reload(); nothing is cached beyond that.
class RegisterCursor
{
public:
    RegisterCursor(store::Connection& conn, Session& session);

    WindowMarker windowMarker() const;
    void setWindowMarker(WindowMarker marker);

    const QString& filterMode() const { return mode_; }
    // Takes effect at the next reload. An unknown mode shows every row.
    void setFilterMode(const QString& mode) { mode_ = mode; }
    // Another window's filter mode: a condition of portable SQL on Kartotek's columns,
    // which may use the parameter :RememberedId. The reserved row stays hidden in any mode.
    void defineFilter(const QString& mode, const QString& condition);

    const QString& editMarker() const { return editMarker_; }
    void setEditMarker(const QString& marker) { editMarker_ = marker; }

    std::optional<qint64> rememberedId() const { return remembered_; }
    void remember(std::optional<qint64> id) { remembered_ = id; }

    // Reads the visible rows again and stays on the current row when it is still visible,
    // else on the row nearest to its old position.
    void reload();
    const std::vector<CursorRow>& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    int position() const { return pos_; } // -1 when empty
    std::optional<CursorRow> current() const;
    std::optional<qint64> currentId() const;

    bool moveTo(qint64 id);
    // The first row whose account name is this one; false when none is visible.
    bool moveToAccount(const QString& accountName);
    bool first();
    // The first row that is no system row; when there is none, no row is current.
    bool firstRealAccount();
    bool prior();
    bool next();
    bool hasPrior() const { return pos_ > 0; }
    bool hasNext() const { return pos_ >= 0 && pos_ + 1 < count(); }

private:
    QString condition() const;

    store::Connection& conn_;
    Session& session_;
    QString mode_ = filter::Original;
    QString editMarker_;
    std::optional<qint64> remembered_;
    QHash<QString, QString> filters_;
    std::vector<CursorRow> rows_;
    int pos_ = -1;
};

} // namespace kolbrix::reg
