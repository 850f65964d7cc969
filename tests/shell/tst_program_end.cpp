// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the game never waits without limit on a service: the game runs as a process of its
// own (ending_game), a speech service that takes the connection and never answers or a
// service that never stops is behind it, and every way of ending must end it within seconds.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#ifndef PIYO_WITHOUT_TEXT_TO_SPEECH
#include <QTextToSpeech>
#endif
#include <atomic>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "speech_engine.h"

namespace
{
// Long enough for a loaded machine, far shorter than "for ever".
constexpr int kEndWithinMs = 10000;

// A speech service that accepts the game's connection, reads what it is asked and never
// answers, as speech-dispatcher does when it hangs without a sound device.
class SilentSpeechService
{
public:
    explicit SilentSpeechService(const QString &path)
    {
#ifdef Q_OS_LINUX
        m_listen = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_listen < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 4) != 0)
            return;
        m_thread = std::thread([this] {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                return;
            char bytes[256];
            if (::read(client, bytes, sizeof bytes) > 0)
                m_asked = true;
            // Keeps the connection open and silent until the test ends.
            while (!m_stop)
                QThread::msleep(20);
            ::close(client);
        });
#else
        Q_UNUSED(path);
#endif
    }
    ~SilentSpeechService()
    {
        m_stop = true;
#ifdef Q_OS_LINUX
        if (m_listen >= 0)
            ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
#endif
    }
    bool asked() const { return m_asked; }

private:
    int m_listen = -1;
    std::thread m_thread;
    std::atomic<bool> m_asked{false};
    std::atomic<bool> m_stop{false};
};
} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void ends_within_seconds_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("also");
        QTest::newRow("おわり, speech never answers") << "menu" << "speech";
        QTest::newRow("close box, speech never answers") << "close" << "speech";
        QTest::newRow("おわりにする, speech never answers") << "score" << "speech";
        QTest::newRow("おわり, a service never stops") << "menu" << "stuck";
        QTest::newRow("close box, a service never stops") << "close" << "stuck";
    }
    void ends_within_seconds()
    {
        QFETCH(QString, way);
        QFETCH(QString, also);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        std::unique_ptr<SilentSpeechService> service;
        if (also == QLatin1String("speech")) {
#if !defined(Q_OS_LINUX) || defined(PIYO_WITHOUT_TEXT_TO_SPEECH)
            QSKIP("the speech service here is speech-dispatcher, a Linux service read through Qt TextToSpeech");
#else
            if (!QTextToSpeech::availableEngines().contains(piyo::speech_engine_name()))
                QSKIP("Qt's speech-dispatcher engine (qt6-speech-speechd-plugin) is not installed");
#endif
            const QString socket = dir.filePath(QStringLiteral("speechd.sock"));
            service = std::make_unique<SilentSpeechService>(socket);
            env.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + socket);
        }
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(QStringLiteral(ENDING_GAME), {dir.path(), way, also});
        QVERIFY(game.waitForStarted(20000));
        QByteArray output;
        while (!output.contains("up") && game.waitForReadyRead(30000))
            output += game.readAllStandardOutput();
        QVERIFY2(output.contains("up"), output.constData());
        if (service)
            QTRY_VERIFY_WITH_TIMEOUT(service->asked(), 20000);

        QFile go(dir.filePath(QStringLiteral("go")));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QElapsedTimer ending;
        ending.start();
        const bool ended = game.waitForFinished(kEndWithinMs);
        if (!ended) {
            game.kill();
            game.waitForFinished(5000);
        }
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after it was ended")
                                       .arg(ending.elapsed())));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProgramEnd)
#include "tst_program_end.moc"
