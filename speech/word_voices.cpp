// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_voices.h"

#include "speech_rules.h"
#include "text_file.h"

#include <QDir>
#include <QRegularExpression>

namespace piyo
{

bool is_set_name(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(forbidden);
}

QString recording_path(const QString &setFolder, const QString &setName, int record)
{
    if (!is_set_name(setName) || record < 0 || record >= kVoiceWords)
        return {};
    return QDir(setFolder).filePath(QStringLiteral("koe/%1_%2.wav").arg(setName).arg(record));
}

QString readings_path(const QString &setFolder, const QString &setName)
{
    if (!is_set_name(setName))
        return {};
    return QDir(setFolder).filePath(setName + QStringLiteral("_yomi.txt"));
}

WordVoices WordVoices::load(const QString &setFolder, const QString &setName)
{
    WordVoices voices;
    QString text;
    if (is_set_name(setName) &&
        read_text_file(readings_path(setFolder, setName), &text) == FileStatus::Ok) {
        const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (int k = 0; k < kVoiceWords && k < lines.size(); ++k)
            voices.m_readings[k] = lines[k].trimmed();
    }
    for (int k = 0; k < kVoiceWords; ++k) {
        const QString path = recording_path(setFolder, setName, k);
        if (!path.isEmpty() && wav_file_duration_ms(path))
            voices.m_recordings[k] = path;
    }
    return voices;
}

Utterance WordVoices::for_word(int record, const QString &name) const
{
    if (record < 0 || record >= kVoiceWords)
        return {name, {}, 0};
    const QString &reading = m_readings[record];
    return {reading.isEmpty() ? name : reading, m_recordings[record], 0};
}

const QString &WordVoices::reading(int record) const
{
    static const QString none;
    return record >= 0 && record < kVoiceWords ? m_readings[record] : none;
}

} // namespace piyo
