// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_rules.h"

#include "regular_file.h"

#include <QFile>
#include <QtEndian>
#include <array>

namespace piyo
{

QString score_words(int score)
{
    // Indexed by score / 10: 70 gives words[7], ななじってん.
    static const std::array<const char16_t *, 11> words = {
        u"れいてん",     u"じってん",   u"にじってん",   u"さんじってん",
        u"よんじってん", u"ごじってん", u"ろくじってん", u"ななじってん",
        u"はちじってん", u"きゅうじってん", u"ひゃくてん"};
    // Rejects negatives, scores past 100 and non-multiples of ten, which also keeps the index
    // within 0 … 10.
    if (score < 0 || score > 100 || score % 10 != 0)
        return {};
    return QString::fromUtf16(words[static_cast<size_t>(score / 10)]);
}

QString spoken_kana(const QString &kana)
{
    // small and big are aligned character for character, so the index found in small picks the big
    // form: ゃ is at 6, giving ちいさい や.
    static const QString small = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ");
    static const QString big = QStringLiteral("あいうえおつやゆよわアイウエオツヤユヨワ");
    // Only a single character is rewritten; longer text and other single kana come back unchanged.
    if (kana.size() == 1) {
        const qsizetype i = small.indexOf(kana[0]);
        if (i >= 0)
            return QStringLiteral("ちいさい ") + big[i];
        if (kana == QStringLiteral("ー"))
            return QStringLiteral("のばす");
    }
    return kana;
}

namespace
{
// Gentle espeak-ng variants, in the order they are offered.
const QStringList &gentle_variants()
{
    static const QStringList variants = {
        QStringLiteral("Annie"),   QStringLiteral("female2"), QStringLiteral("female3"),
        QStringLiteral("Linda"),   QStringLiteral("Steph"),   QStringLiteral("male2")};
    return variants;
}
} // namespace

QStringList friendly_japanese_voices(const QStringList &names)
{
    // Names without '+' keep their input order and come first; names with '+' are kept only for a
    // gentle variant, ordered as gentle_variants lists them. {Japanese+Steph, Japanese,
    // Japanese+Annie, Japanese+robot} gives {Japanese, Japanese+Annie, Japanese+Steph}.
    QStringList plain;
    QStringList gentle;
    for (const QString &name : names) {
        const qsizetype plus = name.indexOf(QLatin1Char('+'));
        if (plus < 0) {
            plain.append(name);
            continue;
        }
        if (gentle_variants().contains(name.mid(plus + 1)))
            gentle.append(name);
    }
    std::sort(gentle.begin(), gentle.end(), [](const QString &a, const QString &b) {
        const auto rank = [](const QString &n) {
            return gentle_variants().indexOf(n.mid(n.indexOf(QLatin1Char('+')) + 1));
        };
        return rank(a) < rank(b);
    });
    return plain + gentle;
}

QString choose_voice(const QStringList &friendly, const QString &wanted)
{
    // The wanted voice if it is offered, else the first; an empty list gives an empty string.
    if (friendly.contains(wanted))
        return wanted;
    return friendly.value(0);
}

QString voice_caption(const QString &name)
{
    // The variants' own names (female2, Steph) mean nothing to a parent.
    static const std::pair<QString, QString> kCaptions[] = {
        {QStringLiteral("Annie"), QStringLiteral("おんなのひと １")},
        {QStringLiteral("female2"), QStringLiteral("おんなのひと ２")},
        {QStringLiteral("female3"), QStringLiteral("おんなのひと ３")},
        {QStringLiteral("Linda"), QStringLiteral("おんなのひと ４")},
        {QStringLiteral("Steph"), QStringLiteral("おんなのひと ５")},
        {QStringLiteral("male2"), QStringLiteral("おとこのひと")},
    };
    // Japanese becomes ふつうの声, another name without '+' is shown as it is, Japanese+male2 becomes
    // おとこのひと, and an unlisted variant is shown as 声「variant」.
    const qsizetype plus = name.indexOf(QLatin1Char('+'));
    if (name == QStringLiteral("Japanese"))
        return QStringLiteral("ふつうの声");
    if (plus < 0)
        return name;
    const QString variant = name.mid(plus + 1);
    for (const auto &[known, caption] : kCaptions)
        if (variant == known)
            return caption;
    return QStringLiteral("声「%1」").arg(variant);
}

std::optional<int> wav_duration_ms(const QByteArray &bytes)
{
    const auto u32 = [&bytes](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    const auto u16 = [&bytes](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    // Needs the RIFF and WAVE tags before any chunk is walked; chunks start at offset 12.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint32 bytesPerSecond = 0;
    bool pcm = false;
    qsizetype at = 12;
    // Each chunk needs its 8-byte header; running out before a data chunk gives no duration.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            // The fmt body must hold 16 bytes, since the bit depth is read at body + 14.
            if (size < 16 || body + 16 > bytes.size())
                return std::nullopt;
            const quint16 format = u16(body);
            const quint16 channels = u16(body + 2);
            const quint32 rate = u32(body + 4);
            const quint16 bits = u16(body + 14);
            // Plain PCM (1) or its extensible form (0xFFFE), as recorders write it.
            pcm = (format == 1 || format == 0xFFFE) && channels >= 1 && channels <= 2 &&
                  rate >= 8000 && rate <= 192000 && (bits == 8 || bits == 16 || bits == 24 ||
                                                     bits == 32);
            // 16-bit mono at 16000 Hz gives 16000 × 1 × 2 = 32000 bytes a second; 24 bits counts
            // as 3 bytes.
            bytesPerSecond = rate * channels * (bits / 8u);
        } else if (id == "data") {
            // A data chunk before fmt finds pcm still false and fails, as does one claiming more
            // bytes than the file holds.
            if (!pcm || bytesPerSecond == 0 || size == 0 ||
                body + static_cast<qsizetype>(size) > bytes.size())
                return std::nullopt;
            // Widened to 64 bits so size × 1000 cannot overflow: 48000 data bytes at 32000 a
            // second give 1500 ms.
            return static_cast<int>(quint64(size) * 1000 / bytesPerSecond);
        }
        // Chunks are padded to an even length, so a size of 3 puts the next header at body + 4.
        at = body + static_cast<qsizetype>(size) + (size & 1);
    }
    return std::nullopt;
}

std::optional<int> wav_file_duration_ms(const QString &path)
{
    // A recording of a word is a few seconds; anything far larger is no recording of ours.
    QByteArray bytes;
    // Any result other than Ok, such as a file past the size cap, gives no duration.
    if (read_regular_file(path, kMaxRecordingBytes, &bytes) != RegularFile::Ok)
        return std::nullopt;
    return wav_duration_ms(bytes);
}

} // namespace piyo
