// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_recorder.h"

#include "clock.h"
#include "history_access.h"
#include "history_queue.h"

namespace piyo
{

void QuizRecorder::start(const QString &setName, const QString &kanaMode, bool practice)
{
    m_quiz_id = 0;
    m_learner = current_learner();
    HistoryQueue *queue = history_queue();
    if (!queue)
        return;
    QuizRow quiz;
    quiz.learner = m_learner;
    quiz.started = clock_now();
    quiz.set_name = setName;
    quiz.kana_mode = kanaMode;
    quiz.practice = practice;
    m_quiz_id = queue->add_quiz(quiz);
}

void QuizRecorder::picture_shown(const WordRef &word)
{
    m_word = word;
    m_hint = false;
    m_since_shown.start();
}

void QuizRecorder::answered(const QString &spelled, bool right, bool correction,
                            const QString &board)
{
    AnswerRow a;
    a.quiz_id = m_quiz_id;
    a.at = clock_now();
    a.learner = m_learner;
    a.set_name = m_word.set_name;
    a.column = m_word.column;
    a.row = m_word.row;
    a.hiragana = m_word.hiragana;
    a.katakana = m_word.katakana;
    a.board = board;
    a.spelled = spelled;
    a.right = right;
    a.hint = m_hint;
    a.correction = correction;
    a.seconds = m_since_shown.isValid() ? double(m_since_shown.elapsed()) / 1000.0 : 0.0;
    // Only queued: the row is written off this thread, so that neither the disk nor another
    // copy holding the file ever holds up the mark, the sound or the score's record.
    if (HistoryQueue *queue = history_queue())
        queue->add_answer(m_quiz_id, a);
}

void QuizRecorder::finished(int score)
{
    if (HistoryQueue *queue = history_queue(); queue && m_quiz_id != 0)
        queue->finish_quiz(m_quiz_id, clock_now(), score);
}

} // namespace piyo
