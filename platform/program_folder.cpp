// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace piyo
{

namespace
{
QString &override_folder()
{
    static QString folder;
    return folder;
}

// The shipped files of an installed game; empty for a built or unpacked one, whose own folder
// holds them.
QString installed_data_folder()
{
    const QDir app(QCoreApplication::applicationDirPath());
    if (app.exists(QStringLiteral("doubutu.bmp")))
        return {};
    const QString shared = app.absoluteFilePath(QStringLiteral("../share/piyomoji"));
    return QFileInfo(shared).isDir() ? QDir::cleanPath(shared) : QString();
}

// A copy takes its original's time, so that size and time tell an old copy from a new one
// without reading the pictures at every start.
bool same_file(const QFileInfo &a, const QFileInfo &b)
{
    return a.size() == b.size() && a.lastModified() == b.lastModified();
}
} // namespace

QString program_folder()
{
    if (!override_folder().isEmpty())
        return override_folder();
    if (!installed_data_folder().isEmpty()) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/piyomoji");
    }
    return QCoreApplication::applicationDirPath();
}

void set_program_folder_for_tests(const QString &folder)
{
    override_folder() = folder;
}

bool enter_program_folder()
{
    // QDir::setCurrent selects the drive too where the system has drives.
    return QDir::setCurrent(program_folder());
}

bool prepare_program_folder()
{
    const QString shipped = installed_data_folder();
    if (shipped.isEmpty() || !override_folder().isEmpty())
        return true;
    return bring_shipped_files(shipped, program_folder());
}

bool bring_shipped_files(const QString &shipped, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    const QFileInfoList files = QDir(shipped).entryInfoList(QDir::Files);
    for (const QFileInfo &from : files) {
        const QFileInfo to(QDir(folder).filePath(from.fileName()));
        if (to.exists()) {
            // The children's records and learners are theirs; the rest follows the package.
            if (from.suffix() == QLatin1String("dat") || same_file(from, to))
                continue;
            QFile::remove(to.filePath());
        }
        QFile copy(from.filePath());
        if (!copy.copy(to.filePath())) {
            ok = false;
            continue;
        }
        QFile made(to.filePath());
        made.setPermissions(made.permissions() | QFileDevice::WriteOwner);
        if (made.open(QIODevice::ReadWrite))
            made.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    }
    return ok;
}

} // namespace piyo
