// SPDX-License-Identifier: GPL-3.0-or-later
// TextVoice through Qt TextToSpeech.
#include "text_voice.h"

#include <QTextToSpeech>
#include <QVoice>

namespace piyo
{

struct TextVoice::Engine {
    std::unique_ptr<QTextToSpeech> tts;
    QList<QVoice> voices; // of the locale set last
};

TextVoice::TextVoice(const QString &engine, QObject *parent)
    : QObject(parent), m_engine(std::make_unique<Engine>())
{
    m_engine->tts = engine.isEmpty() ? std::make_unique<QTextToSpeech>()
                                     : std::make_unique<QTextToSpeech>(engine);
    // Forwards the engine's changes already mapped through state(), so listeners only ever see
    // Ready, Speaking or Error.
    connect(m_engine->tts.get(), &QTextToSpeech::stateChanged, this,
            [this] { emit stateChanged(state()); });
}

TextVoice::~TextVoice() = default;

QStringList TextVoice::availableEngines()
{
    return QTextToSpeech::availableEngines();
}

TextVoice::State TextVoice::state() const
{
    switch (m_engine->tts->state()) {
    case QTextToSpeech::Speaking:
        return Speaking;
    case QTextToSpeech::Error:
        return Error;
    case QTextToSpeech::Ready:
    // A paused engine reads as Ready, so callers deal with three states, not four.
    case QTextToSpeech::Paused:
        break;
    }
    return Ready;
}

bool TextVoice::failedForWantOfVoices() const
{
    // Counts as a lack of voices only when the engine is in Error, with a configuration reason,
    // and offers no locale at all; any other error reads as an engine that could not start.
    return m_engine->tts->state() == QTextToSpeech::Error &&
           m_engine->tts->errorReason() == QTextToSpeech::ErrorReason::Configuration &&
           m_engine->tts->availableLocales().isEmpty();
}

QList<QLocale> TextVoice::availableLocales() const
{
    return m_engine->tts->availableLocales();
}

void TextVoice::setLocale(const QLocale &locale)
{
    m_engine->tts->setLocale(locale);
    // The voices are kept here, so availableVoices and setVoice only know the voices of the locale
    // set last; before any setLocale, both see none.
    m_engine->voices = m_engine->tts->availableVoices();
}

QStringList TextVoice::availableVoices() const
{
    QStringList names;
    for (const QVoice &voice : m_engine->voices)
        names.append(voice.name());
    return names;
}

void TextVoice::setVoice(const QString &name)
{
    // A name not among them leaves the engine's voice as it was; if two voices share the name, the
    // last one is set.
    for (const QVoice &voice : m_engine->voices)
        if (voice.name() == name)
            m_engine->tts->setVoice(voice);
}

void TextVoice::say(const QString &text)
{
    m_engine->tts->say(text);
}

void TextVoice::stop()
{
    m_engine->tts->stop();
}

} // namespace piyo
