// SPDX-License-Identifier: GPL-3.0-or-later
// The real speaker: Qt's text-to-speech with a Japanese voice, and a parent's recordings.
// Everything the engine does happens on a thread of its own, so that an engine that starts
// slowly (speech-dispatcher can take seconds) or hangs never holds up a screen.
#pragma once

#include "speaker.h"

#include <QObject>
#include <QThread>

namespace piyo
{

class SpeechWorker;

class TtsSpeaker final : public QObject, public Speaker
{
    Q_OBJECT
public:
    // Starts the engine on its thread with the wanted voice; empty engine: the system's default.
    TtsSpeaker(const QString &engine, const QString &voice);
    ~TtsSpeaker() override;

    void speak(const Utterance &utterance) override;
    QStringList japanese_voices() const override { return m_voices; }
    bool engine_known() const override { return m_known; }
    void set_voice(const QString &name) override;
    SpeechTrouble trouble() const override { return m_trouble; }

signals:
    void engine_answered();
    // An utterance was spoken to its end (true) or the engine reported an error (false).
    void utterance_done(bool ok);

private:
    QThread m_thread;
    SpeechWorker *m_worker = nullptr;
    QStringList m_voices;
    bool m_known = false;
    SpeechTrouble m_trouble = SpeechTrouble::None;
};

// Hands the speech module's speaker to make_engine_speaker.
void register_tts_speaker();

} // namespace piyo
