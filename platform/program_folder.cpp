// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_folder.h"

#include "atomic_save.h"
#include "regular_file.h"
#include "test_doubles.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace piyo
{

namespace
{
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

// What was last brought from the shipped files, one "checksum name" a line: a shipped file
// that still has its checksum has not changed since, and a user's file that differs from it
// was changed by the user.
const QString kManifest = QStringLiteral(".piyomoji-shipped");
// The largest file the game ships is its large picture sheets, a few MB each.
constexpr qint64 kMaxShippedFileBytes = kMaxPictureFileBytes;

using Checksums = QHash<QString, QByteArray>;

QByteArray checksum(const QString &path)
{
    QFile file(path);
    // A pipe there would hold up the start for good.
    if (open_regular_file(file, kMaxShippedFileBytes) != RegularFile::Ok)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

Checksums read_manifest(const QString &folder)
{
    Checksums sums;
    QString text;
    if (read_text_file(QDir(folder).filePath(kManifest), &text) != FileStatus::Ok)
        return sums;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        if (space > 0)
            sums.insert(line.mid(space + 1), line.left(space).toLatin1());
    }
    return sums;
}

bool write_manifest(const QString &folder, const Checksums &sums)
{
    QStringList lines;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        lines.append(QString::fromLatin1(it.value()) + u' ' + it.key());
    lines.sort();
    return save_cp932_lines(QDir(folder).filePath(kManifest), lines) == SaveStatus::Ok;
}

bool copy_shipped(const QFileInfo &from, const QString &to)
{
    // Through a whole-file save, so a full disk never leaves a cut-off picture set behind.
    QFile source(from.filePath());
    if (!source.open(QIODevice::ReadOnly) || !save_file_atomically(to, source.readAll()))
        return false;
    // A copy an older version left read-only passes that on; the game rewrites these files.
    QFile made(to);
    made.setPermissions(made.permissions() | QFileDevice::WriteOwner);
    return true;
}
} // namespace

QString shipped_copy_name(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.completeBaseName() + QStringLiteral(".new.") + info.suffix();
}

QString program_folder()
{
    if (!test_doubles().program_folder.isEmpty())
        return test_doubles().program_folder;
    if (!installed_data_folder().isEmpty()) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/piyomoji");
    }
    return QCoreApplication::applicationDirPath();
}

bool enter_program_folder()
{
    // QDir::setCurrent selects the drive too where the system has drives.
    return QDir::setCurrent(program_folder());
}

bool prepare_program_folder()
{
    const QString shipped = installed_data_folder();
    if (shipped.isEmpty() || !test_doubles().program_folder.isEmpty())
        return true;
    return bring_shipped_files(shipped, program_folder());
}

bool bring_shipped_files(const QString &shipped, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    const Checksums before = read_manifest(folder);
    Checksums sums = before;
    const QFileInfoList files = QDir(shipped).entryInfoList(QDir::Files);
    for (const QFileInfo &from : files) {
        const QString name = from.fileName();
        const QString to = QDir(folder).filePath(name);
        // The children's records and learners are theirs: only a missing one is brought.
        if (from.suffix() == QLatin1String("dat")) {
            if (!QFileInfo::exists(to) && !copy_shipped(from, to))
                ok = false;
            continue;
        }
        const QByteArray sum = checksum(from.filePath());
        if (QFileInfo::exists(to) && before.value(name) == sum)
            continue; // not changed since it was last brought, whatever the user did since
        bool brought = true;
        if (!QFileInfo::exists(to)) {
            brought = copy_shipped(from, to);
        } else {
            const QByteArray mine = checksum(to);
            if (mine != sum) {
                // Replaced only when it is still what was last brought; a file the user
                // changed (a teacher's own word list) stays, with the new one beside it.
                const bool untouched = before.contains(name) && mine == before.value(name);
                // A cells file is only ever made from its sheet, by the game or the build: the
                // shipped one takes the place of one the game made (and the game makes it
                // again for a sheet it does not fit).
                const bool madeFromSheet = from.suffix() == QLatin1String("cells");
                brought = copy_shipped(from, untouched || madeFromSheet
                                                 ? to
                                                 : QDir(folder).filePath(shipped_copy_name(name)));
            }
        }
        // A file that could not be brought is tried again at the next start.
        if (brought)
            sums.insert(name, sum);
        ok = brought && ok;
    }
    if (sums != before)
        ok = write_manifest(folder, sums) && ok;
    return ok;
}

} // namespace piyo
