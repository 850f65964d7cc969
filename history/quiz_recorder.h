// SPDX-License-Identifier: GPL-3.0-or-later
// What the quiz screen tells the history: a quiz begins, a picture is shown, the hint is
// asked, an answer or a correction is checked, the quiz ends. Each check becomes one row,
// queued at once, so that a quiz left half-way still counts what the child did.
#pragma once

#include "practice_pool.h"

#include <QElapsedTimer>
#include <QString>

namespace piyo
{

class QuizRecorder
{
public:
    void start(const QString &setName, const QString &kanaMode, bool practice);
    void picture_shown(const WordRef &word);
    void hint_shown() { m_hint = true; }
    void answered(const QString &spelled, bool right, bool correction, const QString &board);
    void finished(int score);

private:
    qint64 m_quiz_id = 0; // the quiz's number in the history's queue
    QString m_learner;
    WordRef m_word;
    bool m_hint = false;
    QElapsedTimer m_since_shown;
};

} // namespace piyo
