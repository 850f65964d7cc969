// SPDX-License-Identifier: GPL-3.0-or-later
#include "speaker.h"

namespace piyo
{

namespace
{
class SilentSpeaker final : public Speaker
{
public:
    void speak(const Utterance &) override {}
    QStringList japanese_voices() const override { return {}; }
    bool engine_known() const override { return true; }
    void set_voice(const QString &) override {}
};

Speaker *&installed()
{
    static Speaker *speaker = nullptr;
    return speaker;
}
} // namespace

Speaker &speaker()
{
    static SilentSpeaker silent;
    return installed() ? *installed() : silent;
}

void set_speaker(Speaker *speaker)
{
    installed() = speaker;
}

} // namespace piyo
