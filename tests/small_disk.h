// SPDX-License-Identifier: GPL-3.0-or-later
// A folder on a tiny disk of its own (a tmpfs), for tests of what the game does when the disk
// is full or read-only. Mounting needs root, and Linux; ok() says whether it worked, and
// why_not() why it did not.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace piyo::testing
{

class SmallDisk
{
public:
    // `size` as a tmpfs takes it ("64k", "4m").
    explicit SmallDisk(const QString &where, const char *size = "64k") : m_where(where)
    {
        QDir().mkpath(where);
#ifdef Q_OS_LINUX
        const QByteArray options = QByteArray("size=") + size;
        m_ok = ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0,
                       options.constData()) == 0;
#else
        Q_UNUSED(size);
#endif
    }
    ~SmallDisk()
    {
        if (!m_ok)
            return;
#ifdef Q_OS_LINUX
        QDir::setCurrent(QDir::tempPath()); // a folder in use cannot be unmounted
        ::umount2(QFile::encodeName(m_where).constData(), MNT_DETACH);
#endif
    }
    bool ok() const { return m_ok; }
    static const char *why_not()
    {
#ifdef Q_OS_LINUX
        return "mounting needs root";
#else
        return "a tiny disk of its own is a Linux mount (tmpfs)";
#endif
    }
    QString path(const QString &name) const { return m_where + u'/' + name; }

    void put(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Fills every last block.
    void fill() const
    {
        QFile filler(path(QStringLiteral("filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }
    bool make_read_only() const
    {
#ifdef Q_OS_LINUX
        return ::mount(nullptr, QFile::encodeName(m_where).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
        return false;
#endif
    }
    // Every file on the disk but the filler, by its path on the disk: a save that failed
    // leaves no copy behind.
    QStringList files() const
    {
        QStringList names;
        QDirIterator it(m_where, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QDir(m_where).relativeFilePath(it.next());
            if (name != QLatin1String("filler"))
                names << name;
        }
        names.sort();
        return names;
    }

private:
    QString m_where;
    bool m_ok = false;
};

} // namespace piyo::testing
