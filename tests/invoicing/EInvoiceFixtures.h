#pragma once

#include "invoicing/UblNamespaces.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace kolbrix::testing
{

// A received e-invoice of tests/invoicing/einvoice, with "{ubl}" spelt out where its UBL
// namespace names begin; empty when it cannot be read.
inline QByteArray einvoiceFixture(const QString& name)
{
    QFile f(QStringLiteral(EINVOICE_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().replace("{ubl}", KOLBRIX_UBL_NAMESPACE_BEGIN);
}

// The same document as a file under its own name in `folder` (written once); empty when it
// cannot be written.
inline QString einvoiceFixtureFile(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path))
        return path;
    const QByteArray xml = einvoiceFixture(name);
    QFile out(path);
    if (xml.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        out.write(xml) != xml.size())
        return {};
    return path;
}

} // namespace kolbrix::testing
