// SPDX-License-Identifier: GPL-3.0-or-later
// Windows reads aloud through SAPI, with Qt's plugin shipped beside the game. A Japanese
// Windows has its Japanese voices (Microsoft Haruka and others); Wine has none. Either way
// the reading-aloud dialog tells the parent what there is: the voices to choose from, or
// plainly that there is none and only the parent's recordings will be heard.
#include "reading_aloud_dialog.h"
#include "speech_engine.h"
#include "test_doubles.h"
#include "test_support.h"
#include "tts_speaker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextToSpeech>

using namespace piyo;

class tst_speech_sapi : public QObject
{
    Q_OBJECT
private slots:
    void the_game_asks_for_sapi_and_it_is_there()
    {
        QCOMPARE(speech_engine_name(), QStringLiteral("sapi"));
        QVERIFY2(QTextToSpeech::availableEngines().contains(speech_engine_name()),
                 qPrintable(QTextToSpeech::availableEngines().join(", ")));
    }

    void the_dialog_tells_the_voices_there_are()
    {
        testing::Sandbox sandbox;
        TtsSpeaker speaker(speech_engine_name(), QString());
        QSignalSpy answered(&speaker, &TtsSpeaker::engine_answered);
        QVERIFY(answered.wait(30000));
        const QStringList voices = speaker.japanese_voices();
        qInfo("Japanese voices: %s", qPrintable(voices.join(", ")));
        // The engine started: the only trouble it may report is that there is no voice.
        QCOMPARE(speaker.trouble(),
                 voices.isEmpty() ? SpeechTrouble::NoJapaneseVoice : SpeechTrouble::None);

        test_doubles().speaker = &speaker;
        test_doubles().sound_output = true;
        ReadingAloudDialog dialog;
        QCOMPARE(dialog.findChild<QComboBox *>("cbokoe")->count(), int(voices.size()));
        QCOMPARE(dialog.findChild<QCheckBox *>("chkyomiage")->isEnabled(), !voices.isEmpty());
        const QString notice = dialog.findChild<QLabel *>("lblnotice")->text();
        if (voices.isEmpty()) {
            QVERIFY2(notice.contains(QStringLiteral("日本語の音声が見つかりません")) &&
                         notice.contains(QStringLiteral("録音した声")),
                     qPrintable(notice));
        } else {
            QVERIFY2(notice.isEmpty(), qPrintable(notice));
        }
        test_doubles().speaker = nullptr;
    }
};

QTEST_MAIN(tst_speech_sapi)
#include "tst_speech_sapi.moc"
