#pragma once

#include "core/Language.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
class Sql;
} // namespace kolbrix::store

// The files behind the vouchers (bilag): a receipt, a supplier's invoice, an e-invoice.
// Each file is kept inside the set's database, once per content (by its SHA-256), so that
// every backup and restore carries it; a link ties it to a cash line before posting, to a
// document, or to a posted voucher by its Infonr. A file is never changed, and a posted
// voucher's file is kept until five years after the end of its year.
namespace kolbrix::ledger::vouchers
{

inline constexpr const char* kFileTable = "Bilagsfil";
inline constexpr const char* kLinkTable = "Bilagslink";
inline constexpr qint64 kMaxBytes = qint64(20) * 1024 * 1024;
inline constexpr int kKeptYears = 5;

enum class FileKind { Pdf, Jpeg, Png, Xml };
QString kindText(FileKind kind); // "PDF", "JPEG", "PNG", "XML"
// The kind the content shows by its first bytes; nothing for any other content.
std::optional<FileKind> kindOfContent(const QByteArray& content);
// The kind the file name's extension claims; nothing for any other extension.
std::optional<FileKind> kindOfName(const QString& fileName);

// What a file is attached to. A cash line or a document may carry the voucher text it
// has (or will have) in the journal; a posted voucher is its voucher text alone.
struct Target {
    qint64 cashLineId = 0;
    qint64 documentId = 0;
    QString voucher; // Infonr: "Bil.12", "Fak.3", ...
};

struct Attachment {
    qint64 id = 0;
    QString voucher; // Infonr once known
    qint64 cashLineId = 0;
    qint64 documentId = 0;
    QDate postingDate; // invalid while the voucher is not posted
    QString fileName;
    FileKind kind = FileKind::Pdf;
    qint64 size = 0;
    QString sha256;   // lower-case hex
    QString attached; // UTC stamp
    QString user;
};

// A file read and checked for attaching: at most kMaxBytes, one of the four kinds by both
// its extension and its content. Throws StoreError with the reason otherwise.
struct VoucherFile {
    QString fileName; // without its folder
    FileKind kind = FileKind::Pdf;
    QByteArray content;
    QString sha256;
};
VoucherFile readVoucherFile(const QString& path);
// The same check of content that is already in memory (a dropped file, a test).
VoucherFile checkVoucherFile(const QString& fileName, QByteArray content);

// Attaches the file in one transaction: the target is read again there (the cash line or
// document still there, the posted voucher still in the journal), the content stored
// unless the same content is stored already, and the link written with who and when.
// Throws StoreError when the target is gone or already has a file of that name.
Attachment attach(store::Connection& conn, const Target& target, const VoucherFile& file,
                  const QDateTime& now = QDateTime::currentDateTimeUtc());

// Reads and attaches each file in turn, as a window does with the files chosen or dropped.
// Returns what was refused, one text per file in the user's language; the others are attached.
QStringList attachFiles(store::Connection& conn, const Target& target, const QStringList& paths,
                        Language lang);

// The date a posted voucher carries in the journal (its latest posting row's), or nothing
// when no posting row has the voucher text.
std::optional<QDate> postingDateOf(store::Connection& conn, const QString& voucher);

// Moves the files of a cash line onto the voucher its posting made. Part of the posting's
// transaction; nothing to do in a set without files.
void moveToPosted(store::Connection& conn, qint64 cashLineId, const QString& voucher,
                  const QDate& postingDate);
// moveToPosted for a run over many lines: the file tables, once seen, are not looked for
// again, and the statement is prepared once. Must not outlive the connection.
class PostedFiles
{
public:
    explicit PostedFiles(store::Connection& conn);
    ~PostedFiles();
    void move(qint64 cashLineId, const QString& voucher, const QDate& postingDate);

private:
    store::Connection& conn_;
    bool tables_ = false;
    std::unique_ptr<store::Sql> update_;
};
// Forgets the files of a cash line that is deleted without being posted (the contents that
// nothing else uses go with them). Part of the deletion's transaction.
void dropLineFiles(store::Connection& conn, qint64 cashLineId);
// The same for a document that is deleted before it is posted.
void dropDocumentFiles(store::Connection& conn, qint64 documentId);

// The links, in voucher order then file name. A set without files has none.
std::vector<Attachment> attachments(store::Connection& conn);
std::vector<Attachment> ofCashLine(store::Connection& conn, qint64 cashLineId);
std::vector<Attachment> ofDocument(store::Connection& conn, qint64 documentId);
// The links of a voucher text: the posted voucher's, its document's, and those of cash
// lines given (the lines that carry the voucher number now).
std::vector<Attachment> ofVoucher(store::Connection& conn, const QString& voucher,
                                  const std::vector<qint64>& cashLineIds = {});

// The posted vouchers (the distinct Infonr of the journal's posting rows, opening balances
// and rows without a voucher text left out) that no file stands behind, in the order they
// were first posted. `withFile` names further voucher texts that have files elsewhere (a
// cash line whose VAT alone is posted).
QStringList missingVouchers(store::Connection& conn, const QStringList& withFile = {});

// The file's content, checked against its SHA-256. Throws StoreError when the stored
// content is missing or does not match, so nothing damaged is handed on.
QByteArray content(store::Connection& conn, const Attachment& attachment);

// The last day a posted voucher's file must be kept: 31 December five years after the year
// of its posting date. Nothing for a voucher not posted.
std::optional<QDate> keptUntil(const Attachment& attachment);
// Removes a link, in one transaction, and the content when nothing else uses it. Refused
// (StoreError) while the voucher must be kept: a posted voucher until keptUntil. A file of a
// cash line or a document that is not posted may go.
void remove(store::Connection& conn, qint64 attachmentId, const QDate& today);

// Writes the files into the folder (made when missing) under their own names. Every
// target is checked first: an existing file is refused, nothing written over, and nothing
// written at all when one is refused or a content does not match its checksum.
QStringList writeOut(store::Connection& conn, const std::vector<Attachment>& files,
                     const QString& folder);

} // namespace kolbrix::ledger::vouchers
