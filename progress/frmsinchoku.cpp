// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmsinchoku.h"

#include "atomic_save.h"
#include "clock.h"
#include "drawing.h"
#include "fonts.h"
#include "grown_up_window.h"
#include "history_access.h"
#include "history_csv.h"
#include "history_store.h"
#include "kana_board.h"
#include "layout.h"
#include "message_box.h"
#include "own_sets.h"
#include "practice_set.h"
#include "program_folder.h"
#include "progress_tables.h"
#include "score_chart.h"
#include "screens.h"
#include "text_file.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

namespace piyo
{

namespace
{
// Used both as the end of the window title and as the heading of every message box this dialog
// shows.
const QString kTitle = QStringLiteral("学習のようす");
// At most this many missed words get a row in grdnigate; fill_missed counts the rest in
// lblnigatehoka instead of listing them.
constexpr int kMissedShown = 12;
// Side of one heat-map cell in design pixels; build_controls multiplies it by m_scale and rounds,
// so scale 1.5 gives 42-pixel cells.
constexpr int kHeatCell = 28;
// Drawn for a 1024 × 768 screen; grown-up screens grow with a larger one.
constexpr QSize kDesignSize(980, 700);
// In the order of Period.
const QString kPeriodWords[] = {QStringLiteral("こんしゅうは"), QStringLiteral("こんげつは"),
                                QStringLiteral("いままでに")};

// The combo box entry for games played with no learner chosen; refresh gives it an empty string as
// its data, matching an empty learner.
QString unnamed_label()
{
    return QStringLiteral("名前なし（えらばずに遊んだとき）");
}

// Never practised: grey. Practised without a miss: pale green. Then the more of its
// answers went wrong, the redder.
QColor heat_colour(const KanaHeat &h)
{
    // Grey only when the kana was neither asked nor missed; a miss with no recorded asking falls
    // through to the red branch.
    if (h.asked == 0 && h.missed == 0)
        return QColor(0xD0, 0xD0, 0xD0);
    if (h.missed == 0)
        return QColor(0xD8, 0xF5, 0xD0);
    // Dividing by at least 1 keeps asked 0 from dividing by zero. Asked 4, missed 1: share 0.25,
    // fade 150, colour (255, 205, 205); missed at or above asked clamps share to 1, giving (255,
    // 55, 55).
    const double share = std::min(1.0, double(h.missed) / std::max(1, h.asked));
    const int fade = int(200 * (1.0 - share));
    return QColor(255, 55 + fade, 55 + fade);
}

} // namespace

// m_scale is taken from the screen before any control is built, since font_of and every size in
// build_controls multiply by it; show_learner comes last because refresh fills controls that
// build_controls creates.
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

// Every font of the dialog goes through here, so point sizes grow with the screen: 10 points at
// scale 1.2 become 12.
QFont frmsinchoku::font_of(const QString &face, double points, bool bold) const
{
    return japanese_font(face, points * m_scale, bold);
}

// Builds the per-learner tab, the class tab and the bottom row of choosers and buttons; the
// signals are connected at the end, once every widget their handlers touch exists.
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
    chtten = make_score_chart(one, m_scale);
    left->addWidget(chtten, 1);
    auto *boardTitle = new QLabel(QStringLiteral("まちがえやすい字（赤いほど よくまちがえます）"), one);
    boardTitle->setFont(font_of(kPGothic, 11, true));
    // One board at a time, as the quiz shows them: a slip on the katakana board is no slip
    // of the hiragana one.
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(boardTitle);
    titleRow->addStretch(1);
    // A button group is exclusive by default, so checking one board unchecks the other; a click
    // only redraws from m_heat and does not read the history again.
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
    // fill_heat_map reads only opkatakana's state, so hiragana is the board shown until the
    // katakana button is checked.
    ophiragana->setChecked(true);
    connect(boards, &QButtonGroup::buttonClicked, this, [this] { fill_heat_map(); });
    left->addLayout(titleRow);
    picboard = new QWidget(one);
    picboard->setObjectName(QStringLiteral("picboard"));
    auto *grid = new QGridLayout(picboard);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    const int cellSide = int(std::lround(kHeatCell * m_scale));
    // Cells go row by row: cell i sits at row i / kColumns, column i % kColumns, and its object
    // name lblheat(i) is how fill_heat_map finds it again.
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
    // The left side takes what its board of kana needs; the tables the rest.
    middle->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *missedTitle = new QLabel(QStringLiteral("よくまちがえることば"), one);
    missedTitle->setFont(font_of(kPGothic, 11, true));
    right->addWidget(missedTitle);
    grdnigate = new QTableWidget(0, 3, one);
    grdnigate->setObjectName(QStringLiteral("grdnigate"));
    grdnigate->setHorizontalHeaderLabels(
        {QStringLiteral("ことば"), QStringLiteral("まちがい"), QStringLiteral("書いたこたえ")});
    grdnigate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are four pixels taller than the word pictures, which are 44 design pixels square before
    // scaling.
    const int icon = int(std::lround(44 * m_scale));
    grdnigate->setIconSize(QSize(icon, icon));
    grdnigate->verticalHeader()->hide();
    grdnigate->verticalHeader()->setDefaultSectionSize(icon + 4);
    grdnigate->horizontalHeader()->setStretchLastSection(true);
    grdnigate->setFont(font_of(kGothic, 11));
    grdnigate->setMinimumWidth(int(300 * m_scale));
    right->addWidget(grdnigate, 3);
    lblnigatehoka = new QLabel(one);
    lblnigatehoka->setObjectName(QStringLiteral("lblnigatehoka"));
    // Stays hidden until fill_missed finds more missed words than kMissedShown.
    lblnigatehoka->hide();
    right->addWidget(lblnigatehoka);
    auto *kanaTitle = new QLabel(QStringLiteral("字ごとの答え（見出しをクリックすると並べかえます）"), one);
    kanaTitle->setFont(font_of(kPGothic, 11, true));
    right->addWidget(kanaTitle);
    grdkana = new KanaTable(one);
    grdkana->setFont(font_of(kGothic, 11));
    right->addWidget(grdkana, 2);
    middle->addLayout(right, 1);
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
    grdclass = new ClassTable(all);
    grdclass->setFont(font_of(kGothic, 11));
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
    // Items go in Period order, so a combo index converts straight to a Period in the activated
    // handler, and back to an index in show_period.
    for (const Period period : {Period::ThisWeek, Period::ThisMonth, Period::Everything})
        cbokikan->addItem(period_name(period));
    bottom->addWidget(cbokikan);
    bottom->addStretch(1);
    auto *cmdcsv = new QPushButton(QStringLiteral("CSVファイルに書き出す…"), this);
    cmdcsv->setObjectName(QStringLiteral("cmdcsv"));
    cmdcsv->setToolTip(QStringLiteral("見ている人（クラスぜんたいのときは全員）の、えらんだきかんの"
                                      "クイズと答えを、表計算ソフトで開けるファイルにします。"));
    auto *cmdtojiru = new QPushButton(QStringLiteral("とじる"), this);
    cmdtojiru->setObjectName(QStringLiteral("cmdtojiru"));
    bottom->addWidget(cmdcsv);
    bottom->addWidget(cmdtojiru);
    outer->addLayout(bottom);

