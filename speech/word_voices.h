// SPDX-License-Identifier: GPL-3.0-or-later
// What is said for each word of a picture set: a parent's recording when there is a sound
// one, else the set's reading spelling for the word, else the name itself.
#pragma once

#include "speaker.h"

#include <QString>
#include <array>

namespace piyo
{

inline constexpr int kVoiceWords = 48;

// A set name is a bare file name stem: nothing that could lead a path out of its folder.
bool is_set_name(const QString &name);
// koe/<set>_<record>.wav in the set's folder; empty for a bad name or record.
QString recording_path(const QString &setFolder, const QString &setName, int record);
// <set>_yomi.txt in the set's folder.
QString readings_path(const QString &setFolder, const QString &setName);

class WordVoices
{
public:
    // Looks at the set's reading file and recordings once; a missing or unreadable reading
    // file means no reading spellings, a damaged recording is passed over.
    static WordVoices load(const QString &setFolder, const QString &setName);

    // The utterance for the word of record k (column × 6 + row) whose name is shown.
    Utterance for_word(int record, const QString &name) const;
    const QString &reading(int record) const;

private:
    std::array<QString, kVoiceWords> m_readings;
    std::array<QString, kVoiceWords> m_recordings;
};

} // namespace piyo
