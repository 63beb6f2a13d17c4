#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <pugixml.hpp>

namespace kolbrix::merge
{

// Parses one XML part of a package. A part with a DOCTYPE (and with it any entity
// declaration, internal or external) is refused: office formats never need one, and nothing
// in a template is fetched or expanded. Whitespace-only text is kept, since it is content
// in a document. A part nested deeper or with more nodes than the limits below is refused.
// Throws MergeError naming `shownFile` and `member`.
// Office parts are a few dozen levels deep; a sheet of a hundred thousand rows has some
// millions of nodes.
inline constexpr int kMaxXmlDepth = 256;
inline constexpr qint64 kMaxXmlNodes = 20'000'000;

void parseXml(pugi::xml_document& doc, const QByteArray& bytes, const QString& shownFile,
              const QString& member);

// The part as UTF-8 without indentation, so the document's own spacing is not changed.
QByteArray writeXml(const pugi::xml_document& doc);

// Text as pugixml takes it, without characters XML 1.0 cannot hold.
std::string xmlText(const QString& text);
inline QString qText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace kolbrix::merge
