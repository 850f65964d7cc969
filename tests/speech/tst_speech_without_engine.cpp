// SPDX-License-Identifier: GPL-3.0-or-later
// A build without Qt TextToSpeech (a Windows Qt that lacks it): the speaker answers at once
// that it has no voice, so that the grown-ups' dialog says why instead of waiting, and asking
// it to speak is harmless.
#include "reading_aloud_missing.h"
#include "tts_speaker.h"

#include <QSignalSpy>
#include <QTest>

using namespace piyo;

class tst_speech_without_engine : public QObject
{
    Q_OBJECT
private slots:
    void answers_with_no_voice()
    {
        QVERIFY(!reading_aloud_missing().isEmpty());
        TtsSpeaker speaker({}, QStringLiteral("Japanese"));
        QSignalSpy answered(&speaker, &TtsSpeaker::engine_answered);
        QVERIFY(speaker.engine_known() || answered.wait(5000));
        QVERIFY(speaker.engine_known());
        QCOMPARE(speaker.japanese_voices(), QStringList());
        QSignalSpy done(&speaker, &TtsSpeaker::utterance_done);
        speaker.speak({QStringLiteral("きゅうきゅうしゃ"), {}, 0});
        QTest::qWait(200);
        QCOMPARE(done.count(), 0);
    }
};

QTEST_MAIN(tst_speech_without_engine)
#include "tst_speech_without_engine.moc"
