// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_tables.h"

#include <QHeaderView>

namespace piyo
{

namespace
{
constexpr int kClassColumns = 10;
// This role holds the learner's raw name, kept beside the cell text, which can differ.
constexpr int kLearnerRole = Qt::UserRole + 1;
// This role holds the value SortedItem compares, separate from the displayed text.
constexpr int kSortRole = Qt::UserRole + 2;

// A cell that sorts by its value, not by its text: 9 before 10, and dates by time.
class SortedItem : public QTableWidgetItem
{
public:
    SortedItem(const QString &text, const QVariant &key) : QTableWidgetItem(text)
    {
        setData(kSortRole, key);
    }
    // Keys that cannot be compared, or are of unlike types, give an unordered result, not Less, so
    // neither such cell counts as less than the other.
    bool operator<(const QTableWidgetItem &other) const override
    {
        return QVariant::compare(data(kSortRole), other.data(kSortRole)) ==
               QPartialOrdering::Less;
    }
};

// A day of this year by its month and day and the time; an older one with its year.
QString played_text(const QDateTime &at, const QDateTime &now)
{
    // Both times go to local time before their years are compared, so a quiz near New Year is
    // dated by the local calendar.
    const QDateTime local = at.toLocalTime();
    return local.date().year() == now.toLocalTime().date().year()
               ? local.toString(QStringLiteral("M/d H:mm"))
               : local.toString(QStringLiteral("yyyy/M/d"));
}

QTableWidgetItem *sorted_item(const QString &text, const QVariant &key)
{
    return new SortedItem(text, key);
}

} // namespace

QString nothing_written_text()
{
    return QStringLiteral("（かかなかった）");
}

QString unnamed_learner_tip()
{
    return QStringLiteral(
        "「つかうひと」で名前をえらばずに遊んだときの記録です（みんなで使う記録）。");
}

// The six columns here must match the six cells each row of show_counts sets.
KanaTable::KanaTable(QWidget *parent) : QTableWidget(0, 6, parent)
{
    setObjectName(QStringLiteral("grdkana"));
    setHorizontalHeaderLabels({QStringLiteral("字"), QStringLiteral("出た"), QStringLiteral("○"),
                               QStringLiteral("×"), QStringLiteral("×の割合"),
                               QStringLiteral("かわりに書いた字")});
    horizontalHeaderItem(1)->setToolTip(QStringLiteral("この字がある ことばが出た回数"));
    horizontalHeaderItem(2)->setToolTip(QStringLiteral("この字を正しく書いた回数"));
    horizontalHeaderItem(3)->setToolTip(QStringLiteral("この字をまちがえた回数"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void KanaTable::show_counts(const std::vector<KanaCount> &counts)
{
    // Sorting is switched off while the rows are filled; with it on, each setItem could move its
    // row, and the later cells of that line would land in another row.
    setSortingEnabled(false);
    setRowCount(int(counts.size()));
    for (int r = 0; r < int(counts.size()); ++r) {
        const KanaCount &c = counts[size_t(r)];
        setItem(r, 0, sorted_item(c.kana, c.kana));
        setItem(r, 1, sorted_item(QString::number(c.asked), c.asked));
        setItem(r, 2, sorted_item(QString::number(c.right), c.right));
        setItem(r, 3, sorted_item(QString::number(c.wrong), c.wrong));
        // The sort key puts the rate first and the count of wrong answers second. For example, 50%
        // with 4 wrong gives 500004 and 50% with 1 wrong gives 500001, so with the same rate the
        // kana missed more often comes first in descending order.
        setItem(r, 4, sorted_item(QStringLiteral("%1％").arg(std::lround(c.error_rate() * 100)),
                                           c.error_rate() * 1e6 + c.wrong));
        // Nothing for a kana never wrong in its place; in words, not a dash that reads as
        // the katakana ー, for one most often left out.
        const QString instead = !c.confused_with ? QString()
                                : c.confused_with->isEmpty() ? nothing_written_text()
                                                             : *c.confused_with;
        // This column sorts by the text shown, so kana never wrong (empty text) come first when
        // sorted ascending.
        setItem(r, 5, sorted_item(instead, instead));
        for (int col = 0; col < 5; ++col)
            item(r, col)->setTextAlignment(col == 0 ? Qt::AlignCenter
                                                             : Qt::AlignRight | Qt::AlignVCenter);
        item(r, 5)->setTextAlignment(Qt::AlignCenter);
    }
    setSortingEnabled(true);
    // Each fill goes back to the most missed first, whatever column was clicked before.
    sortItems(4, Qt::DescendingOrder);
    resizeColumnsToContents();
}

// Sorting starts on the name column, ascending, so the first fill is in order of names until the
// parent clicks another header.
ClassTable::ClassTable(QWidget *parent) : QTableWidget(0, kClassColumns, parent)
{
    setObjectName(QStringLiteral("grdclass"));
    setHorizontalHeaderLabels(
        {QStringLiteral("なまえ"), QStringLiteral("さいごに遊んだ日"), QStringLiteral("クイズ"),
         QStringLiteral("いちばん よい点"), QStringLiteral("平均点"),
         QStringLiteral("おぼえた字（いままで）"),
         QStringLiteral("よくまちがえる字"), QStringLiteral("１問の時間"), QStringLiteral("ヒント"),
         QStringLiteral("なおし")});
    horizontalHeaderItem(5)->setToolTip(
        QStringLiteral("えらんだきかんに かかわらず、いままでの答えで ３回つづけて正しく書けた字の数"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    setSortingEnabled(true);
}

void ClassTable::show_lines(const std::vector<ClassLine> &lines, const QDateTime &now)
{
    // The order the parent chose is read before sorting is switched off, so that it can be put
    // back after the refill.
    const Qt::SortOrder order = horizontalHeader()->sortIndicatorOrder();
    const int sortedBy = horizontalHeader()->sortIndicatorSection();
    setSortingEnabled(false);
    setRowCount(int(lines.size()));
    const auto number = [](int n) { return QString::number(n); };
    for (int r = 0; r < int(lines.size()); ++r) {
        const ClassLine &l = lines[size_t(r)];
        // Short here, with the longer words in its tool tip, so that every column fits.
        const QString name = l.learner.isEmpty() ? QStringLiteral("名前なし") : l.learner;
        // The keys of missing values sort before real ones in ascending order: a learner who never
        // played gets 0, before any real time. A best or average score below zero is shown as a
        // dash but keeps its value as the key.
        QTableWidgetItem *cells[kClassColumns] = {
            sorted_item(name, name),
            sorted_item(l.last_played.isValid() ? played_text(l.last_played, now)
                                                : QStringLiteral("－"),
                        l.last_played.isValid() ? l.last_played.toMSecsSinceEpoch() : 0),
            sorted_item(number(l.quizzes), l.quizzes),
            sorted_item(l.best_score < 0 ? QStringLiteral("－") : number(l.best_score), l.best_score),
            sorted_item(l.average_score < 0 ? QStringLiteral("－")
                                            : QString::number(l.average_score, 'f', 1),
                        l.average_score),
            sorted_item(number(l.kana_learned), l.kana_learned),
            sorted_item(l.most_missed.join(QStringLiteral("・")), l.most_missed.join(QString())),
            sorted_item(l.seconds_per_word > 0
                            ? QStringLiteral("%1秒").arg(QString::number(l.seconds_per_word, 'f', 1))
                            : QStringLiteral("－"),
                        l.seconds_per_word),
            sorted_item(number(l.hints), l.hints),
            sorted_item(number(l.corrections), l.corrections),
        };
        // The name shown may read 名前なし, so the learner's own name, "" when unnamed, is kept apart
        // under kLearnerRole for learner_of_line.
        cells[0]->setData(kLearnerRole, l.learner);
        if (l.learner.isEmpty())
            cells[0]->setToolTip(unnamed_learner_tip());
        for (int c = 0; c < kClassColumns; ++c) {
            // The name and date columns keep the default alignment; the column of most missed kana
            // is centred and the counts are right-aligned.
            if (c >= 2)
                cells[c]->setTextAlignment(c == 6 ? Qt::AlignCenter
                                                  : Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, cells[c]);
        }
    }
    setSortingEnabled(true);
    sortItems(sortedBy, order);
    resizeColumnsToContents();
}

std::optional<QString> ClassTable::learner_of_line(int row) const
{
    // item() returns null for a row out of range, or before any line was filled, which gives
    // nullopt here.
    const QTableWidgetItem *name = item(row, 0);
    if (!name)
        return std::nullopt;
    return name->data(kLearnerRole).toString();
}

} // namespace piyo
