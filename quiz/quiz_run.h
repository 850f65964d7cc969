// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_rules.h"

#include <QString>
#include <optional>

namespace piyo
{

struct SharedState;

// One quiz of ten questions, kept apart from its screen: the question number, the picture
// asked now and the one answered last, the correction, and the score in the shared state.
class QuizRun
{
public:
    static constexpr int kQuestions = 10;

    struct Check {
        bool right = false;
        // A check of a corrected picture: it neither scores nor sounds.
        bool redo = false;
        // The score tile that lights, or -1.
        int tile = -1;
        // The sound to play, or empty.
        QString sound;
    };

    explicit QuizRun(SharedState &shared) : m_shared(shared) {}

    // A fresh quiz: question 0, no score, nothing busy, and the quiz to be recorded.
    void start();
    void ask(PictureCell cell);

    // The check of "たしかめる"; nothing while an earlier check is still pausing.
    std::optional<Check> check(const QString &answer, const WordTable &words);
    // Ends the pause after a check; true when that was the last answer of the quiz.
    bool end_pause();
    // Asks the picture of the last answer again. Begun while a check pauses, it is undone
    // when the pause moves on to the next question.
    void begin_correction();

    PictureCell current() const { return {cur_col, cur_row}; }
    PictureCell previous() const { return {prev_col, prev_row}; }
    // The picture on screen: the corrected one while correcting.
    PictureCell shown() const { return redo_mode != 0 ? previous() : current(); }
    int question() const { return question_index; }
    bool correcting() const { return redo_mode != 0; }

private:
    SharedState &m_shared;
    qint16 cur_col = 0;
    qint16 cur_row = 0;
    qint16 question_index = 0;
    qint16 prev_col = 0;
    qint16 prev_row = 0;
    qint16 redo_mode = 0;
};

} // namespace piyo
