// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace piyo
{

namespace
{
QString &override_folder()
{
    static QString folder;
    return folder;
}
} // namespace

QString program_folder()
{
    if (!override_folder().isEmpty())
        return override_folder();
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

} // namespace piyo
