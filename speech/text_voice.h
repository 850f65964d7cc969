// SPDX-License-Identifier: GPL-3.0-or-later
// The engine that reads text aloud, as the speaker's worker uses it, on the worker's thread:
// Qt TextToSpeech, or in a build without that module (a Windows Qt that lacks it) an engine
// with no voice, so that only a parent's recordings are heard. speech/CMakeLists.txt picks
// the form.
#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <memory>

namespace piyo
{

class TextVoice : public QObject
{
    Q_OBJECT
public:
    enum State { Ready, Speaking, Error };

    // Empty engine: the system's default.
    explicit TextVoice(const QString &engine, QObject *parent = nullptr);
    ~TextVoice() override;

    static QStringList availableEngines();
    State state() const;
    // Whether the engine failed for want of any voice at all (SAPI on a Windows without voices)
    // rather than because it could not start.
    bool failedForWantOfVoices() const;
    QList<QLocale> availableLocales() const;
    void setLocale(const QLocale &locale);
    // The voices of the locale, by name.
    QStringList availableVoices() const;
    void setVoice(const QString &name);
    void say(const QString &text);
    void stop();

signals:
    void stateChanged(piyo::TextVoice::State state);

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

} // namespace piyo
