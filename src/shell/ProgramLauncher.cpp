/*
 * Builds the path of a program kept beside the running executable, or in a given folder, and
 * starts it detached when a runnable file is there.
 */
#include "shell/ProgramLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kolbrix
{

QString siblingProgram(const QString& name, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(dir).filePath(name);
}

bool startSibling(const QString& name, const QString& folder)
{
    const QString program = siblingProgram(name, folder);
    const QFileInfo info(program);
    // The call returns false before any start is tried when the path is missing, is a folder, or
    // lacks execute permission.
    if (!info.isFile() || !info.isExecutable())
        return false;
    // The started program gets its own folder as its working folder.
    return QProcess::startDetached(program, {}, info.absolutePath());
}

} // namespace kolbrix
