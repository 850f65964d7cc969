// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmsinchoku.h"

#include "atomic_save.h"
#include "clock.h"
#include "drawing.h"
#include "fonts.h"
#include "history_access.h"
#include "history_csv.h"
#include "history_store.h"
#include "kana_board.h"
#include "layout.h"
#include "message_box.h"
#include "own_sets.h"
#include "practice_set.h"
#include "program_folder.h"
#include "screens.h"

#include <QChartView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

namespace piyo
{

namespace
{
const QString kTitle = QStringLiteral("学習のようす");
constexpr int kMissedShown = 12;
constexpr int kHeatCell = 30;
constexpr int kClassColumns = 10;
// Drawn for a 1024 × 768 screen; grown-up screens grow with a larger one.
constexpr QSize kDesignSize(980, 700);
// In the order of Period.
const QString kPeriodNames[] = {QStringLiteral("こんしゅう"), QStringLiteral("こんげつ"),
                                QStringLiteral("ぜんぶ")};
const QString kPeriodWords[] = {QStringLiteral("こんしゅうは"), QStringLiteral("こんげつは"),
                                QStringLiteral("いままでに")};
// The records kept when nobody is chosen on the learner screen: one file shared by all.
const QString kUnnamedTip = QStringLiteral(
    "「つかうひと」で名前をえらばずに遊んだときの記録です（みんなで使う記録）。");
constexpr int kLearnerRole = Qt::UserRole + 1;
constexpr int kSortRole = Qt::UserRole + 2;

QString unnamed_label()
{
    return QStringLiteral("名前なし（えらばずに遊んだとき）");
}

// A cell that sorts by its value, not by its text: 9 before 10, and dates by time.
class SortedItem : public QTableWidgetItem
{
public:
    SortedItem(const QString &text, const QVariant &key) : QTableWidgetItem(text)
    {
        setData(kSortRole, key);
    }
    bool operator<(const QTableWidgetItem &other) const override
    {
        return QVariant::compare(data(kSortRole), other.data(kSortRole)) ==
               QPartialOrdering::Less;
    }
};

// A day of this year by its month and day and the time; an older one with its year.
QString played_text(const QDateTime &at, const QDateTime &now)
{
    const QDateTime local = at.toLocalTime();
    return local.date().year() == now.toLocalTime().date().year()
               ? local.toString(QStringLiteral("M/d H:mm"))
               : local.toString(QStringLiteral("yyyy/M/d"));
}

QTableWidgetItem *sorted_item(const QString &text, const QVariant &key)
{
    return new SortedItem(text, key);
}

QString full_width(int n)
{
    QString s = QString::number(n);
    for (QChar &c : s)
        if (c.isDigit())
            c = QChar(c.unicode() - u'0' + 0xFF10);
    return s;
}

// Never practised: grey. Practised without a miss: pale green. Then the more of its
// answers went wrong, the redder.
QColor heat_colour(const KanaHeat &h)
{
    if (h.asked == 0 && h.missed == 0)
        return QColor(0xD0, 0xD0, 0xD0);
    if (h.missed == 0)
        return QColor(0xD8, 0xF5, 0xD0);
    const double share = std::min(1.0, double(h.missed) / std::max(1, h.asked));
    const int fade = int(200 * (1.0 - share));
    return QColor(255, 55 + fade, 55 + fade);
}

} // namespace

frmsinchoku::frmsinchoku(const QString &learner, QWidget *parent)
    : QDialog(parent), m_scale(grown_up_scale(screen_size()))
{
    setObjectName(QStringLiteral("frmsinchoku"));
    setWindowTitle(QStringLiteral("ぴよもじ　２　") + kTitle);
    setFont(font_of(kPGothic, 10));
    build_controls();
    resize(grown_up_size(kDesignSize, screen_size()));
    show_learner(learner);
}

frmsinchoku::~frmsinchoku() = default;

QFont frmsinchoku::font_of(const QString &face, double points, bool bold) const
{
    return japanese_font(face, points * m_scale, bold);
}

void frmsinchoku::build_controls()
{
    auto *outer = new QVBoxLayout(this);
    tabsinchoku = new QTabWidget(this);
    tabsinchoku->setObjectName(QStringLiteral("tabsinchoku"));
    tabsinchoku->setFont(font_of(kPGothic, 11, true));
    outer->addWidget(tabsinchoku, 1);

    auto *one = new QWidget(tabsinchoku);
    one->setFont(font_of(kPGothic, 10));
    auto *page = new QVBoxLayout(one);
    lbldare = new QLabel(one);
    lbldare->setObjectName(QStringLiteral("lbldare"));
    lbldare->setFont(font_of(kPGothic, 12, true));
    lblyousu = new QLabel(one);
    lblyousu->setObjectName(QStringLiteral("lblyousu"));
    lblyousu->setFont(font_of(kPGothic, 16, true));
    lblyousu->setStyleSheet(QStringLiteral("color: #1060C0;"));
    page->addWidget(lbldare);
    page->addWidget(lblyousu);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    chtten = new QChartView(one);
    chtten->setObjectName(QStringLiteral("chtten"));
    chtten->setRenderHint(QPainter::Antialiasing);
    chtten->setMinimumSize(int(420 * m_scale), int(200 * m_scale));
    left->addWidget(chtten, 1);
    auto *boardTitle = new QLabel(QStringLiteral("まちがえやすい字（赤いほど よくまちがえます）"), one);
    boardTitle->setFont(font_of(kPGothic, 11, true));
    // One board at a time, as the quiz shows them: a slip on the katakana board is no slip
    // of the hiragana one.
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(boardTitle);
    titleRow->addStretch(1);
    auto *boards = new QButtonGroup(this);
    for (auto [button, name, caption] :
         {std::tuple{&ophiragana, "ophiragana", kHiraganaBoard},
          std::tuple{&opkatakana, "opkatakana", kKatakanaBoard}}) {
        *button = new QPushButton(caption, one);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setCheckable(true);
        (*button)->setAutoDefault(false);
        (*button)->setFont(font_of(kPGothic, 11, true));
        // The board shown stands out as a pressed option button does.
        (*button)->setStyleSheet(QStringLiteral(
            "QPushButton { padding: 3px 12px; } "
            "QPushButton:checked { background: #3060C0; color: white; border: 1px solid #204080; }"));
        boards->addButton(*button);
        titleRow->addWidget(*button);
    }
    ophiragana->setChecked(true);
    connect(boards, &QButtonGroup::buttonClicked, this, [this] { fill_heat_map(); });
    left->addLayout(titleRow);
    picboard = new QWidget(one);
    picboard->setObjectName(QStringLiteral("picboard"));
    auto *grid = new QGridLayout(picboard);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    const int cellSide = int(std::lround(kHeatCell * m_scale));
    for (int i = 0; i < KanaBoard::kCells; ++i) {
        auto *cell = new QLabel(picboard);
        cell->setObjectName(QStringLiteral("lblheat(%1)").arg(i));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedSize(cellSide, cellSide);
        cell->setFont(font_of(kGothic, 12));
        grid->addWidget(cell, i / KanaBoard::kColumns, i % KanaBoard::kColumns);
    }
    left->addWidget(picboard, 0, Qt::AlignLeft);
    auto *legend = new QLabel(
        QStringLiteral("灰色：まだ出てきていない字　緑：まちがいなし　赤：まちがえた字"), one);
    legend->setFont(font_of(kPGothic, 10));
    left->addWidget(legend);
    lbljikan = new QLabel(one);
    lbljikan->setObjectName(QStringLiteral("lbljikan"));
    lbljikan->setFont(font_of(kPGothic, 10, true));
    left->addWidget(lbljikan);
    middle->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    auto *missedTitle = new QLabel(QStringLiteral("よくまちがえることば"), one);
    missedTitle->setFont(font_of(kPGothic, 11, true));
    right->addWidget(missedTitle);
    grdnigate = new QTableWidget(0, 3, one);
    grdnigate->setObjectName(QStringLiteral("grdnigate"));
    grdnigate->setHorizontalHeaderLabels(
        {QStringLiteral("ことば"), QStringLiteral("まちがい"), QStringLiteral("書いたこたえ")});
    grdnigate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int icon = int(std::lround(44 * m_scale));
    grdnigate->setIconSize(QSize(icon, icon));
    grdnigate->verticalHeader()->hide();
    grdnigate->verticalHeader()->setDefaultSectionSize(icon + 4);
    grdnigate->horizontalHeader()->setStretchLastSection(true);
    grdnigate->setFont(font_of(kGothic, 11));
    grdnigate->setMinimumWidth(int(300 * m_scale));
    right->addWidget(grdnigate, 3);
    auto *kanaTitle = new QLabel(QStringLiteral("字ごとの答え（見出しをクリックすると並べかえます）"), one);
    kanaTitle->setFont(font_of(kPGothic, 11, true));
    right->addWidget(kanaTitle);
    grdkana = new QTableWidget(0, 6, one);
    grdkana->setObjectName(QStringLiteral("grdkana"));
    grdkana->setHorizontalHeaderLabels({QStringLiteral("字"), QStringLiteral("出た"),
                                        QStringLiteral("○"), QStringLiteral("×"),
                                        QStringLiteral("×の割合"),
                                        QStringLiteral("かわりに書いた字")});
    grdkana->horizontalHeaderItem(1)->setToolTip(QStringLiteral("この字がある ことばが出た回数"));
    grdkana->horizontalHeaderItem(2)->setToolTip(QStringLiteral("この字を正しく書いた回数"));
    grdkana->horizontalHeaderItem(3)->setToolTip(QStringLiteral("この字をまちがえた回数"));
    grdkana->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdkana->verticalHeader()->hide();
    grdkana->horizontalHeader()->setStretchLastSection(true);
    grdkana->setFont(font_of(kGothic, 11));
    right->addWidget(grdkana, 2);
    middle->addLayout(right, 2);
    page->addLayout(middle, 1);
    tabsinchoku->addTab(one, QStringLiteral("ひとりずつ"));

    auto *all = new QWidget(tabsinchoku);
    all->setFont(font_of(kPGothic, 10));
    auto *allPage = new QVBoxLayout(all);
    auto *allTitle = new QLabel(
        QStringLiteral("クラスぜんたい：名前をクリックすると、その人の学習のようすを見られます。"
                       "見出しをクリックすると並べかえます。"),
        all);
    allTitle->setFont(font_of(kPGothic, 11, true));
    allTitle->setWordWrap(true);
    allPage->addWidget(allTitle);
    grdclass = new QTableWidget(0, kClassColumns, all);
    grdclass->setObjectName(QStringLiteral("grdclass"));
    grdclass->setHorizontalHeaderLabels(
        {QStringLiteral("なまえ"), QStringLiteral("さいごに遊んだ日"), QStringLiteral("クイズ"),
         QStringLiteral("いちばん よい点"), QStringLiteral("平均点"), QStringLiteral("おぼえた字"),
         QStringLiteral("よくまちがえる字"), QStringLiteral("１問の時間"), QStringLiteral("ヒント"),
         QStringLiteral("なおし")});
    grdclass->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdclass->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdclass->verticalHeader()->hide();
    grdclass->horizontalHeader()->setStretchLastSection(true);
    grdclass->setFont(font_of(kGothic, 11));
    grdclass->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    grdclass->setSortingEnabled(true);
    allPage->addWidget(grdclass, 1);
    tabsinchoku->addTab(all, QStringLiteral("クラスぜんたい"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("だれの記録："), this));
    cbodare = new QComboBox(this);
    cbodare->setObjectName(QStringLiteral("cbodare"));
    cbodare->setMinimumWidth(int(160 * m_scale));
    bottom->addWidget(cbodare);
    bottom->addSpacing(int(16 * m_scale));
    bottom->addWidget(new QLabel(QStringLiteral("きかん："), this));
    cbokikan = new QComboBox(this);
    cbokikan->setObjectName(QStringLiteral("cbokikan"));
    for (const QString &text : kPeriodNames)
        cbokikan->addItem(text);
    bottom->addWidget(cbokikan);
    bottom->addStretch(1);
    auto *cmdcsv = new QPushButton(QStringLiteral("CSVファイルに書き出す…"), this);
    cmdcsv->setObjectName(QStringLiteral("cmdcsv"));
    cmdcsv->setToolTip(QStringLiteral("全員のクイズと答えを、表計算ソフトで開けるファイルにします。"));
    auto *cmdtojiru = new QPushButton(QStringLiteral("とじる"), this);
    cmdtojiru->setObjectName(QStringLiteral("cmdtojiru"));
    bottom->addWidget(cmdcsv);
    bottom->addWidget(cmdtojiru);
    outer->addLayout(bottom);

    connect(cmdtojiru, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdcsv, &QPushButton::clicked, this, &frmsinchoku::ask_where_to_export);
    connect(cbodare, &QComboBox::activated, this, [this](int index) {
        tabsinchoku->setCurrentIndex(0);
        show_learner(cbodare->itemData(index).toString());
    });
    connect(cbokikan, &QComboBox::activated, this,
            [this](int index) { show_period(Period(index)); });
    connect(tabsinchoku, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            show_class();
    });
    connect(grdclass, &QTableWidget::cellClicked, this, [this](int row, int) {
        const QTableWidgetItem *name = grdclass->item(row, 0);
        if (!name)
            return;
        tabsinchoku->setCurrentIndex(0);
        show_learner(name->data(kLearnerRole).toString());
    });
}

