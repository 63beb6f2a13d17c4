/*
 * Reads and writes zip packages in memory with libzip. read checks the packed size, the member
 * count, every member name, the real unpacked bytes and duplicate names, and copies each file
 * member into members_ in stored order. find and set work on members_ by name, and set keeps names
 * unique by replacing the member with that name. write builds a new archive in a memory buffer,
 * with mimetype first and stored uncompressed, and reads the finished bytes back, while writeFile
 * writes those bytes through QSaveFile.
 */
#include "merge/Archive.h"

#include "core/MessageCatalog.h"
#include "merge/MergeError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace kolbrix::merge
{

namespace
{

QString zipErrorText(zip_error_t* err)
{
    return QString::fromLocal8Bit(zip_error_strerror(err));
}

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
struct ArchiveDiscard {
    void operator()(zip_t* z) const { zip_discard(z); }
};

QString megabytes(qint64 bytes)
{
    // Integer division rounds down: 32 MiB gives "32", and 1.5 MiB gives "1".
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

bool Package::safeMemberName(const QString& name)
{
    // An empty name is refused, and so is any name holding a NUL character.
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    if (name.startsWith(u'/') || name.startsWith(u'\\'))
        return false;
    // "C:foo" or "C:\foo" would name a drive when unpacked on Windows.
    if (name.size() >= 2 && name.at(1) == u':')
        return false;
    // Backslashes count as separators, so "a\..\b" is refused like "a/../b". A step such as "..x"
    // is not ".." and passes.
    const QStringList steps = QString(name).replace(u'\\', u'/').split(u'/');
    for (const QString& step : steps)
        if (step == u"..")
            return false;
    return true;
}

Package Package::read(const QByteArray& bytes, const QString& shownName)
{
    // The packed size is checked before libzip sees any byte.
    if (bytes.size() > kMaxArchiveBytes)
        throw MergeError(msg::MergeTooLarge, {shownName, megabytes(kMaxArchiveBytes)});
    zip_error_t err;
    zip_error_init(&err);
    // With freep 0 the source does not own the bytes, and `bytes` must outlive reading; every
    // member is copied out before the function returns.
    std::unique_ptr<zip_source_t, SourceFree> src(
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err));
    if (!src) {
        const QString why = zipErrorText(&err);
        zip_error_fini(&err);
        throw MergeError(msg::MergeFileUnreadable, {shownName, why});
    }
    std::unique_ptr<zip_t, ArchiveDiscard> za(zip_open_from_source(src.get(), ZIP_RDONLY, &err));
    if (!za) {
        const QString why = zipErrorText(&err);
        zip_error_fini(&err);
        throw MergeError(msg::MergeFileUnreadable, {shownName, why});
    }
    zip_source_keep(src.get()); // the archive holds a reference until it is discarded
    zip_error_fini(&err);

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count > kMaxMembers)
        throw MergeError(msg::MergeTooLarge, {shownName, megabytes(kMaxUnpackedBytes)});

    Package pkg;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw MergeError(msg::MergeFileUnreadable,
                             {shownName, QString::fromLocal8Bit(zip_strerror(za.get()))});
        const QString name = QString::fromUtf8(st.name);
        if (!safeMemberName(name))
            throw MergeError(msg::MergeUnsafeMember, {shownName, name});
        if (name.endsWith(u'/'))
            continue; // a folder entry carries nothing
        // The header's size is a claim; the reading below counts what really comes out.
        if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > kMaxUnpackedBytes - total)
            throw MergeError(msg::MergeTooLarge, {shownName, megabytes(kMaxUnpackedBytes)});
        zip_file_t* f = zip_fopen_index(za.get(), zip_uint64_t(i), 0);
        if (!f)
            throw MergeError(msg::MergeFileUnreadable,
                             {shownName, QString::fromLocal8Bit(zip_strerror(za.get()))});
        QByteArray data;
        // Members are read in 64 KiB pieces, so the size limit is checked on each piece and not
        // after a whole member.
        char buf[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf, sizeof buf);
            if (n < 0) {
                const QString why = QString::fromLocal8Bit(zip_file_strerror(f));
                zip_fclose(f);
                throw MergeError(msg::MergeFileUnreadable, {shownName, why});
            }
            if (n == 0)
                break;
            // The running total covers all members read so far. With a 64 MiB limit, 63 MiB
            // already read and a member that unpacks to 2 MiB, reading stops partway through that
            // member, whatever its header claimed.
            total += n;
            if (total > kMaxUnpackedBytes) {
                zip_fclose(f);
                throw MergeError(msg::MergeTooLarge, {shownName, megabytes(kMaxUnpackedBytes)});
            }
            data.append(buf, int(n));
        }
        zip_fclose(f);
        // The duplicate check runs after the member has been read, against the file members kept
        // so far; folder entries never reach this point. A repeated name is refused like an unsafe
        // one.
        for (const auto& m : pkg.members_)
            if (m.first == name)
                throw MergeError(msg::MergeUnsafeMember, {shownName, name});
        pkg.members_.emplace_back(name, std::move(data));
    }
    return pkg;
}

