// SPDX-License-Identifier: GPL-3.0-or-later
// What is said, decided without an engine: a score in words, a tapped kana, which voices a
// child may hear, and whether a recording can be played.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace piyo
{

// The score as a child says it: 0 "れいてん", 70 "ななじってん", 100 "ひゃくてん". Empty for
// anything but 0 to 100 in tens.
QString score_words(int score);

// A tapped kana as it is said: small kana and the long-vowel mark make no sound of their own,
// so they are named ("ちいさい つ", "のばす").
QString spoken_kana(const QString &kana);

// Of the voices an engine lists for Japanese, those a child may hear, best first: the plain
// voice, then a short list of gentle variants. Variants not on that list (some would
// frighten a child) are left out; a system voice without variants is kept as it is.
QStringList friendly_japanese_voices(const QStringList &names);
// The wanted voice when it is among them, else the first; empty when there is none.
QString choose_voice(const QStringList &friendly, const QString &wanted);
// The name shown to a parent.
QString voice_caption(const QString &name);

// The length of a WAV recording, from its bytes; nullopt when they are not a sound PCM WAV
// file whole to the end of its sound data (a damaged or cut-off recording).
std::optional<int> wav_duration_ms(const QByteArray &bytes);
// The largest recording file the game reads: minutes of sound, far past a word's seconds.
inline constexpr qint64 kMaxRecordingBytes = 64 * 1024 * 1024;
// The same for a file; nullopt also when it cannot be read or is no regular file of at most
// kMaxRecordingBytes.
std::optional<int> wav_file_duration_ms(const QString &path);

} // namespace piyo
