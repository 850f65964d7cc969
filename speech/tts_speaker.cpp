// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts_speaker.h"

#include "regular_file.h"
#include "speech_engine.h"
#include "speech_rules.h"
#include "text_voice.h"

#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace piyo
{

namespace
{
qint64 now_ms()
{
    using namespace std::chrono;
    // The steady clock is used so that a change of the wall clock cannot make a request look stale
    // or fresh.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A request that waited this much longer than asked (the engine was still starting) is
// dropped: a name said long after its picture has gone would only puzzle a child.
constexpr qint64 kStaleMs = 1500;
} // namespace

// Lives on the speaker's thread; every member runs there.
class SpeechWorker : public QObject
{
    Q_OBJECT
public:
    explicit SpeechWorker(QString engine) : m_engine(std::move(engine))
    {
        // A child, so that it moves to the speaker's thread with its worker.
        m_wait = new QTimer(this);
        m_wait->setSingleShot(true);
        // When the delay ends, the pending utterance is played or said.
        connect(m_wait, &QTimer::timeout, this, &SpeechWorker::say_now);
    }

    void start(const QString &wanted)
    {
        if (m_engine == speech_engine_name())
            prepare_speech_service();
        m_tts = std::make_unique<TextVoice>(m_engine);
        connect(m_tts.get(), &TextVoice::stateChanged, this, [this](TextVoice::State state) {
            // done is sent once per utterance the engine speaks: Ready ends one only after
            // Speaking was seen, so a Ready at start-up sends nothing; an Error ends it with
            // done(false). Either way, an utterance waiting in m_next follows.
            if (state == TextVoice::Speaking)
                m_speaking = true;
            else if (state == TextVoice::Ready && m_speaking)
                m_speaking = false, emit done(true), say_next();
            else if (state == TextVoice::Error)
                m_speaking = false, emit done(false), say_next();
        });
        QStringList friendly;
        // Locales and voices are asked for only from an engine that started; the first Japanese
        // locale is set and its voices are kept in m_voices, which set_voice filters again later.
        if (m_tts->state() != TextVoice::Error) {
            for (const QLocale &locale : m_tts->availableLocales()) {
                if (locale.language() != QLocale::Japanese)
                    continue;
                m_tts->setLocale(locale);
                m_voices = m_tts->availableVoices();
                break;
            }
            friendly = friendly_japanese_voices(m_voices);
        }
        // Without at least one friendly Japanese voice, set_voice and say_text do nothing, so only
        // recordings are heard.
        m_japanese = !friendly.isEmpty();
        SpeechTrouble trouble = SpeechTrouble::None;
        // The first matching case wins: a named engine that is not listed, then an engine error
        // not caused by a lack of voices, then no friendly Japanese voice. An engine that failed
        // for want of any voice is therefore reported as NoJapaneseVoice, not NoService.
        if (!m_engine.isEmpty() && !TextVoice::availableEngines().contains(m_engine))
            trouble = SpeechTrouble::NoEngine;
        else if (m_tts->state() == TextVoice::Error && !m_tts->failedForWantOfVoices())
            trouble = SpeechTrouble::NoService;
        else if (!m_japanese)
            trouble = SpeechTrouble::NoJapaneseVoice;
        set_voice(wanted);
        // trouble travels as an int; TtsSpeaker turns it back into SpeechTrouble on its own
        // thread.
        emit voices_found(friendly, int(trouble));
    }

    void set_voice(const QString &wanted)
    {
        if (!m_japanese)
            return;
        // The list is filtered again, so a wanted voice that is not friendly is never set;
        // choose_voice then falls back to the first friendly voice.
        m_tts->setVoice(choose_voice(friendly_japanese_voices(m_voices), wanted));
    }

    void speak(const Utterance &utterance, qint64 requestedAt)
    {
        // Example: with after_ms 300, a request handled 2000 ms after it was made has waited more
        // than 300 + 1500 and is dropped; one handled 500 ms after, with 200 ms past its delay,
        // starts the timer at max(0, 300 − 500) = 0 and is said at once.
        const qint64 waited = now_ms() - requestedAt;
        if (waited > utterance.after_ms + kStaleMs)
            return;
        // Only one utterance waits: a later after_current request replaces any earlier one in
        // m_next.
        if (utterance.after_current && busy()) {
            m_next = utterance;
            return;
        }
        // Any other request interrupts: the waiting utterance is dropped, and the delay, recording
        // or speech in progress is stopped.
        m_next.reset();
        stop();
        m_pending = utterance;
        m_wait->start(static_cast<int>(std::max<qint64>(0, utterance.after_ms - waited)));
    }

signals:
    void voices_found(const QStringList &voices, int trouble);
    void done(bool ok);

private:
    bool busy() const
    {
        // The speaker counts as busy while a delay runs, while the engine speaks, or while a
        // recording plays.
        return m_wait->isActive() || m_speaking || (m_effect && m_effect->isPlaying());
    }

    // The utterance that waited for the one before, once that has ended.
    void say_next()
    {
        if (!m_next)
            return;
        m_pending = *m_next;
        m_next.reset();
        // The waiting utterance's delay counts from the end of the one before, and it is not
        // checked for staleness again.
        m_wait->start(m_pending.after_ms);
    }

    void stop()
    {
        m_wait->stop();
        if (m_effect)
            m_effect->stop();
        // The engine is told to stop only while it speaks.
        if (m_tts && m_speaking)
            m_tts->stop();
    }

    void say_now()
    {
        // Looked at again as it is played: a pipe put in its place since would hang the effect.
        QFile recording(m_pending.recording);
        // The recording is used only when a path is given and open_regular_file reports Ok within
        // kMaxRecordingBytes; otherwise the text goes to the engine.
        if (!m_pending.recording.isEmpty() &&
            open_regular_file(recording, kMaxRecordingBytes) == RegularFile::Ok) {
            // The file is only checked here; QSoundEffect reads it again itself from the URL.
            recording.close();
            // The new effect replaces and destroys the one before, which is why the handlers below
            // check m_effect first.
            m_effect = std::make_unique<QSoundEffect>();
            // The text is copied, so that the fallback says this utterance's words even if
            // m_pending has been replaced by then.
            const QString text = m_pending.text;
            // A recording that cannot be played after all is said by the engine instead.
            connect(m_effect.get(), &QSoundEffect::statusChanged, this, [this, text] {
                if (m_effect && m_effect->status() == QSoundEffect::Error)
                    say_text(text);
            });
            connect(m_effect.get(), &QSoundEffect::playingChanged, this, [this] {
                // A recording ends without sending done; its end only starts the utterance waiting
                // for it.
                if (m_effect && !m_effect->isPlaying())
                    say_next();
            });
            m_effect->setSource(QUrl::fromLocalFile(m_pending.recording));
            m_effect->play();
            return;
        }
        say_text(m_pending.text);
    }

    void say_text(const QString &text)
    {
        // With no Japanese voice, or for empty text, nothing is said and nothing sends done.
        if (m_japanese && !text.isEmpty())
            m_tts->say(text);
    }

    QString m_engine;
    std::unique_ptr<TextVoice> m_tts;
    QStringList m_voices;
    bool m_japanese = false;
    bool m_speaking = false;
    QTimer *m_wait = nullptr;
    Utterance m_pending;
    std::optional<Utterance> m_next;
    std::unique_ptr<QSoundEffect> m_effect;
};

TtsSpeaker::TtsSpeaker(const QString &engine, const QString &voice)
{
    m_worker = new SpeechWorker(engine);
    // The worker has no parent, so it can be moved; it is moved before the thread starts and is
    // deleted on that thread once the thread finishes.
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SpeechWorker::voices_found, this,
            [this](const QStringList &voices, int trouble) {
        m_voices = voices;
        m_trouble = SpeechTrouble(trouble);
        m_known = true;
        emit engine_answered();
    });
    connect(m_worker, &SpeechWorker::done, this, &TtsSpeaker::utterance_done);
    // start runs on the worker's thread as soon as the thread runs, with the voice captured by
    // value.
    connect(&m_thread, &QThread::started, m_worker, [w = m_worker, voice] { w->start(voice); });
    m_thread.setObjectName(QStringLiteral("speech"));
    m_thread.start(QThread::LowPriority);
}

TtsSpeaker::~TtsSpeaker()
{
    m_thread.quit();
    // Blocks until the worker's thread has ended, so the worker is deleted there before the
    // speaker goes.
    m_thread.wait();
}

void TtsSpeaker::speak(const Utterance &utterance)
{
    // The time is taken on the caller's side before the call is queued, so time spent waiting for
    // a slow or busy worker counts toward kStaleMs.
    const qint64 requestedAt = now_ms();
    // Queued to the worker's thread. start is called directly from QThread::started there, before
    // that thread's event loop handles any queued call, so a speak sent early runs after the
    // engine is set up.
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, utterance, requestedAt] { w->speak(utterance, requestedAt); },
        Qt::QueuedConnection);
}

void TtsSpeaker::set_voice(const QString &name)
{
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, name] { w->set_voice(name); }, Qt::QueuedConnection);
}

void register_tts_speaker()
{
    set_speaker_maker([](const QString &engine, const QString &voice) -> Speaker * {
        return new TtsSpeaker(engine, voice);
    });
}

} // namespace piyo

#include "tts_speaker.moc"
