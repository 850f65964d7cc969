// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_engine.h"

#include "feature_modules.h"
#include "test_doubles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
#include <clocale>
#include <locale.h>
#endif

namespace piyo
{

namespace
{
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// Whether the C library can load the locale the session's environment names.
bool session_locale_installed()
{
    const locale_t wanted = ::newlocale(LC_ALL_MASK, "", locale_t(nullptr));
    if (wanted == locale_t(nullptr))
        return false;
    ::freelocale(wanted);
    return true;
}
#endif
} // namespace

QString speech_engine_name()
{
#if defined(Q_OS_WIN)
    // SAPI, Windows' own speech, with the Japanese voices a Japanese Windows has; asked for by
    // name, so that a plugin missing from the installation is told as such.
    return QStringLiteral("sapi");
#elif defined(Q_OS_MACOS)
    return {};
#else
    // Linux speaks through speech-dispatcher, whose espeak-ng module has a Japanese voice.
    return QStringLiteral("speechd");
#endif
}

QString speech_trouble_hint(SpeechTrouble trouble)
{
    switch (trouble) {
    case SpeechTrouble::None:
        return {};
    case SpeechTrouble::NoSoundDevice:
        return QStringLiteral("音を出す装置（スピーカーやヘッドホン）が見つかりません。"
                              "つないで音量を確かめてから、ゲームを始めなおしてください。");
#if defined(Q_OS_WIN)
    case SpeechTrouble::NoEngine:
        return QStringLiteral("読み上げの部品（texttospeech\\qtexttospeech_sapi.dll）が"
                              "ゲームのフォルダーにありません。ゲームを入れなおしてください。");
    case SpeechTrouble::NoService:
        return QStringLiteral("Windows の読み上げ機能を始められませんでした。"
                              "パソコンを再起動してから、もう一度ためしてください。");
    case SpeechTrouble::NoJapaneseVoice:
        return QStringLiteral("このパソコンには日本語の音声が見つかりません。いまは「こえをいれる」で"
                              "録音した声だけが流れます。Windows の「設定」→「時刻と言語」→"
                              "「言語」で日本語を追加し、音声（読み上げ）を入れてください。");
#elif defined(Q_OS_MACOS)
    case SpeechTrouble::NoEngine:
    case SpeechTrouble::NoService:
        return QStringLiteral("macOS の読み上げ機能を始められませんでした。"
                              "パソコンを再起動してから、もう一度ためしてください。");
    case SpeechTrouble::NoJapaneseVoice:
        return QStringLiteral("日本語の音声が見つかりません。「システム設定」→「アクセシビリティ」→"
                              "「読み上げコンテンツ」で日本語の声を追加してください。");
#else
    case SpeechTrouble::NoEngine:
        return QStringLiteral("読み上げの部品（qt6-speech-speechd-plugin）が入っていません。"
                              "端末で「sudo apt install qt6-speech-speechd-plugin "
                              "speech-dispatcher-espeak-ng」を実行してから、"
                              "ゲームを始めなおしてください。");
    case SpeechTrouble::NoService:
        if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty()) {
            return QStringLiteral("読み上げのサービス（speech-dispatcher）が入っていません。"
                                  "端末で「sudo apt install speech-dispatcher "
                                  "speech-dispatcher-espeak-ng」を実行してから、"
                                  "ゲームを始めなおしてください。");
        }
        return QStringLiteral("読み上げのサービス（speech-dispatcher）を始められませんでした。"
                              "ログインしなおしてから、もう一度ためしてください。");
    case SpeechTrouble::NoJapaneseVoice:
        return QStringLiteral("読み上げのサービスに日本語の声がありません。"
                              "端末で「sudo apt install speech-dispatcher-espeak-ng」を"
                              "実行してから、ゲームを始めなおしてください。");
#endif
    }
    return {};
}

std::function<bool()> &sound_output_check()
{
    static std::function<bool()> check;
    return check;
}

bool sound_output_present()
{
    if (const std::optional<bool> present = test_doubles().sound_output)
        return *present;
    // Asked through Qt Multimedia, which the sound module brings.
    if (!sound_output_check())
        open_feature(QStringLiteral("sound"));
    // Without the module nothing can be asked: no trouble is claimed that cannot be seen.
    return sound_output_check() ? sound_output_check()() : true;
}

void set_sound_output_check(std::function<bool()> check)
{
    sound_output_check() = std::move(check);
}

void prepare_speech_service()
{
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // A service of the user's own choosing, or a session whose locale exists: nothing to do.
    if (qEnvironmentVariableIsSet("SPEECHD_ADDRESS") || session_locale_installed())
        return;
    const QString server = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
    if (server.isEmpty())
        return;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // --spawn, as the engine itself would start it: returns once the service listens, leaves
    // one already running alone, and the service ends itself when no one talks to it.
    process.start(server, {QStringLiteral("--spawn")});
    process.waitForFinished(10000);
#endif
}

QString recording_install_hint()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return {};
#else
    return QStringLiteral("端末で「sudo apt install gstreamer1.0-plugins-good」を実行してから、"
                          "ゲームを始めなおしてください。");
#endif
}

} // namespace piyo
