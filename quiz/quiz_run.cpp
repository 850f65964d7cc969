// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_run.h"

#include "shared_state.h"

namespace piyo
{

void QuizRun::start()
{
    m_shared.check_busy = false;
    question_index = 0;
    m_shared.correct_count = 0;
    redo_mode = 0;
    m_shared.record_pending = true;
}

void QuizRun::ask(PictureCell cell)
{
    cur_col = static_cast<qint16>(cell.column);
    cur_row = static_cast<qint16>(cell.row);
}

std::optional<QuizRun::Check> QuizRun::check(const QString &answer, const WordTable &words)
{
    // The busy flag lives in the shared state and blocks any second check until end_pause clears
    // it.
    if (m_shared.check_busy)
        return std::nullopt;
    m_shared.check_busy = true;

    Check result;
    // A correction leaves previous() as it was and gives no score or sound; the decrement cancels
    // the increment in end_pause, so the number stays the same.
    if (redo_mode == 1) {
        result.redo = true;
        result.right = is_right_answer(answer, words, previous());
        // The question number stays: the next picture is asked under the same number.
        --question_index;
        return result;
    }

    // Saved before checking so that begin_correction can ask this picture again.
    prev_col = cur_col;
    prev_row = cur_row;
    result.right = is_right_answer(answer, words, current());
    if (result.right) {
        // The score stops at kTiles, after which tile stays -1.
        if (m_shared.correct_count < kTiles) {
            result.tile = m_shared.correct_count;
            ++m_shared.correct_count;
        }
        result.sound = QStringLiteral("seikai.wav");
    } else {
        result.sound = QStringLiteral("matigai.wav");
    }
    return result;
}

bool QuizRun::end_pause()
{
    ++question_index;
    // After the tenth answer the index is 10, and the quiz ends.
    if (question_index >= kQuestions)
        return true; // check_busy stays set: nothing more may be checked on this quiz
    m_shared.check_busy = false;
    redo_mode = 0;
    return false;
}

void QuizRun::begin_correction()
{
    redo_mode = 1;
}

} // namespace piyo
