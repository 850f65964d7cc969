// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_engine.h"

namespace piyo
{

QString speech_engine_name()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return {};
#else
    // Linux speaks through speech-dispatcher, whose espeak-ng module has a Japanese voice.
    return QStringLiteral("speechd");
#endif
}

QString speech_install_hint()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("日本語の音声が見つかりません。Windows の「設定」→「時刻と言語」→"
                          "「言語」で日本語を追加し、音声（読み上げ）を入れてください。");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("日本語の音声が見つかりません。「システム設定」→「アクセシビリティ」→"
                          "「読み上げコンテンツ」で日本語の声を追加してください。");
#else
    return QStringLiteral("日本語の音声が見つかりません。speech-dispatcher、"
                          "speech-dispatcher-espeak-ng、espeak-ng を入れてください"
                          "（scripts/deps.sh が入れます）。");
#endif
}

QString recording_install_hint()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return {};
#else
    return QStringLiteral("gstreamer1.0-plugins-good を入れてください"
                          "（scripts/deps.sh が入れます）。");
#endif
}

} // namespace piyo
