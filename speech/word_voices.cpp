// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_voices.h"

#include "regular_file.h"

#include "speech_rules.h"
#include "text_file.h"

#include <QDir>
#include <QRegularExpression>

namespace piyo
{

namespace
{
const QString kRecordings = QStringLiteral("koe");
const QString kWav = QStringLiteral(".wav");

// Only ASCII digits count; an empty text, a sign or other digits do not.
bool is_number(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// The part of a recording's file name after "<set>_" and before ".wav", when the file is one
// of the set's; else nothing. A part holding "_" belongs to a set whose name goes on.
std::optional<QString> part_after_set(const QString &fileName, const QString &setName)
{
    // Example: for set "abc", "abc_7.WAV" gives "7" (the extension is matched in any case, the
    // prefix only exactly), while "abc_x_y.wav" and "abc.wav" give nothing.
    const QString prefix = setName + u'_';
    if (!fileName.startsWith(prefix) || !fileName.endsWith(kWav, Qt::CaseInsensitive))
        return std::nullopt;
    // The part's length is the file name's length minus the prefix and the four characters of
    // ".wav".
    const QString part = fileName.mid(prefix.size(), fileName.size() - prefix.size() - kWav.size());
    if (part.isEmpty() || part.contains(u'_'))
        return std::nullopt;
    return part;
}
} // namespace

bool is_set_name(const QString &name)
{
    // Path separators, the characters Windows forbids in file names and control characters are
    // refused; a leading dot rules out "." and "..".
    static const QRegularExpression forbidden(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(forbidden);
}

bool can_name_recording(const QString &word)
{
    // The word must also have no blanks at either end.
    return is_set_name(word) && !word.contains(u'_') && !is_number(word) &&
           word == word.trimmed();
}

QString recording_path(const QString &setFolder, const QString &setName, const QString &word)
{
    if (!is_set_name(setName) || !can_name_recording(word))
        return {};
    // Put together from its parts: a name holding "%1" is only ever that name.
    return QDir(setFolder).filePath(kRecordings + u'/' + setName + u'_' + word + kWav);
}

QString cell_recording_path(const QString &setFolder, const QString &setName, int record)
{
    // Only cells 0 to kVoiceWords − 1 have a recording path.
    if (!is_set_name(setName) || record < 0 || record >= kVoiceWords)
        return {};
    return QDir(setFolder).filePath(kRecordings + u'/' + setName + u'_' + QString::number(record) +
                                    kWav);
}

QString readings_path(const QString &setFolder, const QString &setName)
{
    if (!is_set_name(setName))
        return {};
    // The reading file sits in the set's folder itself, not under koe.
    return QDir(setFolder).filePath(setName + QStringLiteral("_yomi.txt"));
}

QString word_recording(const QString &setFolder, const QString &setName, int record,
                       const QString &word)
{
    const QString own = recording_path(setFolder, setName, word);
    if (own.isEmpty())
        return {};
    // The word's own recording is preferred when wav_file_duration_ms accepts it; the cell's is
    // tried only after that. An empty or unusable word gets nothing, not even the cell's
    // recording.
    if (wav_file_duration_ms(own))
        return own;
    const QString cell = cell_recording_path(setFolder, setName, record);
    return !cell.isEmpty() && wav_file_duration_ms(cell) ? cell : QString();
}

QStringList set_recordings(const QString &setFolder, const QString &setName)
{
    QStringList paths;
    if (!is_set_name(setName))
        return paths;
    const QDir dir(QDir(setFolder).filePath(kRecordings));
    // QDir::System also lists special files and broken links, so these are among a set's recording
    // files too.
    for (const QString &file : dir.entryList(QDir::Files | QDir::System)) {
        if (part_after_set(file, setName))
            paths.append(dir.filePath(file));
    }
    return paths;
}

std::vector<LeftOverRecording> left_over_recordings(const QString &setFolder,
                                                    const QString &setName,
                                                    const QStringList &words)
{
    std::vector<LeftOverRecording> left;
    if (!is_set_name(setName))
        return left;
    const QDir dir(QDir(setFolder).filePath(kRecordings));
    for (const QString &file : dir.entryList(QDir::Files | QDir::System, QDir::Name)) {
        const std::optional<QString> part = part_after_set(file, setName);
        // A link to a device, a pipe: no recording, and not the parent's to be shown.
        if (!part || !is_regular_file(dir.filePath(file)))
            continue;
        // A numbered file is left over when its cell is past kVoiceWords or when it is not what
        // word_recording picks for that cell: for example, cell 5 whose word has its own sound
        // recording, or a cell past the end of `words` or with an empty word.
        if (is_number(*part)) {
            // A cell's recording from before plays for the word there now, unless that word
            // has a recording of its own.
            const int record = part->toInt();
            const QString word = record < words.size() ? words.at(record) : QString();
            if (record >= kVoiceWords ||
                word_recording(setFolder, setName, record, word) != dir.filePath(file))
                left.push_back({QString(), record, dir.filePath(file)});
        } else if (!words.contains(*part)) {
            left.push_back({*part, -1, dir.filePath(file)});
        }
    }
    return left;
}

WordVoices WordVoices::load(const QString &setFolder, const QString &setName,
                            const QStringList &words)
{
    WordVoices voices;
    QString text;
    if (is_set_name(setName) &&
        read_text_file(readings_path(setFolder, setName), &text) == FileStatus::Ok) {
        // Lines may end in CRLF, CR or LF alike.
        const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // Line k is the reading of record k; lines past kVoiceWords are ignored, and a blank line
        // leaves that record without a reading.
        for (int k = 0; k < kVoiceWords && k < lines.size(); ++k)
            voices.m_readings[k] = lines[k].trimmed();
    }
    for (int k = 0; k < kVoiceWords && k < words.size(); ++k) {
        // A record with an empty word keeps an empty recording path.
        if (!words.at(k).isEmpty())
            voices.m_recordings[k] = word_recording(setFolder, setName, k, words.at(k));
    }
    return voices;
}

Utterance WordVoices::for_word(int record, const QString &name) const
{
    // A record out of range gets the shown name with no recording.
    if (record < 0 || record >= kVoiceWords)
        return {name, {}, 0};
    const QString &reading = m_readings[record];
    // The reading, when there is one, replaces the shown name as the text; an empty recording path
    // leaves the speaker with the text alone.
    return {reading.isEmpty() ? name : reading, m_recordings[record], 0};
}

const QString &WordVoices::reading(int record) const
{
    // Static, so the reference returned for an out-of-range record stays valid.
    static const QString none;
    return record >= 0 && record < kVoiceWords ? m_readings[record] : none;
}

} // namespace piyo
