// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace piyo
{

inline const QString kHiraganaMode = QStringLiteral("ひらがな");
inline const QString kKatakanaMode = QStringLiteral("カタカナ");
inline const QString kMixedMode = QStringLiteral("ひらがなとカタカナ");

// What the screens hand each other; lives for the whole run and no screen owns it.
struct SharedState {
    QString kana_mode;
    qint16 category_no = 0;
    bool solo_learner = false;
    QString learner_name;
    bool record_pending = false;
    qint16 correct_count = 0;
    bool check_busy = false;
    float layout_scale = 0.0f;
    bool seiseki_siyou = false;
    // A set the grown-ups made (in the folder jibun/) that the quiz plays instead of the
    // category's; empty for the category. The start screen empties it when it opens.
    QString own_set;
    // The category the start screen shows chosen when it opens: どうぶつ (0), except at the
    // program's start, where start-up puts the one chosen last; the start screen sets it back.
    qint16 start_category = 0;
    // Whether the next quiz is a にがてなことば practice; the start screen sets it, and it
    // holds for もういちどする on the score screen.
    bool practice_next = false;
};

SharedState &shared_state();

inline bool practice_next()
{
    return shared_state().practice_next;
}
inline void set_practice_next(bool practice)
{
    shared_state().practice_next = practice;
}

} // namespace piyo
