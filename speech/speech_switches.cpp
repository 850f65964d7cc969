// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_switches.h"

#include "settings_store.h"

namespace piyo
{

namespace
{
const QString kReading = QStringLiteral("yomiage/yomiage");
const QString kKanaTaps = QStringLiteral("yomiage/moji");
const QString kVoice = QStringLiteral("yomiage/koe");

// Reads a stored switch: `absent` only when the key was never stored; otherwise true only for the
// exact text "True", so any other stored text, "true" or "1" included, reads as off.
bool flag(const QString &key, bool absent)
{
    const std::optional<QString> value = load_setting(key);
    if (!value)
        return absent;
    return *value == QLatin1String("True");
}

QString flag_text(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

SpeechSwitches load_speech_switches()
{
    SpeechSwitches s;
    s.reading = flag(kReading, true);
    s.kana_taps = flag(kKanaTaps, false);
    s.voice = load_setting(kVoice).value_or(QString());
    return s;
}

bool store_speech_switches(const SpeechSwitches &s)
{
    bool ok = store_setting(kReading, flag_text(s.reading));
    // Each key is written even after an earlier one failed, because the store call comes before
    // `&& ok`; the result is false if any of the three writes failed.
    ok = store_setting(kKanaTaps, flag_text(s.kana_taps)) && ok;
    ok = store_setting(kVoice, s.voice) && ok;
    return ok;
}

SpeechSwitches &speech_switches()
{
    // One instance for the whole program, made on first use; callers change it through the
    // returned reference.
    static SpeechSwitches current;
    return current;
}

} // namespace piyo