    connect(cmdtojiru, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdcsv, &QPushButton::clicked, this, &frmsinchoku::ask_where_to_export);
    // Choosing a learner returns to the first tab, so the figures just computed for that learner
    // are the ones on screen.
    connect(cbodare, &QComboBox::activated, this, [this](int index) {
        tabsinchoku->setCurrentIndex(0);
        show_learner(cbodare->itemData(index).toString());
    });
    connect(cbokikan, &QComboBox::activated, this,
            [this](int index) { show_period(Period(index)); });
    // The class table is filled only when its tab comes to the front, not on every refresh of the
    // first tab.
    connect(tabsinchoku, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            show_class();
    });
    // Clicking a class row opens that learner on the first tab; a row for which learner_of_line
    // gives no learner is ignored.
    connect(grdclass, &QTableWidget::cellClicked, this, [this](int row, int) {
        const std::optional<QString> learner = grdclass->learner_of_line(row);
        if (!learner)
            return;
        tabsinchoku->setCurrentIndex(0);
        show_learner(*learner);
    });
}

void frmsinchoku::show_learner(const QString &learner)
{
    // Every figure on the first tab depends on m_learner, so it is stored before refresh reads it.
    m_learner = learner;
    refresh();
}

void frmsinchoku::show_period(Period period)
{
    m_period = period;
    // Setting the combo too keeps it matching a period chosen by code; the class tab is refilled
    // only when it is in front, otherwise on the next switch to it.
    cbokikan->setCurrentIndex(int(period));
    refresh();
    if (tabsinchoku->currentIndex() == 1)
        show_class();
}

