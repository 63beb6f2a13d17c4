#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace kolbrix::merge
{

// Templates and imported sheets are outside input: these bound what reading one may cost.
inline constexpr qint64 kMaxArchiveBytes = 32ll * 1024 * 1024;  // the packed file
inline constexpr qint64 kMaxUnpackedBytes = 64ll * 1024 * 1024; // all members unpacked
inline constexpr int kMaxMembers = 2000;

// A zip package (.docx, .xlsx, .odt, .ods) held in memory, members in their stored order.
class Package
{
public:
    // Reads and checks a package: member names must be relative and stay inside the package
    // (no leading "/" or drive, no ".." step), and the members may not unpack to more than
    // kMaxUnpackedBytes, whatever their headers claim. Throws MergeError; `shownName` is the
    // file name the message gives.
    static Package read(const QByteArray& bytes, const QString& shownName);
    static Package readFile(const QString& path);

    // Packs the members; "mimetype" (OpenDocument) is written first and uncompressed, as
    // the format asks. Throws MergeError.
    QByteArray write() const;
    // Writes through a temporary file and a rename, so a failure leaves no half file.
    void writeFile(const QString& path) const;

    bool contains(const QString& name) const { return find(name) != nullptr; }
    const QByteArray* find(const QString& name) const;
    QByteArray* find(const QString& name);
    // Replaces or appends a member.
    void set(const QString& name, QByteArray data);
    const std::vector<std::pair<QString, QByteArray>>& members() const { return members_; }

    // True when `name` is acceptable as a member name.
    static bool safeMemberName(const QString& name);

private:
    std::vector<std::pair<QString, QByteArray>> members_;
};

} // namespace kolbrix::merge
