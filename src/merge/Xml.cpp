#include "merge/Xml.h"

#include "core/MessageCatalog.h"
#include "merge/MergeError.h"

#include <sstream>

namespace kolbrix::merge
{

void parseXml(pugi::xml_document& doc, const QByteArray& bytes, const QString& shownFile,
              const QString& member)
{
    // parse_doctype keeps a DOCTYPE as a node, so that it can be seen and refused; pugixml
    // never resolves entities beyond the five predefined ones and character references.
    const unsigned options =
        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype | pugi::parse_declaration;
    const pugi::xml_parse_result r =
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), options, pugi::encoding_utf8);
    if (!r)
        throw MergeError(msg::MergeXmlBroken,
                         {shownFile, member,
                          QString::fromUtf8(r.description()) + QStringLiteral(" @") +
                              QString::number(r.offset)});
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            throw MergeError(msg::MergeXmlDoctype, {shownFile, member});
    // Every reader after this walks the tree, some by recursion: a hostile part nested
    // without end would run them out of stack. Walked here without recursion.
    int depth = 0;
    qint64 nodes = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (++nodes > kMaxXmlNodes)
            throw MergeError(
                msg::MergeXmlTooLarge,
                {shownFile, member, QString::number(kMaxXmlNodes) + QStringLiteral(" nodes")});
        if (n.first_child()) {
            if (++depth > kMaxXmlDepth)
                throw MergeError(
                    msg::MergeXmlTooLarge,
                    {shownFile, member, QString::number(kMaxXmlDepth) + QStringLiteral(" levels")});
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == doc)
                return;
        }
        if (n)
            n = n.next_sibling();
    }
}

QByteArray writeXml(const pugi::xml_document& doc)
{
    std::ostringstream os;
    doc.save(os, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string s = os.str();
    // A part parsed without its declaration still gets one; office programs expect it.
    bool hasDeclaration = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration)
            hasDeclaration = true;
    if (!hasDeclaration)
        s.insert(0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    return QByteArray::fromStdString(s);
}

std::string xmlText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n')
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                clean.append(c);
    return clean.toStdString();
}

} // namespace kolbrix::merge
