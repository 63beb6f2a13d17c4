#include "store/Collation.h"

#include <QChar>
#include <QString>

namespace kolbrix::store
{

namespace
{

// Primary weight of one character; equal weights mean equal for sorting.
char32_t weight(char16_t ch)
{
    if (ch < 0x80) {
        if (ch >= 'A' && ch <= 'Z')
            return ch + ('a' - 'A');
        return ch;
    }
    QChar c = QChar(ch).toCaseFolded();
    switch (c.unicode()) {
    case u'æ':
    case u'ä':
        return 'z' + 1;
    case u'ø':
    case u'ö':
        return 'z' + 2;
    case u'å':
        return 'z' + 3;
    default:
        break;
    }
    if (c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        if (!d.isEmpty() && d.at(0).unicode() < 0x80)
            return weight(d.at(0).unicode());
    }
    // Everything else after the Danish alphabet, in code point order.
    return 0x10000 + c.unicode();
}

} // namespace

int compareDanish(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t wa = weight(a[i].unicode());
        const char32_t wb = weight(b[i].unicode());
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace kolbrix::store
