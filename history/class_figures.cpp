// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_figures.h"

#include "progress_figures.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace piyo
{

namespace
{
constexpr int kMostMissedShown = 3;

struct KanaTally {
    KanaCount count;
    // What stood in its place ("" for nothing), how often.
    std::vector<std::pair<QString, int>> put_instead;
};

// Counts one answer into the tallies: every kana of the word once, and what took its place.
class KanaCounter
{
public:
    // Each kana of the asked word is counted once per answer, as wrong if any error of this answer
    // starts with it; then each error other than an Extra records what stood in that kana's place,
    // the empty string for a Missing kana.
    void add(const AnswerRow &a)
    {
        // As the kana map reads an answer, so that the two agree kana for kana.
        const std::vector<KanaError> errors = answer_errors(a);
        // m_charged and m_seen are members only to reuse their storage, so both are cleared at the
        // start of every answer.
        m_charged.clear();
        for (const KanaError &e : errors)
            if (!m_charged.contains(e.kana.front()))
                m_charged.push_back(e.kana.front());
        m_seen.clear();
        for (const QChar c : asked_name(a))
            count(c, m_charged.contains(c));
        for (const KanaError &e : errors)
            if (e.kind != KanaErrorKind::Extra)
                confused(e.kana.front(), e.kind == KanaErrorKind::Missing ? QString() : e.spelled);
    }

    // Tallies come out in the order their kana were first met. For each one, the most frequent
    // replacement becomes confused_with, and on a tie the one recorded first wins, since only a
    // strictly greater count replaces it. A kana never replaced keeps confused_with as KanaCount
    // starts it. The tallies are moved out, so this is called once, after every add.
    std::vector<KanaCount> take()
    {
        std::vector<KanaCount> counts;
        counts.reserve(m_tallies.size());
        for (KanaTally &t : m_tallies) {
            int most = 0;
            for (const auto &[kana, times] : t.put_instead)
                if (times > most) {
                    most = times;
                    t.count.confused_with = kana;
                }
            counts.push_back(std::move(t.count));
        }
        return counts;
    }

private:
    // m_index maps a kana to its place in m_tallies, which makes a new tally on first sight and
    // keeps first-seen order for take.
    KanaTally &tally(QChar kana)
    {
        auto it = m_index.find(kana);
        if (it == m_index.end()) {
            it = m_index.insert(kana, m_tallies.size());
            m_tallies.push_back({});
            m_tallies.back().count.kana = QString(kana);
        }
        return m_tallies[*it];
    }
    void count(QChar kana, bool wrong)
    {
        // Spaces are not kana, and a kana repeated in one word still counts as asked only once for
        // that answer.
        if (kana.isSpace() || m_seen.contains(kana))
            return;
        m_seen.push_back(kana);
        KanaCount &c = tally(kana).count;
        ++c.asked;
        ++(wrong ? c.wrong : c.right);
    }
    void confused(QChar kana, const QString &instead)
    {
        auto &instead_list = tally(kana).put_instead;
        auto it = std::find_if(instead_list.begin(), instead_list.end(),
                               [&instead](const auto &p) { return p.first == instead; });
        if (it == instead_list.end())
            instead_list.push_back({instead, 1});
        else
            ++it->second;
    }

    std::vector<KanaTally> m_tallies;
    QHash<QChar, size_t> m_index;
    QList<QChar> m_charged;
    QList<QChar> m_seen;
};

// The sort puts most wrong first, then higher error rate. Being stable, full ties keep first-seen
// order. Only kana with at least one wrong are kept, at most kMostMissedShown. For example, wrong
// counts a=2, b=5, c=0 give b then a.
QStringList most_missed(std::vector<KanaCount> counts)
{
    std::stable_sort(counts.begin(), counts.end(), [](const KanaCount &a, const KanaCount &b) {
        if (a.wrong != b.wrong)
            return a.wrong > b.wrong;
        return a.error_rate() > b.error_rate();
    });
    QStringList kana;
    for (const KanaCount &c : counts)
        if (c.wrong > 0 && kana.size() < kMostMissedShown)
            kana << c.kana;
    return kana;
}

// Everything of a line but the learner's name, from that learner's rows alone.
class LineBuilder
{
public:
    explicit LineBuilder(const QDateTime &from) : m_from(from) {}

    // last_played follows every quiz with a valid start, whatever its score and however old, while
    // the figures below count only scored quizzes inside the period.
    void add(const QuizRow &q)
    {
        if (q.started.isValid() && (!m_line.last_played.isValid() || q.started > m_line.last_played))
            m_line.last_played = q.started;
        if (q.score < 0 || !in_period(q.started, m_from))
            return;
        ++m_line.quizzes;
        m_line.best_score = std::max(m_line.best_score, q.score);
        m_score_sum += q.score;
    }
    void add(const AnswerRow &a)
    {
        // Every answer is kept, in or out of the period, so kana_learned in take is judged over
        // the learner's whole history.
        m_all.push_back(a);
        if (!in_period(a.at, m_from))
            return;
        m_kana.add(a);
        m_line.hints += a.hint ? 1 : 0;
        // A correction adds to corrections only; its time stays out of seconds_per_word.
        if (a.correction) {
            ++m_line.corrections;
        } else {
            m_seconds += a.seconds;
            ++m_words;
        }
    }
    // Averages are set only when something was counted, so a learner with no quizzes or words in
    // the period keeps ClassLine's starting values. m_line is moved out, so take is called once
    // per builder.
    ClassLine take(const QString &learner)
    {
        m_line.learner = learner;
        if (m_line.quizzes > 0)
            m_line.average_score = double(m_score_sum) / m_line.quizzes;
        if (m_words > 0)
            m_line.seconds_per_word = m_seconds / m_words;
        for (const QString &board : {kHiraganaBoard, kKatakanaBoard})
            for (const auto &[cell, h] : kana_heat(m_all, board))
                if (h.right_in_a_row >= kRightInARowLearned)
                    ++m_line.kana_learned;
        m_line.most_missed = most_missed(m_kana.take());
        return std::move(m_line);
    }

private:
    QDateTime m_from;
    ClassLine m_line;
    KanaCounter m_kana;
    std::vector<AnswerRow> m_all;
    qint64 m_score_sum = 0;
    double m_seconds = 0;
    int m_words = 0;
};
} // namespace

QDateTime period_start(Period period, const QDateTime &now)
{
    // The week starts on Monday: dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday
    // (3) steps back 1 - 3 = -2 days. Both starts are midnight on the local date of now.
    const QDate today = now.toLocalTime().date();
    switch (period) {
    case Period::ThisWeek:
        return QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
    case Period::ThisMonth:
        return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    case Period::Everything:
        break;
    }
    // Everything has no start and returns an invalid QDateTime.
    return {};
}

QString period_name(Period period)
{
    switch (period) {
    case Period::ThisWeek:
        return QStringLiteral("こんしゅう");
    case Period::ThisMonth:
        return QStringLiteral("こんげつ");
    case Period::Everything:
        break;
    }
    return QStringLiteral("ぜんぶ");
}

std::vector<QuizRow> quizzes_since(const std::vector<QuizRow> &quizzes, const QDateTime &from)
{
    std::vector<QuizRow> kept;
    for (const QuizRow &q : quizzes)
        if (in_period(q.started, from))
            kept.push_back(q);
    return kept;
}

std::vector<AnswerRow> answers_since(const std::vector<AnswerRow> &answers, const QDateTime &from)
{
    std::vector<AnswerRow> kept;
    for (const AnswerRow &a : answers)
        if (in_period(a.at, from))
            kept.push_back(a);
    return kept;
}

// Quizzes are grouped by local day and kana mode, leaving out quizzes with a negative score or no
// valid start. sums runs in step with days and is divided only after all quizzes are in. A group
// exists only once a quiz joins it, so its quizzes count is never zero.
std::vector<DayScore> daily_scores(const std::vector<QuizRow> &quizzes)
{
    std::vector<DayScore> days;
    std::vector<int> sums;
    for (const QuizRow &q : quizzes) {
        if (q.score < 0 || !q.started.isValid())
            continue;
        const QDate day = q.started.toLocalTime().date();
        auto it = std::find_if(days.begin(), days.end(), [&](const DayScore &d) {
            return d.day == day && d.kana_mode == q.kana_mode;
        });
        if (it == days.end()) {
            days.push_back({day, q.kana_mode, 0, 0});
            sums.push_back(0);
            it = days.end() - 1;
        }
        ++it->quizzes;
        sums[size_t(it - days.begin())] += q.score;
    }
    for (size_t i = 0; i < days.size(); ++i)
        days[i].average = double(sums[i]) / days[i].quizzes;
    // Being stable, the sort keeps two modes on the same day in the order they first appeared.
    std::stable_sort(days.begin(), days.end(),
                     [](const DayScore &a, const DayScore &b) { return a.day < b.day; });
    return days;
}

std::vector<KanaCount> kana_counts(const std::vector<AnswerRow> &answers, const QDateTime &from)
{
    KanaCounter counter;
    for (const AnswerRow &a : answers)
        if (in_period(a.at, from))
            counter.add(a);
    return counter.take();
}

// builders and names are filled in step, so builders[i] takes names[i]. A reference from builder
// is used only for one add, before the next call can grow the vector.
std::vector<ClassLine> class_lines(const std::vector<QuizRow> &quizzes,
                                   const std::vector<AnswerRow> &answers, const QDateTime &from)
{
    std::vector<QString> names;
    std::vector<LineBuilder> builders;
    QHash<QString, size_t> index;
    const auto builder = [&](const QString &learner) -> LineBuilder & {
        auto it = index.find(learner);
        if (it == index.end()) {
            it = index.insert(learner, builders.size());
            names.push_back(learner);
            builders.emplace_back(from);
        }
        return builders[*it];
    };
    // Quizzes and answers each come oldest first; a learner is placed by the earlier of the
    // two, so quizzes go first and a learner with answers only comes after.
    for (const QuizRow &q : quizzes)
        builder(q.learner).add(q);
    for (const AnswerRow &a : answers)
        builder(a.learner).add(a);
    std::vector<ClassLine> lines;
    lines.reserve(builders.size());
    for (size_t i = 0; i < builders.size(); ++i)
        lines.push_back(builders[i].take(names[i]));
    return lines;
}

// Builds the same line as class_lines would for this one learner, reading only that learner's
// rows.
ClassLine learner_line(const QString &learner, const std::vector<QuizRow> &quizzes,
                       const std::vector<AnswerRow> &answers, const QDateTime &from)
{
    LineBuilder line(from);
    for (const QuizRow &q : quizzes)
        if (q.learner == learner)
            line.add(q);
    for (const AnswerRow &a : answers)
        if (a.learner == learner)
            line.add(a);
    return line.take(learner);
}

} // namespace piyo
