/*
 * Test helpers that turn a composed e-invoice back into a tree and check its sums. parseXml builds
 * XmlNode trees under a nameless root. XmlNode's path queries find children by prefixed names
 * mapped to the two UBL namespaces, and its amount helpers parse dot-decimal figures.
 * expectFiguresAddUp then walks one document's lines, document-level allowances and charges,
 * totals and VAT breakdown. It reports each mismatch through gtest without stopping.
 */
#pragma once

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "invoicing/EInvoice.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// An e-invoice read back as a tree, and the rules of its figures checked on it.
namespace kolbrix::testing
{

// One element: its namespace URI, local name, joined non-whitespace text and attributes. It owns
// its children in document order.
struct XmlNode {
    QString ns, name, text;
    QMap<QString, QString> attrs;
    std::vector<std::unique_ptr<XmlNode>> children;

    // The children of a "cac:A/cbc:B" path; prefixes stand for the two UBL namespaces.
    std::vector<const XmlNode*> all(const QString& path) const
    {
        // Each step keeps, from every node reached so far, the children with that local name and
        // namespace, so a path can fan out. A step that matches nothing makes the whole result
        // empty.
        std::vector<const XmlNode*> here{this};
        for (const QString& step : path.split(u'/')) {
            const QString prefix = step.section(u':', 0, 0);
            const QString local = step.section(u':', 1);
            // Any prefix other than "cac", including none, is looked up in the cbc namespace.
            const QString ns =
                QLatin1String(prefix == u"cac" ? invoicing::kUblCacNs : invoicing::kUblCbcNs);
            std::vector<const XmlNode*> next;
            for (const XmlNode* n : here)
                for (const auto& c : n->children)
                    if (c->name == local && c->ns == ns)
                        next.push_back(c.get());
            here = std::move(next);
        }
        return here;
    }
    const XmlNode* one(const QString& path) const
    {
        const auto found = all(path);
        // Returns null both when nothing matches and when several do, so a repeated element is
        // never taken as the one.
        return found.size() == 1 ? found.front() : nullptr;
    }
    QString value(const QString& path) const
    {
        const XmlNode* n = one(path);
        // A missing or repeated element gives a text naming the path. An equality check on it then
        // fails with a readable message rather than comparing empty strings.
        return n ? n->text : QStringLiteral("<missing %1>").arg(path);
    }
    Amount amount(const QString& path) const { return toAmount(value(path)); }
    static Amount toAmount(const QString& text)
    {
        // UBL writes amounts with a dot decimal, hence the US format. An unreadable text fails the
        // current test and counts as zero.
        const std::optional<Amount> a = parseAmount(text, NumberFormat::US);
        EXPECT_TRUE(a) << text.toStdString();
        return a.value_or(Amount());
    }
};

inline std::unique_ptr<XmlNode> parseXml(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    // The root is a holder with no name, and the document element becomes its child.
    auto root = std::make_unique<XmlNode>();
    // Stack of open elements, innermost last. Start elements push and end elements pop, so text
    // goes to the element that encloses it.
    std::vector<XmlNode*> open{root.get()};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            auto n = std::make_unique<XmlNode>();
            n->ns = r.namespaceUri().toString();
            n->name = r.name().toString();
            for (const QXmlStreamAttribute& a : r.attributes())
                n->attrs.insert(a.name().toString(), a.value().toString());
            XmlNode* raw = n.get();
            open.back()->children.push_back(std::move(n));
            open.push_back(raw);
        } else if (r.isEndElement()) {
            open.pop_back();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // Character chunks are appended, so text the reader splits still comes out whole.
            open.back()->text += r.text().toString();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return root;
}

// The figures of the document agree with each other as the receiving side checks them:
// lines, charges, totals and the VAT breakdown per category. `doc` is the root element.
inline void expectFiguresAddUp(const XmlNode& doc)
{
    // Credit notes name their lines and quantities differently; everything else is read the same
    // way.
    const bool credit = doc.name == u"CreditNote";
    const QString lineName =
        credit ? QStringLiteral("cac:CreditNoteLine") : QStringLiteral("cac:InvoiceLine");
    const QString qtyName =
        credit ? QStringLiteral("cbc:CreditedQuantity") : QStringLiteral("cbc:InvoicedQuantity");
    const QString currency = doc.value(QStringLiteral("cbc:DocumentCurrencyCode"));

    // Each category's taxable amount from the lines and charges that name it.
    QMap<QString, Amount> taxable;
    Amount lines;
    for (const XmlNode* l : doc.all(lineName)) {
        const Amount ext = l->amount(QStringLiteral("cbc:LineExtensionAmount"));
        Amount adjust;
        for (const XmlNode* ac : l->all(QStringLiteral("cac:AllowanceCharge"))) {
            const Amount a = ac->amount(QStringLiteral("cbc:Amount"));
            adjust += ac->value(QStringLiteral("cbc:ChargeIndicator")) == u"true" ? a : -a;
        }
        // Each line must satisfy extension = quantity × price + charges − allowances to within one
        // cent. For example, 3 × 59,99 = 179,97 less an 18,00 allowance gives 161,97.
        const Amount gross =
            l->amount(qtyName).mulRate(l->amount(QStringLiteral("cac:Price/cbc:PriceAmount")));
        const Amount off = ext - (gross + adjust);
        EXPECT_LE(off < Amount() ? -off : off, Amount::fromCents(1))
            << "line " << l->value(QStringLiteral("cbc:ID")).toStdString();
        EXPECT_FALSE(l->amount(QStringLiteral("cac:Price/cbc:PriceAmount")).isNegative());
        const QString cat =
            l->value(QStringLiteral("cac:Item/cac:ClassifiedTaxCategory/cbc:ID")) + u'/' +
            l->value(QStringLiteral("cac:Item/cac:ClassifiedTaxCategory/cbc:Percent"));
        // Line extensions are grouped by "ID/percent", the same key the breakdown uses.
        taxable[cat] += ext;
        lines += ext;
        EXPECT_EQ(l->one(QStringLiteral("cbc:LineExtensionAmount"))->attrs.value("currencyID"),
                  currency);
    }
    Amount charges, allowances;
    for (const XmlNode* ac : doc.all(QStringLiteral("cac:AllowanceCharge"))) {
        const Amount a = ac->amount(QStringLiteral("cbc:Amount"));
        const bool charge = ac->value(QStringLiteral("cbc:ChargeIndicator")) == u"true";
        (charge ? charges : allowances) += a;
        const QString cat = ac->value(QStringLiteral("cac:TaxCategory/cbc:ID")) + u'/' +
                            ac->value(QStringLiteral("cac:TaxCategory/cbc:Percent"));
        // Document-level charges add to their category's taxable amount and allowances subtract
        // from it. The domestic case's 20,00 fee adds to S.
        taxable[cat] += charge ? a : -a;
    }
    const QString total = QStringLiteral("cac:LegalMonetaryTotal/");
    EXPECT_EQ(doc.amount(total + "cbc:LineExtensionAmount"), lines);
    const Amount exclusive = doc.amount(total + "cbc:TaxExclusiveAmount");
    EXPECT_EQ(exclusive, lines - allowances + charges);
    // ChargeTotalAmount may be left out only when there are no charges.
    if (doc.one(total + "cbc:ChargeTotalAmount"))
        EXPECT_EQ(doc.amount(total + "cbc:ChargeTotalAmount"), charges);
    else
        EXPECT_TRUE(charges.isZero());

    // The breakdown: one subtotal per category, its VAT the rate of its taxable amount.
    Amount vat;
    QStringList seen;
    for (const XmlNode* st : doc.all(QStringLiteral("cac:TaxTotal/cac:TaxSubtotal"))) {
        const QString cat = st->value(QStringLiteral("cac:TaxCategory/cbc:ID")) + u'/' +
                            st->value(QStringLiteral("cac:TaxCategory/cbc:Percent"));
        EXPECT_FALSE(seen.contains(cat)) << cat.toStdString();
        seen << cat;
        const Amount base = st->amount(QStringLiteral("cbc:TaxableAmount"));
        EXPECT_EQ(base, taxable.value(cat)) << cat.toStdString();
        const Amount rate = st->amount(QStringLiteral("cac:TaxCategory/cbc:Percent"));
        // VAT per category is computed once on the category's base and rounded to cents, not
        // summed from the lines. A base of 0,30 at 25 % gives 0,08.
        EXPECT_EQ(st->amount(QStringLiteral("cbc:TaxAmount")),
                  base.mulPercent(rate).roundedToCents())
            << cat.toStdString();
        const QString id = st->value(QStringLiteral("cac:TaxCategory/cbc:ID"));
        // Categories E, K, AE and G, and only they, must give an exemption reason.
        const bool exempt = id == u"E" || id == u"K" || id == u"AE" || id == u"G";
        EXPECT_EQ(exempt,
                  st->one(QStringLiteral("cac:TaxCategory/cbc:TaxExemptionReason")) != nullptr)
            << cat.toStdString();
        vat += st->amount(QStringLiteral("cbc:TaxAmount"));
    }
    // The breakdown must have as many categories as the lines and charges name.
    EXPECT_EQ(seen.size(), taxable.size());
    EXPECT_EQ(doc.amount(QStringLiteral("cac:TaxTotal/cbc:TaxAmount")), vat);
    const Amount inclusive = doc.amount(total + "cbc:TaxInclusiveAmount");
    EXPECT_EQ(inclusive, exclusive + vat);
    const Amount rounding = doc.one(total + "cbc:PayableRoundingAmount")
                                ? doc.amount(total + "cbc:PayableRoundingAmount")
                                : Amount();
    // The payable amount is the inclusive total plus the optional rounding amount, e.g. 0,38 +
    // 0,01 = 0,39.
    EXPECT_EQ(doc.amount(total + "cbc:PayableAmount"), inclusive + rounding);
}

} // namespace kolbrix::testing
