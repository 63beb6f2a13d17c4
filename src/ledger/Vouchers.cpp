/*
 * Stores voucher files once per SHA-256 in Bilagsfil and links them in Bilagslink to a cash
 * journal line, an unposted document or a posted voucher number. A file enters through
 * readVoucherFile or checkVoucherFile, where name and content must agree on its kind. It is then
 * passed to attach, which checks the target and the name inside one transaction. When a cash line
 * is posted, moveToPosted or PostedFiles moves its links to the voucher number. Removing a link,
 * or links with their line or document, deletes content no link uses any more.
 */
#include "ledger/Vouchers.h"

#include "ledger/PeriodLock.h"
#include "ledger/VoucherCaptions.h"
#include "store/Connection.h"
#include "store/FolderSwap.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace kolbrix::ledger::vouchers
{

using store::Sql;
using store::StoreError;
namespace cap = caption::bilag;

namespace
{

const QString kFiles = QString::fromLatin1(kFileTable);
const QString kLinks = QString::fromLatin1(kLinkTable);

// A posting row of the journal that is a registration of the year: not a header row and
// not a balance carried from the year before.
const QString kRegistration =
    QStringLiteral("COALESCE(b.Art, '') = '' AND COALESCE(b.Div1, '') <> '%1'")
        .arg(QString::fromLatin1(store::kOpeningMark));

// Both tables are needed; with only one, the readers act as if there were none.
bool haveTables(store::Connection& conn)
{
    return conn.tableExists(kLinks) && conn.tableExists(kFiles);
}

// Makes the tables in a set made before them; inside the caller's transaction.
void ensureTables(store::Connection& conn)
{
    // Only an absent table is created; the schema lookup is dereferenced, so both names must be in
    // the set schema.
    for (const QString& name : {kFiles, kLinks})
        if (!conn.tableExists(name))
            conn.createTable(*store::findSetTable(name));
}

QString sha256Of(const QByteArray& content)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

QVariant idOrNull(qint64 id)
{
    // Zero or less binds a typed null, so the column is NULL rather than pointing at a row 0.
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<qint64>());
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// Whole megabytes, rounded up: a file just over the limit does not read as the limit.
QString megabytes(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    // Example: 20 MB and one byte gives (20971521 + 1048575) / 1048576 = 21, while exactly 20 MB
    // gives 20.
    return QString::number((bytes + mb - 1) / mb);
}

// How a link names its voucher in a message.
QString voucherName(const Attachment& a)
{
    // The voucher number is used first, then the cash line, then the document.
    if (!a.voucher.isEmpty())
        return a.voucher;
    if (a.cashLineId > 0)
        return QStringLiteral("(kassekladde %1)").arg(a.cashLineId);
    return QStringLiteral("(dokument %1)").arg(a.documentId);
}

// The fifth column is the stored Bilagsdato or, when that is NULL, the latest registration date of
// the link's voucher; select reads the columns by position in this order.
const QString kSelect =
    QStringLiteral("SELECT l.ID, COALESCE(l.Infonr, ''), COALESCE(l.KasseID, 0), "
                   "COALESCE(l.DokumentID, 0), COALESCE(l.Bilagsdato, (SELECT MAX(b.Bdato) FROM "
                   "Bogtab b WHERE b.Infonr = l.Infonr AND l.Infonr <> '' AND ") +
    kRegistration +
    QStringLiteral(")), l.Filnavn, l.Art, l.Stoerrelse, l.SHA256, l.Tilknyttet, l.Bruger FROM "
                   "Bilagslink l ");

std::vector<Attachment> select(store::Connection& conn, const QString& where,
                               const QList<QPair<QString, QVariant>>& binds = {})
{
    std::vector<Attachment> list;
    // Without the tables the list is empty and no query runs.
    if (!haveTables(conn))
        return list;
    Sql q(conn, kSelect + where + QStringLiteral(" ORDER BY l.ID"));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.exec();
    while (q.next()) {
        Attachment a;
        a.id = q.value(0).toLongLong();
        a.voucher = q.value(1).toString();
        a.cashLineId = q.value(2).toLongLong();
        a.documentId = q.value(3).toLongLong();
        // Only the first ten characters are read, so a stored date with a time part still parses.
        a.postingDate = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
        a.fileName = q.value(5).toString();
        const QString kind = q.value(6).toString();
        // A kind text that matches none of the four leaves the Attachment's default kind.
        for (FileKind k : {FileKind::Pdf, FileKind::Jpeg, FileKind::Png, FileKind::Xml})
            if (kindText(k) == kind)
                a.kind = k;
        a.size = q.value(7).toLongLong();
        a.sha256 = q.value(8).toString();
        a.attached = q.value(9).toString();
        a.user = q.value(10).toString();
        list.push_back(std::move(a));
    }
    return list;
}

// Contents that no link uses any more; they are safe in the backups made while they were.
void dropUnusedContent(store::Connection& conn)
{
    // Runs after links are deleted; content shared by several links stays while any one of them
    // remains.
    Sql(conn, QStringLiteral("DELETE FROM Bilagsfil WHERE SHA256 NOT IN (SELECT SHA256 FROM "
                             "Bilagslink WHERE SHA256 IS NOT NULL)"))
        .exec();
}

} // namespace

QString kindText(FileKind kind)
{
    switch (kind) {
    case FileKind::Pdf:
        return QStringLiteral("PDF");
    case FileKind::Jpeg:
        return QStringLiteral("JPEG");
    case FileKind::Png:
        return QStringLiteral("PNG");
    case FileKind::Xml:
        return QStringLiteral("XML");
    }
    // Reached only with a value outside the enum, giving an empty text.
    return {};
}

std::optional<FileKind> kindOfContent(const QByteArray& content)
{
    // The leading bytes are compared with each kind's signature; the XML checks run only when no
    // binary kind matched.
    if (content.startsWith("%PDF"))
        return FileKind::Pdf;
    if (content.startsWith("\xFF\xD8\xFF"))
        return FileKind::Jpeg;
    if (content.startsWith("\x89PNG\r\n\x1A\n"))
        return FileKind::Png;
    // An e-invoice: an XML declaration, or the OIOUBL/PEPPOL root element straight away.
    QByteArray head = content.left(512);
    // Only the first 512 bytes are looked at, and three leading marker bytes are skipped when
    // present.
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.mid(3);
    // Blanks and line breaks before the declaration or root element are allowed.
    head = head.trimmed();
    if (head.startsWith("<?xml"))
        return FileKind::Xml;
    // An optional namespace prefix, then Invoice or CreditNote followed by a blank, '>' or '/':
    // "<ubl:Invoice xmlns=...>" matches, "<InvoiceList>" does not.
    static const QRegularExpression root(
        QStringLiteral("^<([A-Za-z_][\\w.-]*:)?(Invoice|CreditNote)[\\s>/]"));
    if (root.match(QString::fromLatin1(head)).hasMatch())
        return FileKind::Xml;
    return std::nullopt;
}

std::optional<FileKind> kindOfName(const QString& fileName)
{
    // Case is ignored and only the last suffix counts, so "scan.tar.PDF" reads as PDF.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == u"pdf")
        return FileKind::Pdf;
    if (ext == u"jpg" || ext == u"jpeg")
        return FileKind::Jpeg;
    if (ext == u"png")
        return FileKind::Png;
    if (ext == u"xml")
        return FileKind::Xml;
    return std::nullopt;
}

VoucherFile checkVoucherFile(const QString& fileName, QByteArray content)
{
    // Any folder part is dropped; only the bare name is checked and kept.
    const QString name = QFileInfo(fileName).fileName();
    if (content.size() > kMaxBytes)
        throw StoreError(cap::ForStor, {name, megabytes(content.size())});
    const std::optional<FileKind> claimed = kindOfName(name);
    const std::optional<FileKind> found = kindOfContent(content);
    // Both must be known and agree: a PNG named .jpg, or a PDF without an extension, is refused.
    if (!claimed || !found || *claimed != *found)
        throw StoreError(cap::ForkertArt, {name});
    VoucherFile f;
    f.fileName = name;
    f.kind = *found;
    // The hash is taken before the content is moved into the result; attach checks it again.
    f.sha256 = sha256Of(content);
    f.content = std::move(content);
    return f;
}

VoucherFile readVoucherFile(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A path that does not exist, or a folder, is reported with the Missing kind.
    if (!info.isFile())
        throw StoreError(store::ErrorKind::Missing, cap::KanIkkeLaese,
                         {name, QStringLiteral("ikke en fil")});
    // Told before anything is read: a film or a disk image is no voucher.
    if (info.size() > kMaxBytes)
        throw StoreError(cap::ForStor, {name, megabytes(info.size())});
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(cap::KanIkkeLaese, {name, f.errorString()});
    // One byte past the limit, in case the file grew since it was looked at.
    QByteArray content = f.read(kMaxBytes + 1);
    // A file grown past the limit yields kMaxBytes + 1 bytes here, which checkVoucherFile then
    // refuses as too large.
    if (f.error() != QFileDevice::NoError)
        throw StoreError(cap::KanIkkeLaese, {name, f.errorString()});
    return checkVoucherFile(name, std::move(content));
}

std::optional<QDate> postingDateOf(store::Connection& conn, const QString& voucher)
{
    // An empty voucher number is never looked up and counts as not posted.
    if (voucher.isEmpty())
        return std::nullopt;
    const QVariant v = Sql(conn, QStringLiteral("SELECT MAX(b.Bdato) FROM Bogtab b WHERE "
                                                "b.Infonr = :v AND ") +
                                     kRegistration)
                           .bind(QStringLiteral(":v"), voucher)
                           .scalar();
    // No registration row gives a value that does not parse, hence nullopt.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

Attachment attach(store::Connection& conn, const Target& target, const VoucherFile& file,
                  const QDateTime& now)
{
    // Both texts are checked before the transaction starts, so an over-long name is refused before
    // anything is written.
    store::checkFits(u"Bilagslink", u"Infonr", target.voucher);
    store::checkFits(u"Bilagslink", u"Filnavn", file.fileName);
    // What is stored is what was checked.
    if (sha256Of(file.content) != file.sha256 || file.content.size() > kMaxBytes)
        throw StoreError(cap::ForkertArt, {file.fileName});

    store::Transaction tx(conn);
    ensureTables(conn);
    // The target as it stands now, inside the write.
    std::optional<QDate> posted;
    // A cash line is tried first, then a document; only a bare voucher number must already be
    // posted, and a document's date is taken only when its voucher is posted.
    if (target.cashLineId > 0) {
        if (Sql(conn, QStringLiteral("SELECT count(*) FROM Kasse WHERE Id = :id"))
                .bind(QStringLiteral(":id"), target.cashLineId)
                .scalar()
                .toLongLong() != 1)
            throw StoreError(store::ErrorKind::Missing, cap::LinjenVaek);
    } else if (target.documentId > 0) {
        // The count must be exactly one under the query's conditions; otherwise the document
        // counts as gone.
        if (Sql(conn, QStringLiteral("SELECT count(*) FROM Kartotek WHERE ID = :id AND ID <> 1 "
                                     "AND COALESCE(Original, 0) = 0"))
                .bind(QStringLiteral(":id"), target.documentId)
                .scalar()
                .toLongLong() != 1)
            throw StoreError(store::ErrorKind::Missing, cap::LinjenVaek);
        posted = postingDateOf(conn, target.voucher);
    } else {
        posted = postingDateOf(conn, target.voucher);
        if (!posted)
            throw StoreError(store::ErrorKind::Missing, cap::IntetBilag, {target.voucher});
    }

    // One name once per voucher, so that the files can be written out side by side.
    QString where;
    // The scope of the name check: for a cash line only its own links; for a document its links
    // plus those of its voucher number when it has one; otherwise the voucher's links.
    if (target.cashLineId > 0)
        where = QStringLiteral("KasseID = :key");
    else if (target.documentId > 0)
        where = QStringLiteral("DokumentID = :key OR (Infonr = :v AND Infonr <> '')");
    else
        where = QStringLiteral("Infonr = :v");
    Sql same(conn, QStringLiteral("SELECT count(*) FROM Bilagslink WHERE Filnavn = :name AND (") +
                       where + u')');
    same.bind(QStringLiteral(":name"), file.fileName);
    // Each placeholder is bound only when the chosen where clause uses it.
    if (target.cashLineId > 0 || target.documentId > 0)
        same.bind(QStringLiteral(":key"),
                  target.cashLineId > 0 ? target.cashLineId : target.documentId);
    if (target.cashLineId <= 0)
        same.bind(QStringLiteral(":v"), target.voucher);
    if (same.scalar().toLongLong() > 0) {
        // With no voucher number, the message shows the line's or document's number in
        // parentheses.
        const QString shown =
            target.voucher.isEmpty()
                ? QStringLiteral("(%1)").arg(target.cashLineId > 0 ? target.cashLineId
                                                                   : target.documentId)
                : target.voucher;
        throw StoreError(cap::SammeNavn, {shown, file.fileName});
    }

    const bool stored = Sql(conn, QStringLiteral("SELECT count(*) FROM Bilagsfil WHERE SHA256 "
                                                 "= :h"))
                            .bind(QStringLiteral(":h"), file.sha256)
                            .scalar()
                            .toLongLong() > 0;
    // Identical bytes are stored once: a second attach of the same content, even under another
    // name or voucher, only adds a link.
    if (!stored)
        Sql(conn, QStringLiteral("INSERT INTO Bilagsfil (SHA256, Stoerrelse, Indhold) VALUES "
                                 "(:h, :s, :c)"))
            .bind(QStringLiteral(":h"), file.sha256)
            .bind(QStringLiteral(":s"), qint64(file.content.size()))
            .bind(QStringLiteral(":c"), file.content)
            .exec();

    Attachment a;
    // A cash-line link carries neither voucher nor document, so posting the line finds it by
    // KasseID alone.
    a.voucher = target.cashLineId > 0 ? QString() : target.voucher;
    a.cashLineId = target.cashLineId;
    a.documentId = target.cashLineId > 0 ? 0 : target.documentId;
    a.postingDate = posted.value_or(QDate());
    a.fileName = file.fileName;
    a.kind = file.kind;
    a.size = file.content.size();
    a.sha256 = file.sha256;
    // The caller's time as a UTC stamp, with the current registration user.
    a.attached = registrationStamp(now);
    a.user = registrationUser();
    Sql ins(conn, QStringLiteral("INSERT INTO Bilagslink (Infonr, KasseID, DokumentID, "
                                 "Bilagsdato, Filnavn, Art, Stoerrelse, SHA256, Tilknyttet, "
                                 "Bruger) VALUES (:v, :line, :doc, :date, :name, :kind, :size, "
                                 ":h, :at, :user) RETURNING ID"));
    ins.bind(QStringLiteral(":v"), a.voucher)
        .bind(QStringLiteral(":line"), idOrNull(a.cashLineId))
        .bind(QStringLiteral(":doc"), idOrNull(a.documentId))
        // A document's posting date is looked up in the journal when it is posted later.
        .bind(QStringLiteral(":date"), a.documentId > 0 || !posted
                                           ? QVariant(QMetaType::fromType<QString>())
                                           : QVariant(posted->toString(Qt::ISODate)))
        .bind(QStringLiteral(":name"), a.fileName)
        .bind(QStringLiteral(":kind"), kindText(a.kind))
        .bind(QStringLiteral(":size"), a.size)
        .bind(QStringLiteral(":h"), a.sha256)
        .bind(QStringLiteral(":at"), a.attached)
        .bind(QStringLiteral(":user"), a.user);
    // The commit comes last, after both the content and the link are written.
    a.id = ins.insertReturningId();
    tx.commit();
    return a;
}

QStringList attachFiles(store::Connection& conn, const Target& target, const QStringList& paths,
                        Language lang)
{
    QStringList refused;
    // Each path is attached in its own transaction, and a refusal is kept as text while the rest
    // go on; three paths with the second over the limit give two links and one message.
    for (const QString& path : paths) {
        try {
            attach(conn, target, readVoucherFile(path));
        } catch (const StoreError& e) {
            refused << e.text(lang);
        }
    }
    return refused;
}

void moveToPosted(store::Connection& conn, qint64 cashLineId, const QString& voucher,
                  const QDate& postingDate)
{
    // Without the tables no cash line has links, so there is nothing to move.
    if (!haveTables(conn))
        return;
    store::checkFits(u"Bilagslink", u"Infonr", voucher);
    // Every link of the line gets the voucher number and posting date and loses its KasseID, so it
    // is found by voucher from then on.
    Sql(conn, QStringLiteral("UPDATE Bilagslink SET Infonr = :v, Bilagsdato = :d, KasseID = NULL "
                             "WHERE KasseID = :line"))
        .bind(QStringLiteral(":v"), voucher)
        .bind(QStringLiteral(":d"), postingDate.toString(Qt::ISODate))
        .bind(QStringLiteral(":line"), cashLineId)
        .exec();
}

PostedFiles::PostedFiles(store::Connection& conn) : conn_(conn) {}

PostedFiles::~PostedFiles() = default;

void PostedFiles::move(qint64 cashLineId, const QString& voucher, const QDate& postingDate)
{
    // Tables once there stay there; until then each line looks again.
    if (!tables_ && !(tables_ = haveTables(conn_)))
        return;
    // The length check runs for each line, before the statement is prepared or run.
    store::checkFits(u"Bilagslink", u"Infonr", voucher);
    // Prepared on the first line that needs it and kept with the object.
    if (!update_)
        update_ = std::make_unique<Sql>(
            conn_, QStringLiteral("UPDATE Bilagslink SET Infonr = :v, Bilagsdato = :d, KasseID = "
                                  "NULL WHERE KasseID = :line"));
    update_->bind(QStringLiteral(":v"), voucher)
        .bind(QStringLiteral(":d"), postingDate.toString(Qt::ISODate))
        .bind(QStringLiteral(":line"), cashLineId)
        .exec();
}

void dropLineFiles(store::Connection& conn, qint64 cashLineId)
{
    if (!haveTables(conn))
        return;
    // All links of the line go, then any content no link uses.
    Sql(conn, QStringLiteral("DELETE FROM Bilagslink WHERE KasseID = :line"))
        .bind(QStringLiteral(":line"), cashLineId)
        .exec();
    dropUnusedContent(conn);
}

void dropDocumentFiles(store::Connection& conn, qint64 documentId)
{
    if (!haveTables(conn))
        return;
    // Only while nothing of the document is posted: a posted voucher keeps its files.
    Sql(conn, QStringLiteral("DELETE FROM Bilagslink WHERE DokumentID = :doc AND NOT EXISTS "
                             "(SELECT 1 FROM Bogtab b WHERE b.Infonr = Bilagslink.Infonr AND "
                             "Bilagslink.Infonr <> '' AND ") +
                  kRegistration + u')')
        .bind(QStringLiteral(":doc"), documentId)
        .exec();
    // Links left after the delete belong to a posted voucher: they lose the document and stay
    // under their voucher number.
    Sql(conn, QStringLiteral("UPDATE Bilagslink SET DokumentID = NULL WHERE DokumentID = :doc"))
        .bind(QStringLiteral(":doc"), documentId)
        .exec();
    dropUnusedContent(conn);
}

std::vector<Attachment> attachments(store::Connection& conn)
{
    // Every link, ordered by ID.
    return select(conn, QString());
}

std::vector<Attachment> ofCashLine(store::Connection& conn, qint64 cashLineId)
{
    return select(conn, QStringLiteral("WHERE l.KasseID = :line"),
                  {{QStringLiteral(":line"), cashLineId}});
}

std::vector<Attachment> ofDocument(store::Connection& conn, qint64 documentId)
{
    return select(conn, QStringLiteral("WHERE l.DokumentID = :doc"),
                  {{QStringLiteral(":doc"), documentId}});
}

std::vector<Attachment> ofVoucher(store::Connection& conn, const QString& voucher,
                                  const std::vector<qint64>& cashLineIds)
{
    std::vector<Attachment> list;
    // Filtered in memory from all links: a link matches by voucher number when one is given, or by
    // a cash line in the list, and is taken once even if both match.
    for (const Attachment& a : attachments(conn))
        if ((!voucher.isEmpty() && a.voucher == voucher) ||
            (a.cashLineId > 0 &&
             std::find(cashLineIds.begin(), cashLineIds.end(), a.cashLineId) != cashLineIds.end()))
            list.push_back(a);
    return list;
}

QStringList missingVouchers(store::Connection& conn, const QStringList& withFile)
{
    // The caller's names count as covered, as does every voucher number that has a link.
    QSet<QString> covered(withFile.begin(), withFile.end());
    if (haveTables(conn)) {
        Sql l(conn, QStringLiteral("SELECT DISTINCT Infonr FROM Bilagslink WHERE Infonr <> ''"));
        l.exec();
        while (l.next())
            covered.insert(l.value(0).toString());
    }
    // Each registration voucher appears once, in the order of its first journal row.
    Sql q(conn, QStringLiteral("SELECT b.Infonr FROM Bogtab b WHERE COALESCE(b.Infonr, '') <> '' "
                               "AND ") +
                    kRegistration + QStringLiteral(" GROUP BY b.Infonr ORDER BY MIN(b.BogID)"));
    q.exec();
    QStringList missing;
    while (q.next()) {
        const QString v = q.value(0).toString();
        if (!covered.contains(v))
            missing << v;
    }
    return missing;
}

QByteArray content(store::Connection& conn, const Attachment& attachment)
{
    QByteArray bytes;
    bool found = false;
    if (haveTables(conn)) {
        Sql q(conn, QStringLiteral("SELECT Indhold FROM Bilagsfil WHERE SHA256 = :h"));
        q.bind(QStringLiteral(":h"), attachment.sha256).exec();
        if (q.next()) {
            found = true;
            bytes = q.value(0).toByteArray();
        }
    }
    // Absent tables, no content row, a different size or a different hash all read as damage.
    if (!found || bytes.size() != attachment.size || sha256Of(bytes) != attachment.sha256)
        throw StoreError(store::ErrorKind::Damaged, cap::Beskadiget,
                         {attachment.fileName, voucherName(attachment)});
    return bytes;
}

std::optional<QDate> keptUntil(const Attachment& attachment)
{
    if (!attachment.postingDate.isValid())
        return std::nullopt;
    // Example: a voucher posted in year Y is kept until 31 December of Y + kKeptYears; without a
    // posting date there is no keeping date, so the link may be removed at any time.
    return QDate(attachment.postingDate.year() + kKeptYears, 12, 31);
}

void remove(store::Connection& conn, qint64 attachmentId, const QDate& today)
{
    store::Transaction tx(conn);
    // Read inside the transaction, so the keeping check and the delete see the same link.
    const std::vector<Attachment> found =
        select(conn, QStringLiteral("WHERE l.ID = :id"), {{QStringLiteral(":id"), attachmentId}});
    if (found.empty())
        throw StoreError(store::ErrorKind::Missing, cap::IngenFil,
                         {QString::number(attachmentId), QString()});
    const Attachment& a = found.front();
    // Inclusive: on the last keeping day itself, removal is still refused.
    if (const std::optional<QDate> until = keptUntil(a); until && today <= *until)
        throw StoreError(cap::SkalGemmes,
                         {voucherName(a), dateText(a.postingDate), dateText(*until), a.fileName});
    // The delete must hit exactly one row; otherwise the link went away after it was read.
    if (Sql(conn, QStringLiteral("DELETE FROM Bilagslink WHERE ID = :id"))
            .bind(QStringLiteral(":id"), attachmentId)
            .exec()
            .rowsAffected() != 1)
        throw StoreError(store::ErrorKind::Missing, cap::IngenFil, {voucherName(a), a.fileName});
    // Unused content is dropped only after the link is gone, and the commit covers both.
    dropUnusedContent(conn);
    tx.commit();
}

QStringList writeOut(store::Connection& conn, const std::vector<Attachment>& files,
                     const QString& folder)
{
    // Every check before the first byte is written.
    QSet<QString> names;
    QList<QPair<QString, QByteArray>> planned;
    const QDir dir(folder);
    for (const Attachment& a : files) {
        const QString name = QFileInfo(a.fileName).fileName();
        // The stored name must be a bare file name: anything with a folder part, "." or ".." is
        // treated as damage rather than written.
        if (name.isEmpty() || name != a.fileName || name == u"." || name == u"..")
            throw StoreError(store::ErrorKind::Damaged, cap::Beskadiget,
                             {a.fileName, voucherName(a)});
        const QString target = dir.filePath(name);
        // Two links with the same name in one call, an existing file, or a symbolic link at the
        // target (even a dangling one) stop the whole call.
        if (names.contains(name) || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            throw StoreError(cap::FindesAllerede, {target});
        names.insert(name);
        // content verifies each file, so a damaged one stops the call before the folder is made.
        planned.append({target, content(conn, a)});
    }
    // A plain file in the folder's place is refused before any folder is made.
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir())
        throw StoreError(cap::FindesAllerede, {folder});
    if (!store::makePrivatePath(folder))
        throw StoreError(cap::KanIkkeSkrive, {folder});

    QStringList written;
    // Removes only the files this call wrote, on the first failure.
    auto undo = [&] {
        for (const QString& f : written)
            QFile::remove(f);
    };
    for (const auto& [target, bytes] : planned) {
        QFile f(target);
        // NewOnly: a file that appeared meanwhile is not ours to write over.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            undo();
            // The message names the target when it now exists, and the folder otherwise.
            throw StoreError(QFileInfo::exists(target) ? cap::FindesAllerede : cap::KanIkkeSkrive,
                             {QFileInfo::exists(target) ? target : folder}, f.errorString());
        }
        written << target;
        // A short write or a failed flush removes this file too, since it is already listed in
        // written.
        if (f.write(bytes) != bytes.size() || !f.flush()) {
            f.close();
            undo();
            throw StoreError(store::ErrorKind::DiskFull, cap::KanIkkeSkrive, {folder},
                             f.errorString());
        }
        f.close();
        store::makePrivateFile(target);
    }
    // The paths written, in the order of the list.
    return written;
}

} // namespace kolbrix::ledger::vouchers
