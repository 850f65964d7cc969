// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_figures.h"

#include <QSet>
#include <algorithm>

namespace piyo
{

namespace
{
// The two boards' kana by cell, as the child sees them (18 columns, right to left).
const QString kHiraganaCells = QStringLiteral(
    "ゃっぱばだざがんわらやまはなたさかあ"
    "　　ぴびぢじぎ　　り　みひにちしきい"
    "ゅ　ぷぶづずぐ　　るゆむふぬつすくう"
    "　　ぺべでぜげ　　れ　めへねてせけえ"
    "ょ　ぽぼどぞご　をろよもほのとそこお");
// Both tables lay the cells out alike, five rows of 18, so a cell is row × 18 plus the column
// counted from the right, 0 to 89; あ and ア share cell 17. A full-width space marks an empty cell.
const QString kKatakanaCells = QStringLiteral(
    "ャッパバダザガンワラヤマハナタサカア"
    "　　ピビヂジギー　リ　ミヒニチシキイ"
    "ュ　プブヅズグ　　ルユムフヌツスクウ"
    "　　ペベデゼゲ　　レ　メヘネテセケエ"
    "ョ　ポボドゾゴ　ヲロヨモホノトソコオ");
} // namespace

int board_cell_of(QChar kana)
{
    // The full-width space fills the empty cells and must not match one of them.
    if (kana == QChar(0x3000))
        return -1;
    // Looking in hiragana first and then in katakana gives a kana of either script the cell it has
    // on its own board.
    qsizetype at = kHiraganaCells.indexOf(kana);
    if (at < 0)
        at = kKatakanaCells.indexOf(kana);
    return int(at);
}

QString MissedWord::shown_name() const
{
    return board == kKatakanaBoard && !word.katakana.isEmpty() ? word.katakana : word.hiragana;
}

const QString &asked_name(const AnswerRow &a)
{
    // A right answer may have used the other name, so its own spelling is what was asked.
    return a.right ? a.spelled : name_on_board(a.hiragana, a.katakana, a.board == kKatakanaBoard);
}

std::vector<KanaError> answer_errors(const AnswerRow &a)
{
    return a.right ? std::vector<KanaError>{}
                   : board_errors(a.hiragana, a.katakana, a.spelled, a.board == kKatakanaBoard);
}

std::map<int, KanaHeat> kana_heat(const std::vector<AnswerRow> &answers, const QString &board)
{
    std::map<int, KanaHeat> heat;
    for (const AnswerRow &a : answers) {
        if (a.board != board)
            continue;
        // A kana is charged once an answer, however many slips it drew (たごご for たこ), so
        // that it is never missed more often than it was asked.
        QSet<int> missed;
        // The errors name kana of the word as it stands on the board, so each is found in that
        // board's table.
        for (const KanaError &e : answer_errors(a))
            if (const int cell = board_cell_of(e.kana.front()); cell >= 0)
                missed.insert(cell);
        QSet<int> seen;
        // Example, たごご for たこ: ご for こ and an added ご are both charged to こ. た is asked and its
        // run goes up by one; こ is asked and missed once, and its run drops to 0.
        for (const QChar c : asked_name(a)) {
            const int cell = board_cell_of(c);
            if (cell < 0 || seen.contains(cell))
                continue;
            seen.insert(cell);
            KanaHeat &h = heat[cell];
            ++h.asked;
            if (missed.contains(cell))
                ++h.missed;
            h.right_in_a_row = missed.contains(cell) ? 0 : h.right_in_a_row + 1;
        }
    }
    return heat;
}

ProgressSummary summarize(const std::vector<QuizRow> &quizzes,
                          const std::vector<AnswerRow> &answers, const QDateTime &now)
{
    ProgressSummary s;
    // Local midnight of this week's Monday: on a Wednesday dayOfWeek is 3, so two days back.
    const QDate today = now.toLocalTime().date();
    const QDateTime monday(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
    for (const QuizRow &q : quizzes) {
        if (q.score < 0)
            continue;
        s.best_score = std::max(s.best_score, q.score);
        // A quiz dated after `now` is not counted this week.
        if (q.started >= monday && q.started <= now)
            ++s.quizzes_this_week;
    }
    // Each board is counted on its own: あ and ア learned count as two.
    for (const QString &board : {kHiraganaBoard, kKatakanaBoard})
        for (const auto &[cell, h] : kana_heat(answers, board))
            if (h.right_in_a_row >= kRightInARowLearned)
                ++s.kana_learned;
    return s;
}

std::vector<MissedWord> missed_words(const std::vector<AnswerRow> &answers, int limit)
{
    std::vector<MissedWord> words;
    std::vector<QDateTime> latest;
    // Walking newest first makes each word's first miss found its latest, and fills `spelled`
    // latest first.
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        const AnswerRow &a = *it;
        if (a.right)
            continue;
        const WordRef ref{a.set_name, a.column, a.row, a.hiragana, a.katakana};
        auto found = std::find_if(words.begin(), words.end(), [&](const MissedWord &w) {
            // The board is kept out of the WordRef and matched here, so the same word missed on
            // both boards is listed twice.
            return w.word == ref && w.board == a.board;
        });
        if (found == words.end()) {
            words.push_back({ref, a.board, 0, {}});
            latest.push_back(a.at);
            found = words.end() - 1;
        }
        ++found->misses;
        if (!found->spelled.contains(a.spelled))
            found->spelled.append(a.spelled);
    }
    // Answers come oldest first, so the words are now in order of their latest miss.
    std::stable_sort(words.begin(), words.end(),
                     [](const MissedWord &a, const MissedWord &b) { return a.misses > b.misses; });
    if (int(words.size()) > limit)
        words.resize(size_t(limit));
    return words;
}

} // namespace piyo