// Reads the learner's quizzes and answers, refills the learner list, then fills every control of
// the first tab; last_read_failed is checked after each read, as it speaks of the latest one, and
// any failure sets unread.
void frmsinchoku::refresh()
{
    const QString &learner = m_learner;
    HistoryStore *store = history_store();
    const std::vector<QuizRow> quizzes =
        store ? store->quizzes(learner) : std::vector<QuizRow>{};
    bool unread = store && store->last_read_failed();
    const std::vector<AnswerRow> answers =
        store ? store->answers(learner) : std::vector<AnswerRow>{};
    unread = unread || (store && store->last_read_failed());
    // The period's start as of now; learner_line takes it directly, while the chart and the tables
    // get only the rows since it.
    const QDateTime from = period_start(m_period, clock_now());

    // The games played without a name, then every learner the history knows.
    cbodare->clear();
    // The unnamed entry is always first and carries an empty string, so an empty learner selects
    // it.
    cbodare->addItem(unnamed_label(), QString());
    cbodare->setItemData(0, unnamed_learner_tip(), Qt::ToolTipRole);
    if (store) {
        QStringList names;
        for (const QuizRow &q : store->quizzes())
            if (!q.learner.isEmpty() && !names.contains(q.learner))
                names << q.learner;
        unread = unread || store->last_read_failed();
        // A learner with no quizzes yet is still added, so the combo can show who is selected.
        if (!learner.isEmpty() && !names.contains(learner))
            names << learner;
        for (const QString &n : names)
            cbodare->addItem(n, n);
    }
    // findData gives -1 for a learner not in the list; std::max then falls back to the unnamed
    // entry at index 0.
    cbodare->setCurrentIndex(std::max(0, cbodare->findData(learner)));

    lbldare->setText(learner.isEmpty() ? QStringLiteral("名前をえらばずに遊んだときの学習のようす")
                                       : QStringLiteral("%1 さんの学習のようす").arg(learner));
    lbldare->setToolTip(learner.isEmpty() ? unnamed_learner_tip() : QString());
    const ClassLine line = learner_line(learner, quizzes, answers, from);
    // The kana learned are counted over the whole history, whatever the period: said so
    // where the line speaks of a shorter one.
    lblyousu->setText(
        QStringLiteral("%1 %2かい あそんだよ　いちばん よい てんは %3　%4おぼえた じは %5こ")
            .arg(kPeriodWords[int(m_period)], full_width_digits(line.quizzes),
                 line.best_score < 0 ? QStringLiteral("まだ ないよ")
                                     : full_width_digits(line.best_score) + QStringLiteral("てん"),
                 m_period == Period::Everything ? QString() : QStringLiteral("いままでに "),
                 full_width_digits(line.kana_learned)));
    // With no store every figure above came from empty rows, so the summary is replaced by a
    // notice that the answers cannot be opened.
    if (!store)
        lblyousu->setText(QStringLiteral("答えのきろくを開けません。"));
    lbljikan->setText(QStringLiteral("ことば１つに かけた時間（平均）%1秒　ヒントを見た回数 %2回　"
                                     "なおした回数 %3回")
                          .arg(QString::number(line.seconds_per_word, 'f', 1))
                          .arg(line.hints)
                          .arg(line.corrections));

    const std::vector<QuizRow> shownQuizzes = quizzes_since(quizzes, from);
    const std::vector<AnswerRow> shownAnswers = answers_since(answers, from);
    fill_score_chart(chtten, shownQuizzes, m_scale, clock_now());
    // Both boards' heat is computed here, so switching boards in fill_heat_map needs no further
    // reading.
    m_heat[0] = kana_heat(shownAnswers, kHiraganaBoard);
    m_heat[1] = kana_heat(shownAnswers, kKatakanaBoard);
    fill_heat_map();
    // Every missed word is passed, the limit being the largest int, so fill_missed can count those
    // beyond the rows it shows.
    fill_missed(missed_words(shownAnswers, std::numeric_limits<int>::max()));
    grdkana->show_counts(kana_counts(shownAnswers, QDateTime()));
    // unread is only set where store is non-null, so store is present here.
    if (unread)
        tell_unread(*store);
}