void frmsinchoku::show_learner(const QString &learner)
{
    m_learner = learner;
    refresh();
}

void frmsinchoku::show_period(Period period)
{
    m_period = period;
    cbokikan->setCurrentIndex(int(period));
    refresh();
    if (tabsinchoku->currentIndex() == 1)
        show_class();
}

void frmsinchoku::refresh()
{
    const QString &learner = m_learner;
    HistoryStore *store = history_store();
    const std::vector<QuizRow> quizzes =
        store ? store->quizzes(learner) : std::vector<QuizRow>{};
    const std::vector<AnswerRow> answers =
        store ? store->answers(learner) : std::vector<AnswerRow>{};
    const QDateTime from = period_start(m_period, clock_now());

    // The games played without a name, then every learner the history knows.
    cbodare->clear();
    cbodare->addItem(unnamed_label(), QString());
    cbodare->setItemData(0, kUnnamedTip, Qt::ToolTipRole);
    if (store) {
        QStringList names;
        for (const QuizRow &q : store->quizzes())
            if (!q.learner.isEmpty() && !names.contains(q.learner))
                names << q.learner;
        if (!learner.isEmpty() && !names.contains(learner))
            names << learner;
        for (const QString &n : names)
            cbodare->addItem(n, n);
    }
    cbodare->setCurrentIndex(std::max(0, cbodare->findData(learner)));

    lbldare->setText(learner.isEmpty() ? QStringLiteral("名前をえらばずに遊んだときの学習のようす")
                                       : QStringLiteral("%1 さんの学習のようす").arg(learner));
    lbldare->setToolTip(learner.isEmpty() ? kUnnamedTip : QString());
    const ClassLine line = learner_line(learner, quizzes, answers, from);
    lblyousu->setText(
        QStringLiteral("%1 %2かい あそんだよ　いちばん よい てんは %3　おぼえた じは %4こ")
            .arg(kPeriodWords[int(m_period)], full_width(line.quizzes),
                 line.best_score < 0 ? QStringLiteral("まだ ないよ")
                                     : full_width(line.best_score) + QStringLiteral("てん"),
                 full_width(line.kana_learned)));
    if (!store)
        lblyousu->setText(QStringLiteral("答えのきろくを開けません。"));
    lbljikan->setText(QStringLiteral("ことば１つに かけた時間（平均）%1秒　ヒントを見た回数 %2回　"
                                     "なおした回数 %3回")
                          .arg(QString::number(line.seconds_per_word, 'f', 1))
                          .arg(line.hints)
                          .arg(line.corrections));

    std::vector<QuizRow> shownQuizzes;
    for (const QuizRow &q : quizzes)
        if (in_period(q.started, from))
            shownQuizzes.push_back(q);
    std::vector<AnswerRow> shownAnswers;
    for (const AnswerRow &a : answers)
        if (in_period(a.at, from))
            shownAnswers.push_back(a);
    fill_chart(shownQuizzes);
    m_heat[0] = kana_heat(shownAnswers, kHiraganaBoard);
    m_heat[1] = kana_heat(shownAnswers, kKatakanaBoard);
    fill_heat_map();
    fill_missed(missed_words(shownAnswers, kMissedShown));
    fill_kana_table(kana_counts(shownAnswers, QDateTime()));
}

