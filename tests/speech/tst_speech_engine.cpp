// SPDX-License-Identifier: GPL-3.0-or-later
// The real engine: speech-dispatcher with espeak-ng, as the set-up script installs them. The
// test runs a speech-dispatcher of its own (no session, no sound card needed: its sound goes
// to ALSA's null device), so it works where the tests run as root with no audio.
#include "speech_engine.h"
#include "tts_speaker.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

using namespace piyo;

// Each test slot relies on initTestCase having started a private speech-dispatcher and pointed
// SPEECHD_ADDRESS at its socket; cleanupTestCase stops that process again, so the order QTest
// calls them in is the order this setup needs.
class tst_speech_engine : public QObject
{
    Q_OBJECT
private slots:
    // Any missing prerequisite skips rather than fails: a non-Linux build, no speech-dispatcher
    // binary, or no Qt engine under speech_engine_name(). Only an unusable temporary folder counts
    // as a failure.
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("speech-dispatcher, the engine tested here, is a Linux service");
#endif
        const QString server = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (server.isEmpty())
            QSKIP("speech-dispatcher is not installed (scripts/deps.sh installs it): no speech "
                  "service can start");
        if (!QTextToSpeech::availableEngines().contains(speech_engine_name()))
            QSKIP("Qt's speech-dispatcher engine (qt6-speech-speechd-plugin) is not installed");
        QVERIFY(m_dir.isValid());
        const QString conf = m_dir.filePath(QStringLiteral("conf"));
        // The config folder copies the system's espeak-ng module file into its own modules folder,
        // and speechd.conf names that module as the default with Japanese as the default language.
        QDir().mkpath(conf + QStringLiteral("/modules"));
        QFile::copy(QStringLiteral("/etc/speech-dispatcher/modules/espeak-ng.conf"),
                    conf + QStringLiteral("/modules/espeak-ng.conf"));
        write(conf + QStringLiteral("/speechd.conf"),
              "AudioOutputMethod \"alsa\"\nAudioALSADevice \"default\"\n"
              "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
              "DefaultModule espeak-ng\nDefaultLanguage \"ja\"\n");
        // ALSA reads this file through ALSA_CONFIG_PATH, so the "default" device named in
        // speechd.conf becomes a null PCM that accepts sound and plays nothing.
        write(m_dir.filePath(QStringLiteral("asound.conf")), "pcm.!default { type null }\n");
        const QString socket = m_dir.filePath(QStringLiteral("speechd.sock"));
        // Both variables are set before the server starts, so the child process inherits them. The
        // speech client in this test process also reads SPEECHD_ADDRESS to find the same socket.
        qputenv("ALSA_CONFIG_PATH", m_dir.filePath(QStringLiteral("asound.conf")).toLocal8Bit());
        qputenv("SPEECHD_ADDRESS", QByteArray("unix_socket:") + socket.toLocal8Bit());

        // Merging the channels lets readAll return the server's error output as well, for the skip
        // message below.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // The config folder, socket, log folder and pid file all sit inside the temporary folder,
        // so nothing is written to the system's own speech-dispatcher places.
        m_server.start(server, {QStringLiteral("-s"), QStringLiteral("-C"), conf,
                                QStringLiteral("-S"), socket, QStringLiteral("-L"), m_dir.path(),
                                QStringLiteral("-P"), m_dir.filePath(QStringLiteral("pid")),
                                QStringLiteral("-t"), QStringLiteral("30")});
        if (!m_server.waitForStarted(10000))
            QSKIP("speech-dispatcher could not be started: no speech service can start");
        // A started process is not yet a listening one. The wait ends when the socket file appears
        // or the process has already exited, and gives up after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) ||
                                     m_server.state() == QProcess::NotRunning,
                                 20000);
        if (!QFile::exists(socket))
            QSKIP(qPrintable(QStringLiteral("speech-dispatcher ended at once: %1")
                                 .arg(QString::fromLocal8Bit(m_server.readAll()))));
    }

    // A polite terminate comes first, and the process is killed only if it has not ended within 5
    // seconds.
    void cleanupTestCase()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }

    void finds_a_japanese_voice_and_speaks()
    {
        TtsSpeaker speaker(speech_engine_name(), QStringLiteral("Japanese+Annie"));
        QSignalSpy answered(&speaker, &TtsSpeaker::engine_answered);
        QSignalSpy done(&speaker, &TtsSpeaker::utterance_done);
        // Listing every voice of every language takes speech-dispatcher some seconds.
        QVERIFY(answered.wait(90000));
        const QStringList voices = speaker.japanese_voices();
        // The voice list is printed on failure, so a system whose espeak-ng names its voices
        // differently shows what it offered.
        QVERIFY2(voices.contains(QStringLiteral("Japanese")), qPrintable(voices.join(", ")));
        QVERIFY(!voices.contains(QStringLiteral("Japanese+Demonic")));
        speaker.speak({QStringLiteral("きゅうきゅうしゃ"), {}, 0});
        QVERIFY(done.wait(30000));
        // The first argument of utterance_done is true for this spoken word, which is the sign
        // that the engine really spoke it.
        QCOMPARE(done.first().first().toBool(), true);
    }

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Members are destroyed in reverse order, so m_server is destroyed before m_dir removes the
    // folder holding its socket and config.
    QTemporaryDir m_dir;
    QProcess m_server;
};

QTEST_GUILESS_MAIN(tst_speech_engine)
#include "tst_speech_engine.moc"
