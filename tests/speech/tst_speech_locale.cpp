// SPDX-License-Identifier: GPL-3.0-or-later
// A session whose locale is not installed (LANG=ja_JP.UTF-8 on a system without it):
// speech-dispatcher refuses to start there, and the game starts it in C.UTF-8 instead. The
// service is the system's own, as an installed game finds it, on a socket of this test's.
#include "speech_engine.h"
#include "tts_speaker.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>
#include <csignal>

using namespace piyo;

class tst_speech_locale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
            QSKIP("speech-dispatcher is not installed");
        if (!QTextToSpeech::availableEngines().contains(speech_engine_name()))
            QSKIP("Qt's speech-dispatcher engine is not installed");
        QVERIFY(m_dir.isValid());
        // The service and the engine both find the socket under XDG_RUNTIME_DIR.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        qunsetenv("SPEECHD_ADDRESS");
        qputenv("LC_ALL", "ja_XX.UTF-8"); // no system has it
        qputenv("LANG", "ja_XX.UTF-8");
    }

    void cleanupTestCase()
    {
        // The service the game started for this test.
        QFile pid(m_dir.filePath(QStringLiteral("speech-dispatcher/pid/speech-dispatcher.pid")));
        if (pid.open(QIODevice::ReadOnly)) {
            const int id = pid.readAll().trimmed().toInt();
            if (id > 0)
                ::kill(id, SIGTERM);
        }
    }

    void finds_a_japanese_voice()
    {
        TtsSpeaker speaker(speech_engine_name(), QString());
        QSignalSpy answered(&speaker, &TtsSpeaker::engine_answered);
        QVERIFY(answered.wait(90000));
        QCOMPARE(int(speaker.trouble()), int(SpeechTrouble::None));
        QVERIFY(speaker.japanese_voices().contains(QStringLiteral("Japanese")));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_speech_locale)
#include "tst_speech_locale.moc"
