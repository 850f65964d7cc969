// SPDX-License-Identifier: GPL-3.0-or-later
// TextVoice for a build without Qt TextToSpeech: no engine, no voice, nothing said.
#include "text_voice.h"

namespace piyo
{

struct TextVoice::Engine {
};

TextVoice::TextVoice(const QString &, QObject *parent) : QObject(parent) {}

TextVoice::~TextVoice() = default;

QStringList TextVoice::availableEngines()
{
    return {};
}

TextVoice::State TextVoice::state() const
{
    return Error;
}

bool TextVoice::failedForWantOfVoices() const
{
    return false;
}

QList<QLocale> TextVoice::availableLocales() const
{
    return {};
}

void TextVoice::setLocale(const QLocale &) {}

QStringList TextVoice::availableVoices() const
{
    return {};
}

void TextVoice::setVoice(const QString &) {}

void TextVoice::say(const QString &) {}

void TextVoice::stop() {}

} // namespace piyo