// m_toldUnread lives as long as the dialog, and register_progress_screen builds a new dialog for
// each opening, so the warning shows at most once per opening.
void frmsinchoku::tell_unread(const HistoryStore &store)
{
    // Figures from part of the history would pass for all of it. Once for each opening.
    if (m_toldUnread)
        return;
    m_toldUnread = true;
    show_message(this, kTitle,
                 history_unread_message(store) +
                     QStringList{QStringLiteral("いま出ている数は、読めた分だけのものです。")});
}

// With no store the class table is emptied; otherwise it is filled from every learner's quizzes
// and the class answers since the period's start.
void frmsinchoku::show_class()
{
    HistoryStore *store = history_store();
    if (!store) {
        grdclass->show_lines({}, clock_now());
        return;
    }
    const std::vector<QuizRow> quizzes = store->quizzes();
    // Taken before class_answers is read, since that read may change what last_read_failed
    // reports.
    const bool unread = store->last_read_failed();
    grdclass->show_lines(class_lines(quizzes, store->class_answers(),
                                     period_start(m_period, clock_now())),
                         clock_now());
    if (unread || store->last_read_failed())
        tell_unread(*store);
}

// Redraws the grid for whichever board is checked, from m_heat, which refresh must have filled
// first.
void frmsinchoku::fill_heat_map()
{
    const bool katakana = opkatakana->isChecked();
    const std::map<int, KanaHeat> &heat = m_heat[katakana ? 1 : 0];
    for (int i = 0; i < KanaBoard::kCells; ++i) {
        auto *cell = picboard->findChild<QLabel *>(QStringLiteral("lblheat(%1)").arg(i));
        const QString kana =
            KanaBoard::caption(katakana ? KanaScript::Katakana : KanaScript::Hiragana, i);
        cell->setText(kana);
        // A cell with no kana loses its colour and tooltip, so styling from the other board does
        // not linger there.
        if (kana.isEmpty()) {
            cell->setStyleSheet(QString());
            cell->setToolTip(QString());
            continue;
        }
        const auto it = heat.find(i);
        // A kana with no entry in the map counts as never asked, which heat_colour draws grey.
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

// Each picture set is looked up and loaded once per dialog and kept in m_sets, a failed load as an
// empty optional, so a missing set is not searched for again for each word.
QImage frmsinchoku::picture_of(const WordRef &word)
{
    auto it = m_sets.find(word.set_name);
    if (it == m_sets.end()) {
        std::optional<PictureSet> set;
        if (const std::optional<SetPlace> place = find_set(program_folder(), word.set_name))
            set = load_picture_set(place->folder, place->files).set;
        it = m_sets.emplace(word.set_name, std::move(set)).first;
    }
    // A null image means no icon in the missed-words table, as fill_missed checks for it.
    if (!it->second || !cell_holds(*it->second, word))
        return {};
    // The word's picture is one square of the sheet: column c, row r starts at (c × kCellSize, r ×
    // kCellSize).
    return it->second->sheet.copy(word.column * kCellSize, word.row * kCellSize, kCellSize,
                                  kCellSize);
}

void frmsinchoku::fill_missed(const std::vector<MissedWord> &words)
{
    // With 15 missed words, 12 get rows and the label says 3 more and is shown; with 12 or fewer
    // the label is hidden.
    const int shown = std::min(int(words.size()), kMissedShown);
    grdnigate->setRowCount(shown);
    // The list shows the most missed; the rest are counted, not left unsaid.
    lblnigatehoka->setText(QStringLiteral("ほかに %1つの ことばも まちがえています。")
                               .arg(full_width_digits(int(words.size()) - shown)));
    lblnigatehoka->setVisible(int(words.size()) > shown);
    for (int r = 0; r < shown; ++r) {
        const MissedWord &w = words[size_t(r)];
        auto *name = new QTableWidgetItem(w.shown_name());
        const QImage picture = picture_of(w.word);
        if (!picture.isNull())
            name->setIcon(QIcon(QPixmap::fromImage(picture)));
        grdnigate->setItem(r, 0, name);
        grdnigate->setItem(r, 1, new QTableWidgetItem(QStringLiteral("%1回").arg(w.misses)));
        QStringList spelled;
        // An empty answer is shown as nothing_written_text, so it does not vanish between the
        // separators.
        for (const QString &s : w.spelled)
            spelled << (s.isEmpty() ? nothing_written_text() : s);
        grdnigate->setItem(r, 2, new QTableWidgetItem(spelled.join(QStringLiteral("、"))));
    }
    grdnigate->resizeColumnToContents(0);
    grdnigate->resizeColumnToContents(1);
}

bool frmsinchoku::showing_class() const
{
    // Index 1 is the class tab, as build_controls adds it second.
    return tabsinchoku->currentIndex() == 1;
}

// Exports the shown learner, or every learner when the class tab is in front, within the chosen
// period; the answers file's path follows from the quizzes path. True only when both files were
// written.
bool frmsinchoku::export_csv(const QString &quizzesPath)
{
    HistoryStore *store = history_store();
    if (!store) {
        show_message(this, kTitle, {QStringLiteral("答えのきろくを開けないため、書き出せません。")});
        return false;
    }
    const QString answersPath = answers_file_path(quizzesPath);
    const std::optional<QString> learner =
        showing_class() ? std::nullopt : std::optional<QString>(m_learner);
    const QDateTime from = period_start(m_period, clock_now());
    const std::vector<QuizRow> quizzes = quizzes_since(store->quizzes(learner), from);
    // Taken before the answers are read, as last_read_failed speaks of the latest read.
    const bool quizzesRead = !store->last_read_failed();
    const std::vector<AnswerRow> answers = answers_since(store->answers(learner), from);
    if (!quizzesRead || store->last_read_failed()) {
        // A file with only its header would look like a history with nothing in it.
        show_message(this, kTitle,
                     QStringList{QStringLiteral("答えのきろくを読みきれなかったため、書き出せませんでした。")} +
                         history_unread_message(*store));
        return false;
    }
    // Both or neither: a new quizzes file beside an older answers file would be read as
    // one export.
    if (!save_files_atomically({{quizzesPath, quizzes_csv(quizzes)},
                                {answersPath, answers_csv(answers)}})) {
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

QString frmsinchoku::offered_export_path() const
{
    // Offered in the home folder, named by the period and by the learner, or by none when the
    // class tab is in front.
    return QDir(QDir::homePath())
        .filePath(export_file_name(period_name(m_period),
                                   showing_class() ? std::nullopt
                                                   : std::optional<QString>(m_learner)));
}

// The caller takes ownership of the returned dialog; ask_where_to_export holds it in a unique_ptr.
QFileDialog *frmsinchoku::make_export_dialog()
{
    auto dialog = make_file_dialog(this, QStringLiteral("CSVファイルの保存"), offered_export_path(),
                                   QStringLiteral("CSVファイル (*.csv)"), QFileDialog::AcceptSave);
    // Asked here instead, about the answers file beside it too.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog.release();
}

bool frmsinchoku::save_export(const QString &quizzesPath)
{
    // Asks once about both files, listing whichever of the two already exist; anything but Yes
    // returns false without writing.
    QStringList there;
    for (const QString &path : {quizzesPath, answers_file_path(quizzesPath)})
        if (QFileInfo::exists(path))
            there << QDir::toNativeSeparators(path);
    if (!there.isEmpty()) {
        const QStringList lines = QStringList{QStringLiteral("次のファイルは、もうあります。")} +
                                  there +
                                  QStringList{QStringLiteral("新しい内容に おきかえますか？")};
        if (show_message(this, kTitle, lines, MessageButtons::YesNo) != MessageAnswer::Yes)
            return false;
    }
    return export_csv(quizzesPath);
}

void frmsinchoku::ask_where_to_export()
{
    std::unique_ptr<QFileDialog> dialog(make_export_dialog());
    // A cancelled dialog, or one that hands back no file, writes nothing.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    save_export(dialog->selectedFiles().front());
}

void register_progress_screen()
{
    // Each opening builds a fresh modal dialog on the stack, so m_sets, m_heat and m_toldUnread
    // start empty every time.
    set_progress_opener([](QWidget *parent, const QString &learner) {
        frmsinchoku progress(learner, parent);
        progress.exec();
    });
}

} // namespace piyo
