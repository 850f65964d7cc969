// SPDX-License-Identifier: GPL-3.0-or-later
// A speaker that only writes down what would have been said, in order.
#pragma once

#include "speaker.h"

#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace piyo::testing
{

class RecordingSpeaker final : public Speaker
{
public:
    // Each utterance as "text", with "♪file" for a recording, "@ms" for a wait first and "…"
    // for one that waits for the one before to end.
    void speak(const Utterance &u) override
    {
        QString entry = u.text;
        if (!u.recording.isEmpty())
            entry += QStringLiteral("♪") + QFileInfo(u.recording).fileName();
        if (u.after_ms > 0)
            entry += QStringLiteral("@%1").arg(u.after_ms);
        if (u.after_current)
            entry += QStringLiteral("…");
        said.append(entry);
    }
    QStringList japanese_voices() const override { return voices; }
    bool engine_known() const override { return known; }
    SpeechTrouble trouble() const override { return problem.value_or(Speaker::trouble()); }
    void set_voice(const QString &name) override { voice = name; }

    QStringList said;
    QStringList voices{QStringLiteral("Japanese"), QStringLiteral("Japanese+Annie")};
    QString voice;
    bool known = true;
    std::optional<SpeechTrouble> problem; // none: what the voices say
};

// A short PCM WAV: 16-bit mono at 8000 Hz, lasting milliseconds.
inline QByteArray pcm_wav(int milliseconds)
{
    const quint32 data = 8000u * 2u * static_cast<quint32>(milliseconds) / 1000u;
    QByteArray b;
    const auto u32 = [&b](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&b](quint16 v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    b.append("RIFF");
    u32(36 + data);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);        // PCM
    u16(1);        // mono
    u32(8000);     // samples a second
    u32(16000);    // bytes a second
    u16(2);        // bytes a frame
    u16(16);       // bits a sample
    b.append("data");
    u32(data);
    b.append(QByteArray(int(data), '\0'));
    return b;
}

} // namespace piyo::testing
