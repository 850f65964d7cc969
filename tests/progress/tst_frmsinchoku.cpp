// SPDX-License-Identifier: GPL-3.0-or-later
// The progress screen over a small history: the scores as a chart, the kana board as a heat
// map, the missed words with their pictures, the line at the top; and the CSV files.
#include "frmsinchoku.h"
#include "clock.h"
#include "history_access.h"
#include "history_csv.h"
#include "history_store.h"
#include "kana_board.h"
#include "message_box.h"
#include "picture_set.h"
#include "progress_figures.h"
#include "quiz/own_set_fixture.h"
#include "shared_state.h"
#include "test_support.h"

#include <QChartView>
#include <QDateTimeAxis>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QTabWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>

using namespace piyo;

Q_DECLARE_METATYPE(piyo::Period)

namespace
{
// A Wednesday; the week began on Monday the 13th.
const QDateTime kNow(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC);

QuizRow quiz(const QString &learner, const QDateTime &started, const QString &mode, int score)
{
    QuizRow q;
    q.learner = learner;
    q.started = started;
    q.ended = score >= 0 ? started.addSecs(90) : QDateTime();
    q.set_name = QStringLiteral("doubutu");
    q.kana_mode = mode;
    q.score = score;
    return q;
}

AnswerRow answer(const QString &learner, const WordTable &words, int c, int r,
                 const QString &spelled, const QDateTime &at)
{
    AnswerRow a;
    a.learner = learner;
    a.at = at;
    a.set_name = QStringLiteral("doubutu");
    a.column = c;
    a.row = r;
    a.hiragana = words.hiragana_words[c][r];
    a.katakana = words.katakana_words[c][r];
    a.board = QStringLiteral("ひらがな");
    a.spelled = spelled;
    a.right = spelled == a.hiragana;
    a.seconds = 4.25;
    return a;
}

// The katakana of a hiragana word.
QString katakana_of(const QString &hiragana)
{
    QString out = hiragana;
    for (QChar &c : out)
        c = QChar(char16_t(c.unicode() + 0x60));
    return out;
}

// Each kana as the screen counts it: times asked, times wrong.
using KanaFigures = QMap<QString, QPair<int, int>>;

// The kana map of both boards, from the tool tips of its cells.
KanaFigures heat_map_figures(QWidget *screen)
{
    static const QRegularExpression tip(QStringLiteral("^「(.)」(\\d+)回出て (\\d+)回まちがえました$"));
    KanaFigures figures;
    for (const char *board : {"ophiragana", "opkatakana"}) {
        QTest::mouseClick(screen->findChild<QPushButton *>(board), Qt::LeftButton);
        for (int i = 0; i < KanaBoard::kCells; ++i) {
            const QString text =
                screen->findChild<QLabel *>(QStringLiteral("lblheat(%1)").arg(i))->toolTip();
            if (const QRegularExpressionMatch m = tip.match(text); m.hasMatch())
                figures[m.captured(1)] = {m.captured(2).toInt(), m.captured(3).toInt()};
        }
    }
    return figures;
}

// The table of kana beside the map.
KanaFigures kana_table_figures(QWidget *screen)
{
    KanaFigures figures;
    const auto *table = screen->findChild<QTableWidget *>("grdkana");
    for (int r = 0; r < table->rowCount(); ++r)
        figures[table->item(r, 0)->text()] = {table->item(r, 1)->text().toInt(),
                                              table->item(r, 3)->text().toInt()};
    return figures;
}

QLabel *heat_cell(QWidget *screen, QChar kana)
{
    for (int i = 0; i < KanaBoard::kCells; ++i)
        if (KanaBoard::caption(KanaScript::Hiragana, i) == kana)
            return screen->findChild<QLabel *>(QStringLiteral("lblheat(%1)").arg(i));
    return nullptr;
}
} // namespace

