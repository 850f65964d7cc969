// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmsinchoku.h"

#include "atomic_save.h"
#include "fonts.h"
#include "history_access.h"
#include "history_csv.h"
#include "history_store.h"
#include "kana_board.h"
#include "message_box.h"
#include "own_sets.h"
#include "practice_set.h"
#include "program_folder.h"

#include <QChartView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <tuple>

namespace piyo
{

namespace
{
const QString kTitle = QStringLiteral("学習のようす");
constexpr int kMissedShown = 12;
constexpr int kHeatCell = 30;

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

frmsinchoku::frmsinchoku(const QString &learner, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsinchoku"));
    setWindowTitle(QStringLiteral("ぴよもじ　２　") + kTitle);
    build_controls();
    show_learner(learner);
}

frmsinchoku::~frmsinchoku() = default;

void frmsinchoku::build_controls()
{
    auto *outer = new QVBoxLayout(this);
    lbldare = new QLabel(this);
    lbldare->setObjectName(QStringLiteral("lbldare"));
    lbldare->setFont(japanese_font(kPGothic, 12, true));
    lblyousu = new QLabel(this);
    lblyousu->setObjectName(QStringLiteral("lblyousu"));
    lblyousu->setFont(japanese_font(kPGothic, 16, true));
    lblyousu->setStyleSheet(QStringLiteral("color: #1060C0;"));
    outer->addWidget(lbldare);
    outer->addWidget(lblyousu);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    chtten = new QChartView(this);
    chtten->setObjectName(QStringLiteral("chtten"));
    chtten->setRenderHint(QPainter::Antialiasing);
    chtten->setMinimumSize(520, 260);
    left->addWidget(chtten, 1);
    auto *boardTitle = new QLabel(QStringLiteral("まちがえやすい字（赤いほど よくまちがえます）"), this);
    boardTitle->setFont(japanese_font(kPGothic, 11, true));
    // One board at a time, as the quiz shows them: a slip on the katakana board is no slip
    // of the hiragana one.
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(boardTitle);
    titleRow->addStretch(1);
    auto *boards = new QButtonGroup(this);
    for (auto [button, name, caption] :
         {std::tuple{&ophiragana, "ophiragana", kHiraganaBoard},
          std::tuple{&opkatakana, "opkatakana", kKatakanaBoard}}) {
        *button = new QPushButton(caption, this);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setCheckable(true);
        (*button)->setAutoDefault(false);
        (*button)->setFont(japanese_font(kPGothic, 11, true));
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
    picboard = new QWidget(this);
    picboard->setObjectName(QStringLiteral("picboard"));
    auto *grid = new QGridLayout(picboard);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < KanaBoard::kCells; ++i) {
        auto *cell = new QLabel(picboard);
        cell->setObjectName(QStringLiteral("lblheat(%1)").arg(i));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedSize(kHeatCell, kHeatCell);
        cell->setFont(japanese_font(kGothic, 13));
        grid->addWidget(cell, i / KanaBoard::kColumns, i % KanaBoard::kColumns);
    }
    left->addWidget(picboard, 0, Qt::AlignLeft);
    auto *legend = new QLabel(
        QStringLiteral("灰色：まだ出てきていない字　緑：まちがいなし　赤：まちがえた字"), this);
    legend->setFont(japanese_font(kPGothic, 10));
    left->addWidget(legend);
    middle->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    auto *missedTitle = new QLabel(QStringLiteral("よくまちがえることば"), this);
    missedTitle->setFont(japanese_font(kPGothic, 11, true));
    right->addWidget(missedTitle);
    grdnigate = new QTableWidget(0, 3, this);
    grdnigate->setObjectName(QStringLiteral("grdnigate"));
    grdnigate->setHorizontalHeaderLabels(
        {QStringLiteral("ことば"), QStringLiteral("まちがい"), QStringLiteral("書いたこたえ")});
    grdnigate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdnigate->setIconSize(QSize(48, 48));
    grdnigate->verticalHeader()->hide();
    grdnigate->verticalHeader()->setDefaultSectionSize(52);
    grdnigate->horizontalHeader()->setStretchLastSection(true);
    grdnigate->setFont(japanese_font(kGothic, 11));
    grdnigate->setMinimumWidth(360);
    right->addWidget(grdnigate, 1);
    middle->addLayout(right, 2);
    outer->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("だれの記録："), this));
    cbodare = new QComboBox(this);
    cbodare->setObjectName(QStringLiteral("cbodare"));
    cbodare->setMinimumWidth(160);
    bottom->addWidget(cbodare);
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
    connect(cbodare, &QComboBox::activated, this,
            [this](int index) { show_learner(cbodare->itemData(index).toString()); });
}

