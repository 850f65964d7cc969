// SPDX-License-Identifier: GPL-3.0-or-later
#include "speaker.h"

#include "feature_modules.h"
#include "test_doubles.h"

namespace piyo
{

namespace
{
// Known at once with no voices, so the default trouble() reports NoJapaneseVoice and the dialog
// never waits for it.
class SilentSpeaker final : public Speaker
{
public:
    void speak(const Utterance &) override {}
    QStringList japanese_voices() const override { return {}; }
    bool engine_known() const override { return true; }
    void set_voice(const QString &) override {}
};

SpeakerMaker &maker()
{
    static SpeakerMaker make;
    return make;
}

// A reference to a function-local pointer, so set_speaker writes the very slot speaker() reads,
// whatever the order of static start-up.
Speaker *&installed()
{
    static Speaker *speaker = nullptr;
    return speaker;
}
} // namespace

Speaker &speaker()
{
    // A test's fake speaker wins over the installed one.
    if (Speaker *fake = test_doubles().speaker)
        return *fake;
    static SilentSpeaker silent;
    return installed() ? *installed() : silent;
}

void set_speaker(Speaker *speaker)
{
    installed() = speaker;
}

void set_speaker_maker(SpeakerMaker make)
{
    maker() = std::move(make);
}

Speaker *make_engine_speaker(const QString &engine, const QString &voice)
{
    // The module is opened only while no maker has been handed in; the second check covers a
    // module that is missing or hands in none, which yields a new silent speaker.
    if (!maker())
        open_feature(QStringLiteral("speech"));
    if (maker())
        return maker()(engine, voice);
    return new SilentSpeaker;
}

} // namespace piyo