void frmsinchoku::show_class()
{
    HistoryStore *store = history_store();
    if (!store) {
        fill_class({});
        return;
    }
    fill_class(class_lines(store->quizzes(), store->class_answers(),
                           period_start(m_period, clock_now())));
}

void frmsinchoku::fill_kana_table(const std::vector<KanaCount> &counts)
{
    grdkana->setSortingEnabled(false);
    grdkana->setRowCount(int(counts.size()));
    for (int r = 0; r < int(counts.size()); ++r) {
        const KanaCount &c = counts[size_t(r)];
        grdkana->setItem(r, 0, sorted_item(c.kana, c.kana));
        grdkana->setItem(r, 1, sorted_item(QString::number(c.asked), c.asked));
        grdkana->setItem(r, 2, sorted_item(QString::number(c.right), c.right));
        grdkana->setItem(r, 3, sorted_item(QString::number(c.wrong), c.wrong));
        grdkana->setItem(r, 4, sorted_item(QStringLiteral("%1％").arg(std::lround(c.error_rate() * 100)),
                                           c.error_rate() * 1e6 + c.wrong));
        grdkana->setItem(r, 5, sorted_item(c.confused_with.isEmpty() ? QStringLiteral("－")
                                                                     : c.confused_with,
                                           c.confused_with));
        for (int col = 0; col < 5; ++col)
            grdkana->item(r, col)->setTextAlignment(col == 0 ? Qt::AlignCenter
                                                             : Qt::AlignRight | Qt::AlignVCenter);
        grdkana->item(r, 5)->setTextAlignment(Qt::AlignCenter);
    }
    grdkana->setSortingEnabled(true);
    grdkana->sortItems(4, Qt::DescendingOrder);
    grdkana->resizeColumnsToContents();
}