void frmsinchoku::show_learner(const QString &learner)
{
    m_learner = learner;
    HistoryStore *store = history_store();
    const std::vector<QuizRow> quizzes =
        store ? store->quizzes(learner) : std::vector<QuizRow>{};
    const std::vector<AnswerRow> answers =
        store ? store->answers(learner) : std::vector<AnswerRow>{};

    // Everyone together, then every learner the history knows.
    cbodare->clear();
    cbodare->addItem(learner_label(QString()), QString());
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

    lbldare->setText(learner.isEmpty() ? QStringLiteral("みんなの学習のようす")
                                       : QStringLiteral("%1 さんの学習のようす").arg(learner));
    const ProgressSummary s = summarize(quizzes, answers, history_now());
    lblyousu->setText(
        QStringLiteral("こんしゅうは %1かい あそんだよ　いちばん よい てんは %2　おぼえた じは %3こ")
            .arg(full_width(s.quizzes_this_week),
                 s.best_score < 0 ? QStringLiteral("まだ ないよ")
                                  : full_width(s.best_score) + QStringLiteral("てん"),
                 full_width(s.kana_learned)));
    if (!store)
        lblyousu->setText(QStringLiteral("答えのきろくを開けません。"));
    fill_chart(quizzes);
    m_heat[0] = kana_heat(answers, kHiraganaBoard);
    m_heat[1] = kana_heat(answers, kKatakanaBoard);
    fill_heat_map();
    fill_missed(missed_words(answers, kMissedShown));
}

void frmsinchoku::fill_chart(const std::vector<QuizRow> &quizzes)
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("クイズの点数"));
    chart->setTitleFont(japanese_font(kPGothic, 11, true));
    chart->legend()->setFont(japanese_font(kPGothic, 10));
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
    QDateTime first, last;
    for (const auto &[mode, colour] : modes) {
        auto *series = new QLineSeries;
        series->setName(mode);
        series->setColor(colour);
        series->setPointsVisible(true);
        for (const QuizRow &q : quizzes) {
            if (q.score < 0 || q.kana_mode != mode)
                continue;
            const QDateTime at = q.started.toLocalTime();
            series->append(double(at.toMSecsSinceEpoch()), q.score);
            if (!first.isValid() || at < first)
                first = at;
            if (!last.isValid() || at > last)
                last = at;
        }
        if (series->count() == 0) {
            delete series;
            continue;
        }
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    if (!first.isValid())
        first = last = history_now().toLocalTime();
    // A day on either side, so that a single quiz does not sit on the frame. Ticks fall a
    // whole number of days apart, at noon, so that no date is written twice and a change of
    // clocks for summer time cannot tip a label into the day before.
    const QDate from = first.date().addDays(-1);
    qint64 days = from.daysTo(last.date().addDays(1));
    const qint64 step = (days + 5) / 6;
    days = (days + step - 1) / step * step;
    const QTime noon(12, 0);
    axisX->setRange(QDateTime(from, noon), QDateTime(from.addDays(days), noon));
    axisX->setTickCount(int(days / step) + 1);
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
                                   .arg(kana)
                                   .arg(h.asked)
                                   .arg(h.missed));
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

} // namespace piyo
