// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_store.h"

#include "shared_state.h"
#include "test_doubles.h"

#include <QSettings>
#include <memory>

namespace piyo
{

namespace
{
// Each call builds a fresh QSettings, so nothing is cached between calls. It uses the tests' ini
// file when test_doubles names one, the registry key on Windows, and the per-user native store
// elsewhere.
std::unique_ptr<QSettings> open_store()
{
    if (const QString &file = test_doubles().settings_file; !file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
#ifdef Q_OS_WIN
    // The registry key the game has always used. QSettings given only an organisation would
    // put the values under Software\kotopiapri\OrganizationDefaults instead.
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\kotopiapri"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("kotopiapri"));
#endif
}

const QString kKey = QStringLiteral("password/seiseki_siyou");
} // namespace

void load_seiseki_siyou()
{
    const auto store = open_store();
    // Only the exact text "True" reads as true, so "true", "1" or an empty value all read as
    // false; an absent key falls back to "False".
    shared_state().seiseki_siyou =
        store->value(kKey, QStringLiteral("False")).toString() == QLatin1String("True");
}

bool store_seiseki_siyou()
{
    const auto store = open_store();
    store->setValue(kKey, shared_state().seiseki_siyou ? QStringLiteral("True")
                                                       : QStringLiteral("False"));
    // The values are written out now, so that status() reports whether this write reached the
    // store rather than leaving failures unseen until the object is destroyed.
    store->sync();
    return store->status() == QSettings::NoError;
}

std::optional<QString> load_setting(const QString &key)
{
    const auto store = open_store();
    const QVariant value = store->value(key);
    // An absent key gives an invalid QVariant and so nullopt, while a key stored with empty text
    // still returns an empty string.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool store_setting(const QString &key, const QString &value)
{
    const auto store = open_store();
    store->setValue(key, value);
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace piyo