class tst_frmsinchoku : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
        test_doubles().clock = [] { return kNow; };
        const PictureSetLoad load = load_picture_set(m_box->folder(), {"doubutu.bmp", "doubutu.txt"});
        QVERIFY(load.set);
        m_words = load.set->words;
    }
    void cleanup()
    {
        close_history();
        m_box.reset();
    }

    void shows_chart_heat_map_and_missed_words()
    {
        HistoryStore *store = history_store();
        QVERIFY(store);
        const QString taro = QStringLiteral("たろう");
        // Two hiragana and one katakana quiz this week, one last week, one left unfinished,
        // and one of another learner.
        for (const QuizRow &q : {quiz(taro, kNow.addDays(-9), kHiraganaMode, 40),
                                 quiz(taro, kNow.addDays(-1), kHiraganaMode, 70),
                                 quiz(taro, kNow.addDays(-1).addSecs(600), kKatakanaMode, 50),
                                 quiz(taro, kNow.addSecs(-60), kHiraganaMode, 80),
                                 quiz(taro, kNow.addSecs(-30), kHiraganaMode, -1),
                                 quiz(QStringLiteral("はなこ"), kNow, kHiraganaMode, 100)})
            QVERIFY(store->add_quiz(q));
        const QString word = m_words.hiragana_words[0][0];
        const QString other = m_words.hiragana_words[1][0];
        QDateTime at = kNow.addDays(-2);
        const auto add = [&](const AnswerRow &a) { QVERIFY(store->add_answer(a)); };
        // The first word three times without its first kana, then right once; another word
        // right three times in a row; nothing of はなこ's counts here.
        for (int k = 0; k < 3; ++k)
            add(answer(taro, m_words, 0, 0, word.mid(1), at = at.addSecs(10)));
        add(answer(taro, m_words, 0, 0, word, at = at.addSecs(10)));
        for (int k = 0; k < 3; ++k)
            add(answer(taro, m_words, 1, 0, other, at = at.addSecs(10)));
        add(answer(QStringLiteral("はなこ"), m_words, 1, 0, QString(), at.addSecs(10)));

        frmsinchoku screen(taro);
        screen.resize(1000, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        QCOMPARE(screen.findChild<QLabel *>("lbldare")->text(), QStringLiteral("たろう さんの学習のようす"));
        // Week: the two quizzes of yesterday and the one today; the unfinished one does not
        // count. Learned: each kana answered right three times in a row since its last miss.
        QSet<int> learned;
        for (const QChar c : other + word.mid(1))
            if (board_cell_of(c) >= 0 && (c != word[0] || other.contains(c)))
                learned.insert(board_cell_of(c));
        QCOMPARE(screen.findChild<QLabel *>("lblyousu")->text(),
                 QStringLiteral("こんしゅうは ３かい あそんだよ　いちばん よい てんは ８０てん　いままでに おぼえた じは %1こ")
                     .arg(QString::number(learned.size()).replace(QChar('1'), QChar(0xFF11))
                              .replace(QChar('2'), QChar(0xFF12)).replace(QChar('3'), QChar(0xFF13))
                              .replace(QChar('4'), QChar(0xFF14)).replace(QChar('5'), QChar(0xFF15))
                              .replace(QChar('6'), QChar(0xFF16)).replace(QChar('7'), QChar(0xFF17))
                              .replace(QChar('8'), QChar(0xFF18)).replace(QChar('9'), QChar(0xFF19))
                              .replace(QChar('0'), QChar(0xFF10))));

        // This week's quizzes, one point a day: yesterday's and today's hiragana, and
        // yesterday's katakana; everything brings the one of last week too.
        const auto points = [&screen] {
            QMap<QString, int> counts;
            for (QAbstractSeries *s : screen.findChild<QChartView *>("chtten")->chart()->series())
                counts[s->name()] = static_cast<QLineSeries *>(s)->count();
            return counts;
        };
        QCOMPARE(points(), (QMap<QString, int>{{kHiraganaMode, 2}, {kKatakanaMode, 1}}));
        screen.show_period(Period::Everything);
        QCOMPARE(points(), (QMap<QString, int>{{kHiraganaMode, 3}, {kKatakanaMode, 1}}));
        const QChart *chart = screen.findChild<QChartView *>("chtten")->chart();
        QCOMPARE(static_cast<QLineSeries *>(chart->series().front())->at(2).y(), 80.0);
        QVERIFY(screen.findChild<QLabel *>("lblyousu")->text().startsWith(
            QStringLiteral("いままでに ４かい あそんだよ")));
        screen.show_period(Period::ThisWeek);

        // The missed kana is red, a kana never asked grey, a kana asked and never missed green.
        // Three of its four answers missed: three quarters of the way from white to red.
        QLabel *missedCell = heat_cell(&screen, word[0]);
        QVERIFY2(missedCell->styleSheet().contains(QStringLiteral("#ff6969")),
                 qPrintable(missedCell->styleSheet()));
        QVERIFY(missedCell->toolTip().contains(QStringLiteral("4回出て 3回まちがえました")));
        QChar never;
        for (const QChar c : QStringLiteral("ぬへゆ"))
            if (!word.contains(c) && !other.contains(c))
                never = c;
        QVERIFY(heat_cell(&screen, never)->styleSheet().contains(QStringLiteral("#d0d0d0")));
        QVERIFY(heat_cell(&screen, never)->toolTip().contains(QStringLiteral("まだ出てきていません")));
        QVERIFY(heat_cell(&screen, other.back())->styleSheet().contains(QStringLiteral("#d8f5d0")));

        // The missed word with its picture and what was spelled instead.
        const auto *table = screen.findChild<QTableWidget *>("grdnigate");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), word);
        QVERIFY(!table->item(0, 0)->icon().isNull());
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("3回"));
        QCOMPARE(table->item(0, 2)->text(), word.mid(1));

        // The games played without a name: only the shared history, which is empty here.
        // Its entry says what it is, not "everyone", and keeps the empty name.
        auto *who = screen.findChild<QComboBox *>("cbodare");
        QCOMPARE(who->count(), 3);
        QCOMPARE(who->itemData(0).toString(), QString());
        QVERIFY(!who->itemText(0).contains(QStringLiteral("みんな")));
        QVERIFY(who->itemText(0).contains(QStringLiteral("名前なし")));
        screen.show_learner(QString());
        QVERIFY(screen.findChild<QLabel *>("lbldare")->text().contains(QStringLiteral("名前をえらばずに")));
        QCOMPARE(screen.findChild<QChartView *>("chtten")->chart()->series().size(), 0);
        QCOMPARE(table->rowCount(), 0);

        if (const QByteArray dir = qgetenv("PIYO_SCREENSHOT_DIR"); !dir.isEmpty()) {
            screen.show_learner(taro);
            screen.grab().save(QString::fromLocal8Bit(dir) + "/progress-screen.png");
        }
    }

    // One quiz of ten words in each script, answered as a child might (on the katakana board
    // ア for サイ, nothing for ゾウ): the kana map, the table of kana and the class table's
    // most missed kana tell the same story, kana for kana.
    void views_agree_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("hiragana") << kHiraganaMode;
        QTest::newRow("katakana") << kKatakanaMode;
        QTest::newRow("both, board by board") << kMixedMode;
    }
    void views_agree()
    {
        QFETCH(QString, mode);
        HistoryStore *store = history_store();
        const QString taro = QStringLiteral("たろう");
        QVERIFY(store->add_quiz(quiz(taro, kNow.addSecs(-600), mode, 20)));
        // Word and what was written, in the board's script.
        const std::pair<const char *, const char *> played[] = {
            {"さい", "あ"},   {"かに", "あ"},        {"さる", "あ"},   {"ぞう", ""},
            {"きりん", "きりん"}, {"しまうま", "しまう"}, {"いぬ", "いめ"}, {"ねこ", "ねこ"},
            {"たこ", "たごご"}, {"らいおん", "らいおお"}};
        QDateTime at = kNow.addSecs(-590);
        int k = 0;
        for (const auto &[word, written] : played) {
            const bool katakana = mode == kKatakanaMode || (mode == kMixedMode && k++ % 2 == 1);
            AnswerRow a;
            a.learner = taro;
            a.at = at = at.addSecs(20);
            a.set_name = QStringLiteral("doubutu");
            a.hiragana = QString::fromUtf8(word);
            a.katakana = katakana_of(a.hiragana);
            a.board = katakana ? kKatakanaBoard : kHiraganaBoard;
            a.spelled = katakana ? katakana_of(QString::fromUtf8(written)) : QString::fromUtf8(written);
            a.right = a.spelled == (katakana ? a.katakana : a.hiragana);
            a.seconds = 5;
            QVERIFY(store->add_answer(a));
        }

        frmsinchoku screen(taro);
        screen.resize(1000, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const KanaFigures map = heat_map_figures(&screen);
        const KanaFigures table = kana_table_figures(&screen);
        QCOMPARE(table, map);
        // The kana are those of the boards the quiz was answered on.
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            const bool katakana = it.key().front().unicode() >= 0x30A0;
            QVERIFY2(mode == kMixedMode || katakana == (mode == kKatakanaMode),
                     qPrintable(it.key()));
        }

        auto *tabs = screen.findChild<QTabWidget *>("tabsinchoku");
        auto *classTable = screen.findChild<QTableWidget *>("grdclass");
        tabs->setCurrentIndex(1);
        QCOMPARE(classTable->rowCount(), 1);
        const QStringList mostMissed =
            classTable->item(0, 6)->text().split(QStringLiteral("・"), Qt::SkipEmptyParts);
        QCOMPARE(mostMissed.size(), 3);
        int leastNamed = INT_MAX;
        for (const QString &kana : mostMissed) {
            QVERIFY2(table.contains(kana), qPrintable(kana));
            leastNamed = std::min(leastNamed, table[kana].second);
        }
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (!mostMissed.contains(it.key()))
                QVERIFY2(it.value().second <= leastNamed, qPrintable(it.key()));
    }

    // The class at a glance: a line for every learner of the history, of the chosen period,
    // sortable by value, and a click on a line opens that learner.
    void class_view()
    {
        HistoryStore *store = history_store();
        const QString taro = QStringLiteral("たろう"), hana = QStringLiteral("はなこ");
        for (const QuizRow &q : {quiz(taro, kNow.addSecs(-7200), kHiraganaMode, 60),
                                 quiz(taro, kNow.addSecs(-3600), kHiraganaMode, 80),
                                 quiz(hana, kNow.addDays(-8), kHiraganaMode, 100),
                                 quiz(hana, kNow.addDays(-1), kKatakanaMode, 50),
                                 quiz(QString(), kNow.addDays(-1), kHiraganaMode, 30)})
            QVERIFY(store->add_quiz(q));
        const auto add = [&](const QString &learner, const QString &word, const QString &spelled) {
            AnswerRow a;
            a.learner = learner;
            a.at = kNow.addSecs(-3000);
            a.hiragana = word;
            a.katakana = word;
            a.board = kHiraganaMode;
            a.spelled = spelled;
            a.right = word == spelled;
            a.seconds = 5;
            QVERIFY(store->add_answer(a));
        };
        add(taro, QStringLiteral("いぬ"), QStringLiteral("いめ"));
        add(taro, QStringLiteral("いぬ"), QStringLiteral("いめ"));
        add(taro, QStringLiteral("いぬ"), QStringLiteral("いぬ"));
        add(taro, QStringLiteral("ねこ"), QStringLiteral("ねこ"));

        frmsinchoku screen(taro);
        screen.resize(1000, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        // Beside the map, each kana: most often wrong first, with what stood in its place.
        auto *kana = screen.findChild<QTableWidget *>("grdkana");
        QCOMPARE(kana->rowCount(), 4);
        QCOMPARE(kana->item(0, 0)->text(), QStringLiteral("ぬ"));
        QCOMPARE(kana->item(0, 1)->text(), QStringLiteral("3"));
        QCOMPARE(kana->item(0, 3)->text(), QStringLiteral("2"));
        QCOMPARE(kana->item(0, 4)->text(), QStringLiteral("67％"));
        QCOMPARE(kana->item(0, 5)->text(), QStringLiteral("め"));
        // Sorted by times asked, as numbers: い (3) and ぬ (3) after ね and こ (1).
        kana->sortItems(1, Qt::AscendingOrder);
        QCOMPARE(kana->item(3, 1)->text(), QStringLiteral("3"));
        QCOMPARE(kana->item(0, 1)->text(), QStringLiteral("1"));

        // Two quizzes today make one point, its count beside it.
        QStringList labels;
        for (QGraphicsItem *item : screen.findChild<QChartView *>("chtten")->chart()->childItems())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                labels << text->text();
        QCOMPARE(labels, QStringList{QStringLiteral("２かい")});

        auto *tabs = screen.findChild<QTabWidget *>("tabsinchoku");
        auto *table = screen.findChild<QTableWidget *>("grdclass");
        tabs->setCurrentIndex(1);
        QCOMPARE(table->rowCount(), 3);
        // The kana learned are of the whole history, whatever the period: the header says so.
        QVERIFY(table->horizontalHeaderItem(5)->text().contains(QStringLiteral("いままで")));
        const auto row_of = [table](const QString &name) {
            for (int r = 0; r < table->rowCount(); ++r)
                if (table->item(r, 0)->text() == name)
                    return r;
            return -1;
        };
        const auto line = [&](const QString &name) {
            QStringList cells;
            const int r = row_of(name);
            for (int c : {2, 3, 4, 5, 6})
                cells << (r < 0 ? QString() : table->item(r, c)->text());
            return cells;
        };
        // This week: はなこ's 100 of last week does not count.
        // い three times without a miss: learned.
        QCOMPARE(line(taro), (QStringList{"2", "80", "70.0", "1", "ぬ"}));
        QCOMPARE(line(hana), (QStringList{"1", "50", "50.0", "0", ""}));
        QVERIFY(row_of(QStringLiteral("名前なし")) >= 0);
        QCOMPARE(table->item(row_of(taro), 1)->text(),
                 kNow.addSecs(-3600).toLocalTime().toString(QStringLiteral("M/d H:mm")));
        // Sorted by the average, as numbers, highest first.
        table->sortItems(4, Qt::DescendingOrder);
        QCOMPARE(table->item(0, 0)->text(), taro);
        QCOMPARE(table->item(2, 4)->text(), QStringLiteral("30.0"));

        // Everything: はなこ's old 100 comes in; the sort stays.
        screen.show_period(Period::Everything);
        QCOMPARE(line(hana), (QStringList{"2", "100", "75.0", "0", ""}));
        QCOMPARE(table->item(0, 0)->text(), hana);
        // By the best score: 100 above 80, as numbers and not as text.
        table->sortItems(3, Qt::DescendingOrder);
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("100"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("80"));

        // A click on a line opens that learner.
        const QRect cell = table->visualRect(table->model()->index(row_of(hana), 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(screen.learner(), hana);
        QCOMPARE(screen.findChild<QComboBox *>("cbodare")->currentText(), hana);
        QCOMPARE(screen.findChild<QComboBox *>("cbokikan")->currentIndex(), int(Period::Everything));

        if (const QByteArray dir = qgetenv("PIYO_SCREENSHOT_DIR"); !dir.isEmpty()) {
            tabs->setCurrentIndex(1);
            screen.grab().save(QString::fromLocal8Bit(dir) + "/progress-class.png");
        }
    }

    // More missed words than the list shows: it says how many more there are. A kana only
    // ever left out says so in words, not with a dash that reads as the katakana ー.
    void missed_words_and_kana_left_out()
    {
        HistoryStore *store = history_store();
        // Fourteen words of the set each missed once, the last with nothing written, the
        // others with a wrong last kana.
        QDateTime at = kNow.addSecs(-3600);
        for (int k = 0; k < 14; ++k) {
            const QString word = m_words.hiragana_words[k / 6][k % 6];
            QVERIFY(store->add_answer(answer(QString(), m_words, k / 6, k % 6,
                                             k == 13 ? QString() : word.chopped(1) + QStringLiteral("ゑ"),
                                             at = at.addSecs(10))));
        }
        frmsinchoku screen{QString()};
        const auto *missed = screen.findChild<QTableWidget *>("grdnigate");
        QCOMPARE(missed->rowCount(), 12);
        const auto *more = screen.findChild<QLabel *>("lblnigatehoka");
        QVERIFY(more && !more->isHidden());
        QCOMPARE(more->text(), QStringLiteral("ほかに ２つの ことばも まちがえています。"));
        // The word answered with nothing: its answer in words.
        bool nothing = false;
        for (int r = 0; r < missed->rowCount(); ++r)
            nothing |= missed->item(r, 2)->text() == QStringLiteral("（かかなかった）");
        QVERIFY(nothing);

        // In the table of kana: the last word's first kana only left out; a kana never wrong
        // has nothing in place of it.
        const QString first = m_words.hiragana_words[2][1];
        const auto *kana = screen.findChild<QTableWidget *>("grdkana");
        QMap<QString, QString> instead;
        for (int r = 0; r < kana->rowCount(); ++r)
            instead[kana->item(r, 0)->text()] = kana->item(r, 5)->text();
        QCOMPARE(instead.value(first.left(1)), QStringLiteral("（かかなかった）"));
        for (const QString &text : std::as_const(instead))
            QVERIFY(!text.contains(QChar(0xFF0D)) && !text.contains(QChar(0x30FC)));
        QVERIFY(instead.values().contains(QString()));

        // A list that holds them all says nothing more.
        screen.show_learner(QStringLiteral("はなこ"));
        QCOMPARE(missed->rowCount(), 0);
        QVERIFY(more->isHidden());
    }

    // たこ was missed in an own set; the list keeps たこ, with its picture only while its cell
    // still holds it, never the star a grown-up put there since.
    void missed_word_as_asked_data()
    {
        QTest::addColumn<QString>("cellNow");
        QTest::addColumn<bool>("picture");
        QTest::newRow("cell unchanged") << "たこ" << true;
        QTest::newRow("cell given another picture") << "ほし" << false;
    }
    void missed_word_as_asked()
    {
        QFETCH(QString, cellNow);
        QFETCH(bool, picture);
        QMap<int, QString> names;
        for (int k = 0; k < 10; ++k)
            names.insert(k + 1, QStringLiteral("あ%1").arg(QChar(u'か' + 2 * k)));
        names.insert(0, cellNow);
        QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("うみ"), names));
        AnswerRow a = answer(QString(), m_words, 0, 0, QStringLiteral("だこ"), kNow);
        a.set_name = QStringLiteral("うみ");
        a.hiragana = a.katakana = QStringLiteral("たこ"); // as the fixture writes them
        QVERIFY(history_store()->add_answer(a));
        frmsinchoku screen{QString()};
        const auto *table = screen.findChild<QTableWidget *>("grdnigate");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("たこ"));
        QCOMPARE(!table->item(0, 0)->icon().isNull(), picture);
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("だこ"));
    }

    // Each script's points on one day with one score, each of two quizzes: every point can be
    // seen and told apart by its colour and its shape, and no count covers another or a point.
    void chart_points_apart()
    {
        HistoryStore *store = history_store();
        for (const QString &mode : {kHiraganaMode, kKatakanaMode, kMixedMode})
            for (int k = 0; k < 2; ++k)
                QVERIFY(store->add_quiz(quiz(QString(), kNow.addSecs(-600 * (k + 1)), mode, 50)));
        frmsinchoku screen{QString()};
        screen.resize(1000, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QChart *chart = screen.findChild<QChartView *>("chtten")->chart();

        struct Mark {
            QPointF at;
            QColor colour;
            int shape;
        };
        std::vector<Mark> marks;
        qreal side = 0;
        for (QAbstractSeries *s : chart->series()) {
            auto *points = qobject_cast<QScatterSeries *>(s);
            if (!points)
                continue;
            QCOMPARE(points->count(), 1);
            side = points->markerSize();
            marks.push_back({chart->mapToPosition(points->at(0), points), points->color(),
                             int(points->markerShape())});
        }
        QCOMPARE(marks.size(), size_t(3));
        for (size_t i = 0; i < marks.size(); ++i)
            for (size_t j = i + 1; j < marks.size(); ++j) {
                QVERIFY(marks[i].colour != marks[j].colour);
                QVERIFY(marks[i].shape != marks[j].shape);
                const QPointF d = marks[i].at - marks[j].at;
                QVERIFY2(std::hypot(d.x(), d.y()) > side, "two points drawn over each other");
            }

        std::vector<QRectF> labels;
        for (QGraphicsItem *item : chart->childItems())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item)) {
                QCOMPARE(text->text(), QStringLiteral("２かい"));
                labels.push_back(text->sceneBoundingRect());
            }
        QCOMPARE(labels.size(), size_t(3));
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].intersects(labels[j]), "a count over another");
            for (const Mark &m : marks) {
                const QRectF marker(m.at - QPointF(side / 2, side / 2), QSizeF(side, side));
                QVERIFY2(!labels[i].intersects(marker), "a count over a point");
            }
            QVERIFY(chart->plotArea().adjusted(-4, -4, 4, 4).contains(labels[i]) ||
                    chart->rect().contains(labels[i]));
        }
    }

    // The dates under the chart: each written once, whatever the span, with every quiz
    // between the first and the last.
    void date_axis_data()
    {
        QTest::addColumn<QList<int>>("daysAgo");
        QTest::newRow("no quiz") << QList<int>{};
        QTest::newRow("one quiz") << QList<int>{0};
        QTest::newRow("two days") << QList<int>{2, 0};
        QTest::newRow("a week") << QList<int>{7, 3, 0};
        QTest::newRow("forty days") << QList<int>{40, 12, 1};
        QTest::newRow("a year") << QList<int>{365, 0};
    }
    void date_axis()
    {
        QFETCH(QList<int>, daysAgo);
        HistoryStore *store = history_store();
        QVERIFY(store);
        for (int d : daysAgo)
            QVERIFY(store->add_quiz(quiz(QString(), kNow.addDays(-d), kHiraganaMode, 50)));
        frmsinchoku screen{QString()};
        screen.show_period(Period::Everything);
        const QChart *chart = screen.findChild<QChartView *>("chtten")->chart();
        const auto *axis = qobject_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        const qint64 from = axis->min().toMSecsSinceEpoch();
        const qint64 to = axis->max().toMSecsSinceEpoch();
        const int ticks = axis->tickCount();
        QVERIFY(ticks >= 2 && ticks <= 8);
        QStringList labels;
        for (int i = 0; i < ticks; ++i)
            labels << QDateTime::fromMSecsSinceEpoch(from + (to - from) * i / (ticks - 1))
                          .toString(axis->format());
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), ticks);
        for (int d : daysAgo) {
            const qint64 at = kNow.addDays(-d).toMSecsSinceEpoch();
            QVERIFY(at > from && at < to);
        }
    }

    // The bytes of both files: BOM, header, CR LF, ISO times with the offset, quoting.
    void csv_bytes()
    {
        const QDateTime t(QDate(2024, 5, 7), QTime(0, 30, 5), Qt::UTC);
        std::vector<QuizRow> quizzes = {quiz(QString(), t, kHiraganaMode, 90),
                                        quiz(QStringLiteral("はな,こ"), t.addDays(1), kMixedMode, -1)};
        quizzes[1].practice = true;
        quizzes[1].set_name = QStringLiteral("にがてなことば");
        AnswerRow a = answer(QString(), m_words, 2, 3, QStringLiteral("き\"りん"), t.addSecs(5));
        a.hiragana = QStringLiteral("きりん");
        a.katakana = QStringLiteral("キリン");
        a.hint = true;
        QCOMPARE(quizzes_csv(quizzes),
                 QStringLiteral("\uFEFF学習者,開始,開始日時,終了,終了日時,問題,文字,点数,にがてなことば\r\n"
                                "みんな,2024-05-07T09:30:05+09:00,2024/05/07 09:30:05,2024-05-07T09:31:35+09:00,2024/05/07 09:31:35,どうぶつ,ひらがな,90,0\r\n"
                                "\"はな,こ\",2024-05-08T09:30:05+09:00,2024/05/08 09:30:05,,,にがてなことば,ひらがなとカタカナ,,1\r\n")
                     .toUtf8());
        QVERIFY(quizzes_csv(quizzes).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(answers_csv({a}),
                 QStringLiteral("\uFEFF学習者,日時,日付時刻,問題,列,行,ひらがな,カタカナ,ボード,こたえ,正解,ヒント,なおし,秒\r\n"
                                "みんな,2024-05-07T09:30:10+09:00,2024/05/07 09:30:10,どうぶつ,2,3,きりん,キリン,ひらがな,\"き\"\"りん\",0,1,0,4.3\r\n")
                     .toUtf8());
    }

    // What a learner may be named or a child may type, as a spreadsheet gets it: never a
    // formula; the shipped sets by the names on the start screen.
    void csv_cells_data()
    {
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("cells"); // learner and set cells as written
        QTest::newRow("plain") << "たろう" << "tabemono" << "たろう,たべもの";
        QTest::newRow("equals") << "=1+1" << "sonota1" << "'=1+1,そのほか（１）";
        QTest::newRow("plus") << "+81" << "sonota2" << "'+81,そのほか（２）";
        QTest::newRow("minus") << "-2" << "doubutu" << "'-2,どうぶつ";
        QTest::newRow("at") << "@SUM(A1)" << "doubutu" << "'@SUM(A1),どうぶつ";
        QTest::newRow("tab") << "\t=1" << "doubutu" << "'\t=1,どうぶつ";
        QTest::newRow("carriage return") << "\r=1" << "doubutu" << "\"'\r=1\",どうぶつ";
        QTest::newRow("formula and comma") << "=A1,B1" << "doubutu" << "\"'=A1,B1\",どうぶつ";
        QTest::newRow("inside is harmless") << "a=b" << "doubutu" << "a=b,どうぶつ";
        QTest::newRow("own set as named") << "はな" << "=きょうしつ" << "はな,'=きょうしつ";
    }
    void csv_cells()
    {
        QFETCH(QString, learner);
        QFETCH(QString, set);
        QFETCH(QString, cells);
        QuizRow q = quiz(learner, QDateTime(QDate(2024, 5, 7), QTime(8, 15, 30), Qt::UTC),
                         kHiraganaMode, 90);
        q.set_name = set;
        AnswerRow a = answer(learner, m_words, 0, 0, learner, q.started);
        a.set_name = set;
        const QString quizzes = QString::fromUtf8(quizzes_csv({q}));
        const QString answers = QString::fromUtf8(answers_csv({a}));
        const QString lineStart = QStringLiteral("\r\n") + cells.section(u',', 0, -2);
        QVERIFY2(quizzes.contains(lineStart + QStringLiteral(",2024-05-07T17:15:30+09:00,2024/05/07 17:15:30,")),
                 qPrintable(quizzes));
        QVERIFY2(quizzes.contains(u',' + cells.section(u',', -1) + QStringLiteral(",ひらがな,90,0")),
                 qPrintable(quizzes));
        QVERIFY2(answers.contains(lineStart + QStringLiteral(",2024-05-07T17:15:30+09:00,2024/05/07 17:15:30,") +
                                  cells.section(u',', -1) + u','),
                 qPrintable(answers));
        // What the child spelled is neutralised as well.
        QVERIFY2(answers.contains(QStringLiteral(",ひらがな,") + cells.section(u',', 0, -2) + u','),
                 qPrintable(answers));
    }

    // The export holds what the screen shows: the period chosen, and the learner shown or,
    // on the class tab, everyone.
    void export_what_is_shown_data()
    {
        QTest::addColumn<QString>("learner");
        QTest::addColumn<bool>("wholeClass");
        QTest::addColumn<Period>("period");
        QTest::addColumn<QList<int>>("quizzes"); // of the fixture's, those exported
        QTest::addColumn<QString>("fileName");
        QTest::newRow("one learner, this week")
            << "たろう" << false << Period::ThisWeek << QList<int>{1} << "ぴよもじ-こんしゅう-たろう.csv";
        QTest::newRow("one learner, everything")
            << "たろう" << false << Period::Everything << QList<int>{0, 1} << "ぴよもじ-ぜんぶ-たろう.csv";
        QTest::newRow("games without a name, this month")
            << "" << false << Period::ThisMonth << QList<int>{3} << "ぴよもじ-こんげつ-みんな.csv";
        QTest::newRow("the class, this week")
            << "たろう" << true << Period::ThisWeek << QList<int>{1, 2} << "ぴよもじ-こんしゅう-クラスぜんたい.csv";
        QTest::newRow("the class, everything")
            << "" << true << Period::Everything << QList<int>{0, 1, 2, 3} << "ぴよもじ-ぜんぶ-クラスぜんたい.csv";
    }
    void export_what_is_shown()
    {
        QFETCH(QString, learner);
        QFETCH(bool, wholeClass);
        QFETCH(Period, period);
        QFETCH(QList<int>, quizzes);
        QFETCH(QString, fileName);
        HistoryStore *store = history_store();
        // たろう last month and this week, はなこ this week, the games without a name earlier
        // this month; an answer with each quiz.
        const QuizRow all[] = {quiz(QStringLiteral("たろう"), kNow.addDays(-30), kHiraganaMode, 40),
                               quiz(QStringLiteral("たろう"), kNow.addSecs(-600), kKatakanaMode, 60),
                               quiz(QStringLiteral("はなこ"), kNow.addSecs(-300), kHiraganaMode, 80),
                               quiz(QString(), kNow.addDays(-10), kHiraganaMode, 90)};
        std::vector<QuizRow> expectedQuizzes;
        std::vector<AnswerRow> expectedAnswers;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(store->add_quiz(all[i]));
            const AnswerRow a = answer(all[i].learner, m_words, i, 0, QStringLiteral("あ"),
                                       all[i].started.addSecs(5));
            QVERIFY(store->add_answer(a));
            if (quizzes.contains(i)) {
                expectedQuizzes.push_back(all[i]);
                expectedAnswers.push_back(a);
            }
        }
        frmsinchoku screen(learner);
        screen.show_period(period);
        if (wholeClass)
            screen.findChild<QTabWidget *>("tabsinchoku")->setCurrentIndex(1);
        QCOMPARE(QFileInfo(screen.offered_export_path()).fileName(), fileName);

        QVERIFY(screen.export_csv(m_box->path("out.csv")));
        // The rows as the history gives them back (its ids), in its order.
        std::vector<QuizRow> stored;
        for (const QuizRow &q : store->quizzes())
            for (const QuizRow &e : expectedQuizzes)
                if (q.learner == e.learner && q.started == e.started)
                    stored.push_back(q);
        QCOMPARE(m_box->read("out.csv"), quizzes_csv(stored));
        std::vector<AnswerRow> storedAnswers;
        for (const AnswerRow &a : store->answers())
            for (const AnswerRow &e : expectedAnswers)
                if (a.learner == e.learner && a.at == e.at)
                    storedAnswers.push_back(a);
        QCOMPARE(m_box->read(QStringLiteral("out-こたえ.csv")), answers_csv(storedAnswers));
    }

    // A file of either name already there is named in one question before both are replaced;
    // "いいえ" leaves both as they were.
    void export_asks_before_replacing_data()
    {
        QTest::addColumn<QStringList>("there");
        QTest::addColumn<bool>("yes");
        QTest::newRow("neither there") << QStringList{} << false;
        QTest::newRow("answers file there, no") << QStringList{"out-こたえ.csv"} << false;
        QTest::newRow("answers file there, yes") << QStringList{"out-こたえ.csv"} << true;
        QTest::newRow("both there, no") << QStringList{"out.csv", "out-こたえ.csv"} << false;
        QTest::newRow("both there, yes") << QStringList{"out.csv", "out-こたえ.csv"} << true;
    }
    void export_asks_before_replacing()
    {
        QFETCH(QStringList, there);
        QFETCH(bool, yes);
        QVERIFY(history_store()->add_quiz(quiz(QString(), kNow, kHiraganaMode, 60)));
        for (const QString &name : there)
            m_box->write(name, "old");
        frmsinchoku screen{QString()};
        message_test::reset();
        message_test::set_next_answer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        const bool written = there.isEmpty() || yes;
        QCOMPARE(screen.save_export(m_box->path("out.csv")), written);
        if (!there.isEmpty()) {
            const ShownMessage &question = message_test::shown().at(0);
            QCOMPARE(question.buttons, MessageButtons::YesNo);
            for (const QString &name : {QStringLiteral("out.csv"), QStringLiteral("out-こたえ.csv")})
                QCOMPARE(question.text.contains(QDir::toNativeSeparators(m_box->path(name))),
                         there.contains(name));
        }
        for (const QString &name : {QStringLiteral("out.csv"), QStringLiteral("out-こたえ.csv")})
            QCOMPARE(m_box->read(name) == "old", !written && there.contains(name));
    }

    // A learner's name from the history may hold what no file name may.
    void export_file_names_data()
    {
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("as named") << "はなこ" << "ぴよもじ-ぜんぶ-はなこ.csv";
        QTest::newRow("path and drive") << "a/b\\c:d" << "ぴよもじ-ぜんぶ-a_b_c_d.csv";
        QTest::newRow("quote and star") << "\"x*?\"" << "ぴよもじ-ぜんぶ-_x___.csv";
    }
    void export_file_names()
    {
        QFETCH(QString, learner);
        QFETCH(QString, fileName);
        QCOMPARE(export_file_name(period_name(Period::Everything), learner), fileName);
    }

    // The dialog offers the name of what is shown and leaves the question of replacing to
    // the screen, which asks about both files at once.
    void export_dialog()
    {
        frmsinchoku screen(QStringLiteral("たろう"));
        screen.show_period(Period::ThisMonth);
        std::unique_ptr<QFileDialog> dialog(screen.make_export_dialog());
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                 QStringLiteral("ぴよもじ-こんげつ-たろう.csv"));
    }

    // Export from the screen writes both files; the first is the one the Save dialog named.
    void export_writes_both_files()
    {
        HistoryStore *store = history_store();
        QVERIFY(store->add_quiz(quiz(QString(), kNow, kHiraganaMode, 60)));
        frmsinchoku screen{QString()};
        const QString path = m_box->path("out.csv");
        QVERIFY(screen.export_csv(path));
        QCOMPARE(m_box->read("out.csv"), quizzes_csv(store->quizzes()));
        QCOMPARE(m_box->read(QStringLiteral("out-こたえ.csv")), answers_csv({}));
        QVERIFY(!screen.export_csv(m_box->path("no/such/folder/out.csv")));
        QVERIFY(message_test::shown().back().text.contains(QStringLiteral("保存できませんでした")));
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
    WordTable m_words;
};

QTEST_MAIN(tst_frmsinchoku)
#include "tst_frmsinchoku.moc"
