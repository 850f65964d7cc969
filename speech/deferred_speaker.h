// SPDX-License-Identifier: GPL-3.0-or-later
// A speaker whose engine is made only when it is first needed: starting one costs seconds of
// processor time (speech-dispatcher lists every voice it has), which must not compete with the
// start screen's first frame, nor keep an idle start screen busy.
#pragma once

#include "speaker.h"

#include <functional>

namespace piyo
{

class DeferredSpeaker final : public Speaker
{
public:
    explicit DeferredSpeaker(std::function<Speaker *()> make) : m_make(std::move(make)) {}

    void speak(const Utterance &utterance) override { real().speak(utterance); }
    QStringList japanese_voices() const override { return real().japanese_voices(); }
    bool engine_known() const override { return real().engine_known(); }
    void set_voice(const QString &name) override { real().set_voice(name); }
    void warm_up() override { real(); }

    bool started() const { return m_real != nullptr; }

private:
    Speaker &real() const;

    std::function<Speaker *()> m_make;
    // Never destroyed: the engine's thread may still be starting when the game ends.
    mutable Speaker *m_real = nullptr;
};

} // namespace piyo