void frmsinchoku::fill_class(const std::vector<ClassLine> &lines)
{
    const Qt::SortOrder order = grdclass->horizontalHeader()->sortIndicatorOrder();
    const int sortedBy = grdclass->horizontalHeader()->sortIndicatorSection();
    grdclass->setSortingEnabled(false);
    grdclass->setRowCount(int(lines.size()));
    const auto number = [](int n) { return QString::number(n); };
    for (int r = 0; r < int(lines.size()); ++r) {
        const ClassLine &l = lines[size_t(r)];
        // Short here, with the longer words in its tool tip, so that every column fits.
        const QString name = l.learner.isEmpty() ? QStringLiteral("名前なし") : l.learner;
        QTableWidgetItem *cells[kClassColumns] = {
            sorted_item(name, name),
            sorted_item(l.last_played.isValid() ? played_text(l.last_played, clock_now())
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
        cells[0]->setData(kLearnerRole, l.learner);
        if (l.learner.isEmpty())
            cells[0]->setToolTip(kUnnamedTip);
        for (int c = 0; c < kClassColumns; ++c) {
            if (c >= 2)
                cells[c]->setTextAlignment(c == 6 ? Qt::AlignCenter
                                                  : Qt::AlignRight | Qt::AlignVCenter);
            grdclass->setItem(r, c, cells[c]);
        }
    }
    grdclass->setSortingEnabled(true);
    grdclass->sortItems(sortedBy, order);
    grdclass->resizeColumnsToContents();
}

void frmsinchoku::fill_chart(const std::vector<QuizRow> &quizzes)
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("クイズの点数"));
    chart->setTitleFont(font_of(kPGothic, 11, true));
    chart->legend()->setFont(font_of(kPGothic, 10));
    auto *axisX = new QDateTimeAxis;
    axisX->setFormat(QStringLiteral("M/d"));
    axisX->setTitleText(QStringLiteral("日にち"));
    auto *axisY = new QValueAxis;
    axisY->setRange(0, 100);
    axisY->setTickCount(6);
    axisY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    const std::pair<QString, QColor> modes[] = {
        {QStringLiteral("ひらがな"), QColor(0xE0, 0x40, 0x60)},
        {QStringLiteral("カタカナ"), QColor(0x20, 0x70, 0xD0)},
        {QStringLiteral("ひらがなとカタカナ"), QColor(0x30, 0xA0, 0x40)},
    };
    // One point a day and script, at noon on the day's tick: the day's average score, with
    // the number of quizzes beside it when there were several.
    const QTime noon(12, 0);
    const std::vector<DayScore> days = daily_scores(quizzes);
    std::vector<std::pair<QLineSeries *, QPointF>> counted;
    std::vector<QGraphicsSimpleTextItem *> countLabels;
    for (const auto &[mode, colour] : modes) {
        auto *series = new QLineSeries;
        series->setName(mode);
        series->setColor(colour);
        series->setPointsVisible(true);
        series->setMarkerSize(9 * m_scale);
        QPen pen = series->pen();
        pen.setWidthF(2 * m_scale);
        series->setPen(pen);
        for (const DayScore &d : days) {
            if (d.kana_mode != mode)
                continue;
            const QPointF point(double(QDateTime(d.day, noon).toMSecsSinceEpoch()), d.average);
            series->append(point);
            if (d.quizzes > 1) {
                auto *label = new QGraphicsSimpleTextItem(
                    QStringLiteral("%1かい").arg(full_width(d.quizzes)), chart);
                label->setFont(font_of(kPGothic, 9, true));
                label->setBrush(colour.darker(130));
                counted.push_back({series, point});
                countLabels.push_back(label);
            }
        }
        if (series->count() == 0) {
            delete series;
            continue;
        }
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    // The labels follow their points whenever the plot is laid out anew.
    connect(chart, &QChart::plotAreaChanged, chart, [chart, counted, countLabels] {
        for (size_t i = 0; i < counted.size(); ++i) {
            const QPointF at = chart->mapToPosition(counted[i].second, counted[i].first);
            const QRectF box = countLabels[i]->boundingRect();
            countLabels[i]->setPos(at.x() - box.width() / 2, at.y() - box.height() - 6);
        }
    });
    QDateTime first, last;
    if (!days.empty()) {
        first = QDateTime(days.front().day, noon);
        last = QDateTime(days.back().day, noon);
    }
    if (!first.isValid())
        first = last = clock_now().toLocalTime();
    // A day on either side, so that a single quiz does not sit on the frame. Ticks fall a
    // whole number of days apart, at noon, so that no date is written twice and a change of
    // clocks for summer time cannot tip a label into the day before.
    const QDate from = first.date().addDays(-1);
    qint64 span = from.daysTo(last.date().addDays(1));
    const qint64 step = (span + 5) / 6;
    span = (span + step - 1) / step * step;
    axisX->setRange(QDateTime(from, noon), QDateTime(from.addDays(span), noon));
    axisX->setTickCount(int(span / step) + 1);
    QChart *old = chtten->chart();
    chtten->setChart(chart);
    delete old;
}

void frmsinchoku::fill_heat_map()
{
    const bool katakana = opkatakana->isChecked();
    const std::map<int, KanaHeat> &heat = m_heat[katakana ? 1 : 0];
    for (int i = 0; i < KanaBoard::kCells; ++i) {
        auto *cell = picboard->findChild<QLabel *>(QStringLiteral("lblheat(%1)").arg(i));
        const QString kana =
            KanaBoard::caption(katakana ? KanaScript::Katakana : KanaScript::Hiragana, i);
        cell->setText(kana);
        if (kana.isEmpty()) {
            cell->setStyleSheet(QString());
            cell->setToolTip(QString());
            continue;
        }
        const auto it = heat.find(i);
        const KanaHeat h = it == heat.end() ? KanaHeat{} : it->second;
        cell->setStyleSheet(QStringLiteral("background: %1; color: %2; border: 1px solid #A0A0A0;")
                                .arg(heat_colour(h).name(),
                                     h.asked == 0 ? QStringLiteral("#808080")
                                                  : QStringLiteral("#000000")));
        cell->setToolTip(h.asked == 0 && h.missed == 0
                             ? QStringLiteral("「%1」はまだ出てきていません").arg(kana)
                             : QStringLiteral("「%1」%2回出て %3回まちがえました")
                                   .arg(kana, QString::number(h.asked),
                                        QString::number(h.missed)));
    }
}

QImage frmsinchoku::picture_of(const WordRef &word)
{
    auto it = m_sets.find(word.set_name);
    if (it == m_sets.end()) {
        std::optional<PictureSet> set;
        if (const std::optional<SetPlace> place = find_set(program_folder(), word.set_name))
            set = load_picture_set(place->folder, place->files).set;
        it = m_sets.emplace(word.set_name, std::move(set)).first;
    }
    if (!it->second || !cell_holds(*it->second, word))
        return {};
    return it->second->sheet.copy(word.column * kCellSize, word.row * kCellSize, kCellSize,
                                  kCellSize);
}

void frmsinchoku::fill_missed(const std::vector<MissedWord> &words)
{
    grdnigate->setRowCount(int(words.size()));
    for (int r = 0; r < int(words.size()); ++r) {
        const MissedWord &w = words[size_t(r)];
        auto *name = new QTableWidgetItem(w.shown_name());
        const QImage picture = picture_of(w.word);
        if (!picture.isNull())
            name->setIcon(QIcon(QPixmap::fromImage(picture)));
        grdnigate->setItem(r, 0, name);
        grdnigate->setItem(r, 1, new QTableWidgetItem(QStringLiteral("%1回").arg(w.misses)));
        QStringList spelled;
        for (const QString &s : w.spelled)
            spelled << (s.isEmpty() ? QStringLiteral("（なにも書かない）") : s);
        grdnigate->setItem(r, 2, new QTableWidgetItem(spelled.join(QStringLiteral("、"))));
    }
    grdnigate->resizeColumnToContents(0);
    grdnigate->resizeColumnToContents(1);
}

QString frmsinchoku::answers_path(const QString &quizzesPath)
{
    const QFileInfo info(quizzesPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-こたえ.csv"));
}

bool frmsinchoku::export_csv(const QString &quizzesPath)
{
    HistoryStore *store = history_store();
    if (!store) {
        show_message(this, kTitle, {QStringLiteral("答えのきろくを開けないため、書き出せません。")});
        return false;
    }
    const QString answersPath = answers_path(quizzesPath);
    const std::vector<QuizRow> quizzes = store->quizzes();
    const bool quizzesRead = !store->last_read_failed();
    const std::vector<AnswerRow> answers = store->answers();
    if (!quizzesRead || store->last_read_failed()) {
        // A file with only its header would look like a history with nothing in it.
        show_message(this, kTitle,
                     {QStringLiteral("答えのきろくを読みきれなかったため、書き出せませんでした。"),
                      QStringLiteral("少し待ってから、もう一度ためしてください。")});
        return false;
    }
    if (!save_file_atomically(quizzesPath, quizzes_csv(quizzes)) ||
        !save_file_atomically(answersPath, answers_csv(answers))) {
        show_message(this, kTitle,
                     {QStringLiteral("ファイルを保存できませんでした。"),
                      QStringLiteral("保存する場所を変えて、もう一度ためしてください。")});
        return false;
    }
    show_message(this, kTitle,
                 {QStringLiteral("次の２つのファイルに書き出しました。"),
                  QDir::toNativeSeparators(quizzesPath), QDir::toNativeSeparators(answersPath)});
    return true;
}

void frmsinchoku::ask_where_to_export()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("CSVファイルの保存"),
        QDir(QDir::homePath()).filePath(QStringLiteral("ぴよもじ-クイズ.csv")),
        QStringLiteral("CSVファイル (*.csv)"));
    if (!path.isEmpty())
        export_csv(path);
}

void register_progress_screen()
{
    set_progress_opener([](QWidget *parent, const QString &learner) {
        frmsinchoku progress(learner, parent);
        progress.exec();
    });
}

} // namespace piyo
