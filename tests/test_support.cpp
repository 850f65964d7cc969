// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include "app_exit.h"
#include "fonts.h"
#include "message_box.h"
#include "program_folder.h"
#include "settings_store.h"
#include "shared_state.h"

#include <QFile>

namespace piyo::testing
{

Sandbox::Sandbox()
{
    install_font_substitutes();
    set_program_folder_for_tests(m_dir.path());
    set_settings_file_for_tests(m_dir.filePath(QStringLiteral("settings.ini")));
    message_test::enable();
    message_test::reset();
    std::shared_ptr<int> ends = m_ends;
    set_end_program_hook([ends] { ++*ends; });
    shared_state() = SharedState{};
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

void Sandbox::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(path(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace piyo::testing
