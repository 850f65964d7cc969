// SPDX-License-Identifier: GPL-3.0-or-later
// The records setting in the user's real store, where the game has always kept it: the key
// "seiseki_siyou" under HKEY_CURRENT_USER\Software\kotopiapri\password on Windows, section
// [password] of ~/.config/kotopiapri.conf on Linux. Read back here by the system's own means,
// not through QSettings, which would find its own values wherever it put them.
#include "settings_store.h"
#include "shared_state.h"
#include "test_doubles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace piyo;

namespace
{
#ifdef Q_OS_WIN
const wchar_t *const kKey = L"Software\\kotopiapri\\password";

std::optional<QString> stored_text()
{
    wchar_t text[64] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, L"seiseki_siyou", RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return QString::fromWCharArray(text);
}

void put_text(const std::optional<QString> &value)
{
    if (!value) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"seiseki_siyou");
        return;
    }
    const std::wstring text = value->toStdWString();
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"seiseki_siyou", REG_SZ, text.c_str(),
                    DWORD((text.size() + 1) * sizeof(wchar_t)));
}
#else
QString config_file()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kotopiapri.conf");
}

std::optional<QString> stored_text()
{
    QFile file(config_file());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    const qsizetype section = lines.indexOf("[password]");
    for (qsizetype i = section + 1; section >= 0 && i < lines.size(); ++i) {
        if (lines[i].startsWith('['))
            break;
        if (lines[i].startsWith("seiseki_siyou="))
            return QString::fromUtf8(lines[i].mid(14).trimmed());
    }
    return std::nullopt;
}

void put_text(const std::optional<QString> &value)
{
    QFile file(config_file());
    if (!value) {
        file.remove();
        return;
    }
    if (file.open(QIODevice::WriteOnly))
        file.write("[password]\nseiseki_siyou=" + value->toUtf8() + '\n');
}
#endif
} // namespace

class tst_settings_store : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        // The user's own value is put back afterwards.
        m_before = stored_text();
#else
        // A folder of the test's own stands in for ~/.config; QSettings reads the variable
        // when first used, which is after this.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
#endif
        test_doubles().settings_file = {};
    }
    // The user's value is put back; where there was none, the last one written stays (the
    // Windows test run reads it with reg query).
    void cleanupTestCase()
    {
        if (m_before)
            put_text(m_before);
    }

    // A value already there (from an earlier version of the game) is the one read.
    void read_from_where_the_game_keeps_it_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("flag");
        QTest::newRow("True") << std::optional<QString>(QStringLiteral("True")) << true;
        QTest::newRow("False") << std::optional<QString>(QStringLiteral("False")) << false;
        QTest::newRow("absent") << std::optional<QString>() << false;
    }
    void read_from_where_the_game_keeps_it()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, flag);
        put_text(stored);
        shared_state().seiseki_siyou = !flag;
        load_seiseki_siyou();
        QCOMPARE(shared_state().seiseki_siyou, flag);
    }

    void written_where_the_game_keeps_it_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("text");
        QTest::newRow("in use") << true << "True";
        QTest::newRow("not in use") << false << "False";
    }
    void written_where_the_game_keeps_it()
    {
        QFETCH(bool, flag);
        QFETCH(QString, text);
        shared_state().seiseki_siyou = flag;
        QVERIFY(store_seiseki_siyou());
        QCOMPARE(stored_text(), std::optional<QString>(text));
    }

private:
    std::optional<QString> m_before;
#ifndef Q_OS_WIN
    QTemporaryDir m_config;
#endif
};

QTEST_GUILESS_MAIN(tst_settings_store)
#include "tst_settings_store.moc"