Package Package::readFile(const QString& path)
{
    const QString shown = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw MergeError(msg::MergeFileUnreadable, {shown, f.errorString()});
    if (f.size() > kMaxArchiveBytes)
        throw MergeError(msg::MergeTooLarge, {shown, megabytes(kMaxArchiveBytes)});
    return read(f.readAll(), shown);
}

const QByteArray* Package::find(const QString& name) const
{
    // A linear search by exact name that returns the first match, or nullptr.
    for (const auto& m : members_)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

QByteArray* Package::find(const QString& name)
{
    for (auto& m : members_)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

void Package::set(const QString& name, QByteArray data)
{
    // Replacing in place keeps the member's position, so write packs it where it was. A new name
    // goes at the end.
    if (QByteArray* existing = find(name)) {
        *existing = std::move(data);
        return;
    }
    members_.emplace_back(name, std::move(data));
}

QByteArray Package::write() const
{
    const auto failed = [](const QString& why) {
        return MergeError(msg::MergeFileNotWritten, {QStringLiteral("zip"), why});
    };
    zip_error_t err;
    zip_error_init(&err);
    std::unique_ptr<zip_source_t, SourceFree> src(zip_source_buffer_create(nullptr, 0, 0, &err));
    if (!src)
        throw failed(zipErrorText(&err));
    zip_t* za = zip_open_from_source(src.get(), ZIP_TRUNCATE, &err);
    if (!za)
        throw failed(zipErrorText(&err));
    zip_source_keep(src.get());
    zip_error_fini(&err);

    // read refuses duplicate names and set replaces an existing name, so members_ holds at most
    // one mimetype, which is moved to the front with the rest in stored order.
    std::vector<const std::pair<QString, QByteArray>*> order;
    for (const auto& m : members_)
        if (m.first == u"mimetype")
            order.insert(order.begin(), &m);
        else
            order.push_back(&m);
    for (const auto* m : order) {
        // The buffers stay alive until zip_close, which reads them.
        zip_source_t* data =
            zip_source_buffer(za, m->second.constData(), zip_uint64_t(m->second.size()), 0);
        const QByteArray name = m->first.toUtf8();
        const zip_int64_t idx =
            data ? zip_file_add(za, name.constData(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                 : -1;
        // A buffer source that was not added to the archive still belongs to this code and is
        // freed here. The archive is discarded before throwing.
        if (idx < 0) {
            if (data)
                zip_source_free(data);
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            throw failed(why);
        }
        if (m->first == u"mimetype")
            zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    // zip_close writes the whole archive into src, which stays alive through the reference taken
    // by zip_source_keep.
    if (zip_close(za) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        throw failed(why);
    }
    QByteArray out;
    // The finished archive is read back from the memory source in 64 KiB pieces; a negative read
    // count ends the loop and is reported below.
    if (zip_source_open(src.get()) != 0)
        throw failed(QStringLiteral("read back"));
    char buf[65536];
    zip_int64_t n;
    while ((n = zip_source_read(src.get(), buf, sizeof buf)) > 0)
        out.append(buf, int(n));
    zip_source_close(src.get());
    if (n < 0)
        throw failed(QStringLiteral("read back"));
    return out;
}

void Package::writeFile(const QString& path) const
{
    const QByteArray bytes = write();
    QSaveFile f(path);
    // commit runs only when every byte was written, so the target file is replaced only by a
    // complete archive.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw MergeError(msg::MergeFileNotWritten, {QFileInfo(path).fileName(), f.errorString()});
}

} // namespace kolbrix::merge
