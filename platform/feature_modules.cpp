// SPDX-License-Identifier: GPL-3.0-or-later
#include "feature_modules.h"

#include "test_doubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSet>

#ifndef PIYO_MODULE_PREFIX
#define PIYO_MODULE_PREFIX ""
#endif
#ifndef PIYO_MODULE_SUFFIX
#define PIYO_MODULE_SUFFIX ".so"
#endif
// The installed modules' folder, relative to the installed program's.
#ifndef PIYO_BUILD_STAMP
#define PIYO_BUILD_STAMP ""
#endif
#ifndef PIYO_MODULE_FOLDER
#define PIYO_MODULE_FOLDER ""
#endif

namespace piyo
{

namespace
{
struct Modules {
    QSet<QString> open;
    QSet<QString> missing; // looked for once, in vain: not looked for again
    QString missing_from;  // the test's folder they were missing from
};

Modules &modules()
{
    static Modules m;
    return m;
}

using Start = void (*)();
using Stamp = const char *(*)();
} // namespace

const char *build_stamp()
{
    return PIYO_BUILD_STAMP;
}

QStringList feature_module_folders(const QString &programDir)
{
    QStringList folders{QDir::cleanPath(programDir)};
    const QString installed = QStringLiteral(PIYO_MODULE_FOLDER);
    if (!installed.isEmpty())
        folders << QDir::cleanPath(QDir(programDir).filePath(installed));
    return folders;
}

QString feature_module_file(const QString &name)
{
    return QStringLiteral(PIYO_MODULE_PREFIX "piyo_") + name + QStringLiteral(PIYO_MODULE_SUFFIX);
}

FeatureOpen open_feature(const QString &name)
{
    Modules &m = modules();
    if (m.open.contains(name))
        return FeatureOpen::AlreadyOpen;
    const QString &testFolder = test_doubles().module_folder;
    // A test that names another folder may find there what was missing before.
    if (m.missing_from != testFolder) {
        m.missing.clear();
        m.missing_from = testFolder;
    }
    if (m.missing.contains(name))
        return FeatureOpen::Missing;
    const QString file = feature_module_file(name);
    const QStringList folders = testFolder.isEmpty()
                                    ? feature_module_folders(QCoreApplication::applicationDirPath())
                                    : QStringList{testFolder};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo(path).isFile())
            continue;
        // Never unloaded: what it registered lives until the end. Every symbol is bound now, so
        // that a module that does not fit this program fails here, not in the middle of a quiz.
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint | QLibrary::ResolveAllSymbolsHint);
        const auto stamp = reinterpret_cast<Stamp>(library.resolve("piyo_feature_stamp"));
        const auto start = reinterpret_cast<Start>(library.resolve("piyo_feature_start"));
        if (!stamp || !start) {
            qWarning("feature module %s: %s", qPrintable(path), qPrintable(library.errorString()));
            continue;
        }
        // Made with another program than this one: what it would call in the program may
        // differ, so it is treated as missing, and never started.
        if (qstrcmp(stamp(), build_stamp()) != 0) {
            qWarning("feature module %s is from another build (%s, not %s)", qPrintable(path),
                     stamp(), build_stamp());
            continue;
        }
        start();
        m.open.insert(name);
        return FeatureOpen::Opened;
    }
    m.missing.insert(name);
    return FeatureOpen::Missing;
}

bool feature_open(const QString &name)
{
    return modules().open.contains(name);
}

} // namespace piyo
