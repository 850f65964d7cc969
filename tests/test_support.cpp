// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include "app_exit.h"
#include "fonts.h"
#include "message_box.h"
#include "shared_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QWidget>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace piyo::testing
{

bool make_special_file(const QString &kind, const QString &path, qint64 limit)
{
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("huge")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(limit + 1);
    }
#ifdef Q_OS_WIN
    return false;
#else
    if (kind == QLatin1String("zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    return false;
#endif
}

bool special_file_exists_here(const QString &kind)
{
#ifdef Q_OS_WIN
    return kind == QLatin1String("folder") || kind == QLatin1String("huge");
#else
    Q_UNUSED(kind);
    return true;
#endif
}

Sandbox::Sandbox()
{
    install_font_substitutes();
    test_doubles().program_folder = m_dir.path();
    test_doubles().settings_file = m_dir.filePath(QStringLiteral("settings.ini"));
    message_test::enable();
    message_test::reset();
    show_parent_notices();
    std::shared_ptr<int> ends = m_ends;
    set_end_program_hook([ends] { ++*ends; });
    shared_state() = SharedState{};
    // The machines tests run on often have no sound card; the game's own would.
    test_doubles().sound_output = true;
}

Sandbox::~Sandbox()
{
    message_test::reset();
    set_end_program_hook({});
}

QByteArray Sandbox::read(const QString &name) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void type_keys(QWidget *window, const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        if (c == u'⌫')
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == u'⎋')
            QTest::keyClick(target, Qt::Key_Escape);
        else if (c == u'⏎')
            QTest::keyClick(target, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

void delete_top_level_windows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            windows << w;
    }
    // A window may delete others with it, so each is looked at again before it goes.
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

void Sandbox::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(path(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace piyo::testing
