// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_recorder.h"

#include "history_access.h"
#include "history_store.h"

#include <QTimer>

namespace piyo
{

void QuizRecorder::start(const QString &setName, const QString &kanaMode, bool practice)
{
    m_quiz_id = 0;
    m_learner = current_learner();
    HistoryStore *store = history_store();
    if (!store)
        return;
    QuizRow quiz;
    quiz.learner = m_learner;
    quiz.started = history_now();
    quiz.set_name = setName;
    quiz.kana_mode = kanaMode;
    quiz.practice = practice;
    if (const std::optional<qint64> id = store->add_quiz(quiz))
        m_quiz_id = *id;
    else
        history_write_failed();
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
    a.at = history_now();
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
    // Written as soon as the check has shown its mark, while the child looks at it: the
    // disk's flush then never holds up the mark or the sound.
    QTimer::singleShot(0, [a = std::move(a)] {
        HistoryStore *store = history_store();
        if (store && !store->add_answer(a))
            history_write_failed();
    });
}

void QuizRecorder::finished(int score)
{
    HistoryStore *store = history_store();
    if (!store || m_quiz_id == 0)
        return;
    if (!store->finish_quiz(m_quiz_id, history_now(), score))
        history_write_failed();
}

} // namespace piyo
