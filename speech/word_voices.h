// SPDX-License-Identifier: GPL-3.0-or-later
// What is said for each word of a picture set: a parent's recording when there is a sound
// one, else the set's reading spelling for the word, else the name itself.
#pragma once

#include "speaker.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace piyo
{

inline constexpr int kVoiceWords = 48;

// A set name is a bare file name stem: nothing that could lead a path out of its folder.
bool is_set_name(const QString &name);
// Whether a word (its name in hiragana) can name its recording's file: a bare file name part
// without "_" (which ends the set's name) and not a number (which names a cell).
bool can_name_recording(const QString &word);
// koe/<set>_<word>.wav in the set's folder: a recording belongs to the word it was made for,
// wherever that word is in the set. Empty for a bad name or word.
QString recording_path(const QString &setFolder, const QString &setName, const QString &word);
// koe/<set>_<record>.wav: where recordings were kept before they were tied to their word. Such
// a recording is taken to be of the word in its cell now; empty for a bad name or record.
QString cell_recording_path(const QString &setFolder, const QString &setName, int record);
// <set>_yomi.txt in the set's folder.
QString readings_path(const QString &setFolder, const QString &setName);

// The recording that plays for `word`, the name of record k: the word's own, else one kept
// in its cell from before. Empty when there is none that is a sound WAV file.
QString word_recording(const QString &setFolder, const QString &setName, int record,
                       const QString &word);

// Every recording file of a set, whatever word or cell it is of.
QStringList set_recordings(const QString &setFolder, const QString &setName);

// A recording of a word that is no longer in the set (or of a cell that is now empty): it is
// never played, and a parent may keep it (the word may come back) or delete it.
struct LeftOverRecording {
    QString word; // empty for a cell's recording from before, whose word is not known
    int record = -1; // that cell
    QString path;
};
// `words` are the set's names in hiragana in record order (an empty one: no picture).
std::vector<LeftOverRecording> left_over_recordings(const QString &setFolder,
                                                    const QString &setName,
                                                    const QStringList &words);

class WordVoices
{
public:
    // Looks at the set's reading file and recordings once; a missing or unreadable reading
    // file means no reading spellings, a damaged recording is passed over. `words` are the
    // set's names in hiragana in record order; only the words given get their recordings.
    static WordVoices load(const QString &setFolder, const QString &setName,
                           const QStringList &words);

    // The utterance for the word of record k (column × 6 + row) whose name is shown.
    Utterance for_word(int record, const QString &name) const;
    const QString &reading(int record) const;

private:
    std::array<QString, kVoiceWords> m_readings;
    std::array<QString, kVoiceWords> m_recordings;
};

} // namespace piyo
