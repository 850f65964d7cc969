// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_fakes.h"
#include "quiz_rules.h"
#include "quiz_run.h"
#include "shared_state.h"

#include <QSet>
#include <QTest>

using namespace piyo;
using piyo::testing::ScriptedRandom;

namespace
{
// Four filled cells and nothing else: the first cell, the last cell (7, 5), a name with small kana
// at (3, 2), and (1, 1), which also takes two other names, one of them kept in katakana. The
// answer, hint and run tests below all read this table.
WordTable sample_words()
{
    WordTable words;
    words.hiragana_words[0][0] = QStringLiteral("ぞう");
    words.katakana_words[0][0] = QStringLiteral("ゾウ");
    words.hiragana_words[7][5] = QStringLiteral("てんとうむし");
    words.katakana_words[7][5] = QStringLiteral("テントウムシ");
    words.hiragana_words[3][2] = QStringLiteral("きょうりゅう");
    words.katakana_words[3][2] = QStringLiteral("キョウリュウ");
    words.hiragana_words[1][1] = QStringLiteral("いえ");
    words.katakana_words[1][1] = QStringLiteral("イエ");
    // The rows of right_answer expect these other names to match in either script: "オウチ" and "はうす"
    // are both right, but a name mixing scripts, such as "おうチ", is not.
    words.other_words[1][1] = {QStringLiteral("おうち"), QStringLiteral("ハウス")};
    return words;
}
} // namespace

// Tests the quiz rules without any screen: answer checking, drawing a cell, choosing the kana
// board, hints, scaling, captions and the QuizRun state as a quiz runs.
class tst_quiz_rules : public QObject
{
    Q_OBJECT
private slots:
    void right_answer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("right");
        // The answer must equal one of the cell's names in full, in one script. Small kana must
        // stay small, so "きようりゆう" fails, and the right word at the wrong cell fails too.
        QTest::newRow("hiragana name") << "ぞう" << 0 << 0 << true;
        QTest::newRow("katakana name") << "ゾウ" << 0 << 0 << true;
        QTest::newRow("last cell") << "テントウムシ" << 7 << 5 << true;
        QTest::newRow("small kana") << "きょうりゅう" << 3 << 2 << true;
        QTest::newRow("big kana for small") << "きようりゆう" << 3 << 2 << false;
        QTest::newRow("scripts mixed") << "ぞウ" << 0 << 0 << false;
        QTest::newRow("name cut short") << "ぞ" << 0 << 0 << false;
        QTest::newRow("one kana too many") << "ぞうう" << 0 << 0 << false;
        QTest::newRow("nothing spelt") << "" << 0 << 0 << false;
        QTest::newRow("another picture's name") << "ぞう" << 7 << 5 << false;
        QTest::newRow("other name on the hiragana board") << "おうち" << 1 << 1 << true;
        QTest::newRow("other name on the katakana board") << "オウチ" << 1 << 1 << true;
        QTest::newRow("other name kept in katakana, typed in hiragana") << "はうす" << 1 << 1
                                                                        << true;
        QTest::newRow("other name kept in katakana") << "ハウス" << 1 << 1 << true;
        QTest::newRow("other name in mixed scripts") << "おうチ" << 1 << 1 << false;
        QTest::newRow("other name cut short") << "おう" << 1 << 1 << false;
        QTest::newRow("another picture's other name") << "おうち" << 0 << 0 << false;
    }
    void right_answer()
    {
        QFETCH(QString, answer);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(bool, right);
        // Each row builds a fresh table, so no row depends on another.
        QCOMPARE(is_right_answer(answer, sample_words(), {column, row}), right);
    }

    void drawing_a_picture_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // The first value picks the column out of 8 and the second the row out of 6. For example,
        // 0.5 gives 0.5 × 8 = 4 and 0.5 × 6 = 3, so cell (4, 3). A source that returns 1.0 still
        // lands on (7, 5).
        QTest::newRow("lowest") << 0.0 << 0.0 << 0 << 0;
        QTest::newRow("highest") << 0.9999 << 0.9999 << 7 << 5;
        QTest::newRow("column first, then row") << 0.5 << 0.5 << 4 << 3;
        QTest::newRow("a source that reaches 1") << 1.0 << 1.0 << 7 << 5;
    }
    void drawing_a_picture()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(int, column);
        QFETCH(int, row);
        ScriptedRandom random;
        random.values << first << second;
        QCOMPARE(draw_picture(random), (PictureCell{column, row}));
        // ScriptedRandom counts restarts of its script; each draw is expected to restart it
        // exactly once.
        QCOMPARE(random.restarts, 1);
    }

    void mixed_board_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("coin");
        QTest::addColumn<KanaScript>("board");
        QTest::addColumn<int>("draws");
        // Kind 1 goes to katakana without drawing. Any other kind, even an unknown one like 2,
        // draws one coin: below 0.5 gives katakana (0.49), and 0.5 or more gives hiragana (0.5 and
        // 0.7).
        QTest::newRow("katakana word, coin for hiragana") << 1 << 0.9 << KanaScript::Katakana << 0;
        QTest::newRow("katakana word, coin for katakana") << 1 << 0.1 << KanaScript::Katakana << 0;
        QTest::newRow("other word, low coin") << 0 << 0.49 << KanaScript::Katakana << 1;
        QTest::newRow("other word, high coin") << 0 << 0.5 << KanaScript::Hiragana << 1;
        QTest::newRow("unknown kind tosses too") << 2 << 0.7 << KanaScript::Hiragana << 1;
    }
    void mixed_board()
    {
        QFETCH(int, kind);
        QFETCH(double, coin);
        QFETCH(KanaScript, board);
        QFETCH(int, draws);
        ScriptedRandom random;
        random.values << coin;
        // Kind is narrowed to qint16 because board_for_word takes that type.
        QCOMPARE(board_for_word(static_cast<qint16>(kind), random), board);
        QCOMPARE(random.draws, draws);
    }

    void board_for_each_mode()
    {
        QCOMPARE(board_for_mode(kHiraganaMode), KanaScript::Hiragana);
        QCOMPARE(board_for_mode(kKatakanaMode), KanaScript::Katakana);
        // Mixed mode has no fixed board, so board_for_mode returns an empty optional; the board is
        // then chosen per word with board_for_word.
        QVERIFY(!board_for_mode(kMixedMode));
        QVERIFY(is_mixed_mode(kMixedMode));
        QVERIFY(!is_mixed_mode(kHiraganaMode));
    }

    // The hint teaches the picture's own name, whatever else is accepted.
    void hint_uses_the_own_name()
    {
        // Cell (1, 1) also takes おうち, but the hint is the first kana of its own name いえ or イエ.
        QCOMPARE(hint_for(sample_words(), {1, 1}, KanaScript::Hiragana), QStringLiteral("い"));
        QCOMPARE(hint_for(sample_words(), {1, 1}, KanaScript::Katakana), QStringLiteral("イ"));
    }

    // A set of twelve pictures scattered over the sheet: every draw lands on one of them,
    // and each of them can come.
    void never_asks_an_empty_cell()
    {
        // The first value is swept from 0 to 0.999 in 1000 steps, and the second is held near 1.
        // Every draw must land on one of the twelve cells, and all twelve must appear. The key
        // column * 6 + row is unique because a row is below 6.
        WordTable words;
        const QList<PictureCell> filled = {{0, 0}, {0, 5}, {1, 2}, {2, 2}, {3, 0}, {3, 5},
                                           {4, 4}, {5, 1}, {6, 3}, {7, 0}, {7, 4}, {7, 5}};
        for (const PictureCell &c : filled) {
            words.hiragana_words[c.column][c.row] = QStringLiteral("ねこ");
            words.katakana_words[c.column][c.row] = QStringLiteral("ネコ");
        }
        QSet<int> seen;
        for (int i = 0; i < 1000; ++i) {
            ScriptedRandom random;
            random.values << i / 1000.0 << 0.999999;
            const PictureCell cell = draw_picture(random, words);
            QVERIFY2(filled.contains(cell), qPrintable(QString::number(i)));
            QCOMPARE(random.restarts, 1);
            seen.insert(cell.column * 6 + cell.row);
        }
        QCOMPARE(seen.size(), filled.size());
        // A random source that strays to 1.0 still names a picture.
        ScriptedRandom edge;
        // With only 1.0 scripted, the draw still returns a filled cell.
        edge.values << 1.0;
        QVERIFY(filled.contains(draw_picture(edge, words)));
    }

    // How many different pictures ten questions bring, for sets of a given size: a small
    // set asks each of its pictures before any comes again; a larger set keeps the plain
    // draw, repeats and all. The random source always says 0, the first picture left.
    void few_pictures_asked_in_turn_data()
    {
        // Cell i sits at column i % 8, row i / 8, so the sheet fills eight cells per row. The rows
        // put the turn-taking limit kFewPictures between 19 and 20 pictures: 19 gives 19 different
        // pictures, but 20 repeats the first one every time.
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("draws");
        QTest::addColumn<int>("different");
        QTest::newRow("ten of ten") << 10 << 10 << 10;
        QTest::newRow("twelve, ten asked") << 12 << 10 << 10;
        QTest::newRow("twelve, all then again") << 12 << 20 << 12;
        QTest::newRow("nineteen") << 19 << 19 << 19;
        QTest::newRow("twenty keeps the plain draw") << 20 << 10 << 1;
        QTest::newRow("a shipped set keeps the plain draw") << 48 << 10 << 1;
    }
    void few_pictures_asked_in_turn()
    {
        QFETCH(int, pictures);
        QFETCH(int, draws);
        QFETCH(int, different);
        WordTable words;
        for (int i = 0; i < pictures; ++i) {
            words.hiragana_words[i % 8][i / 8] = QStringLiteral("ねこ");
            words.katakana_words[i % 8][i / 8] = QStringLiteral("ネコ");
        }
        // asked is kept across all draws of a row; it is how draw_picture knows which pictures
        // this round has already asked.
        std::vector<PictureCell> asked;
        QSet<int> seen;
        QList<int> order;
        for (int i = 0; i < draws; ++i) {
            // A fresh source with nothing scripted is used each time; per the comment above, it
            // answers 0.
            ScriptedRandom random;
            const PictureCell cell = draw_picture(random, words, asked);
            QVERIFY(has_picture(words, cell.column, cell.row));
            seen.insert(cell.column * 6 + cell.row);
            order << cell.column * 6 + cell.row;
        }
        // For 12 pictures and 20 draws, all 12 come before any repeat. Then order.mid(12, 8) must
        // equal order.mid(0, 8), so the second round starts like the first.
        QCOMPARE(seen.size(), different);
        // Starting over, the first round's order comes again.
        if (draws > pictures && pictures < kFewPictures)
            QCOMPARE(order.mid(pictures, draws - pictures), order.mid(0, draws - pictures));
    }

    void hint_data()
    {
        QTest::addColumn<KanaScript>("shown");
        QTest::addColumn<QString>("hint");
        QTest::newRow("hiragana board") << KanaScript::Hiragana << "き";
        QTest::newRow("katakana board") << KanaScript::Katakana << "キ";
    }
    void hint()
    {
        QFETCH(KanaScript, shown);
        QFETCH(QString, hint);
        QCOMPARE(hint_for(sample_words(), {3, 2}, shown), hint);
        // An empty table has no name to hint from, so the hint is empty.
        QCOMPARE(hint_for(WordTable{}, {1, 1}, shown), QString());
    }

    void quiz_fits_the_width()
    {
        // The rows expect a base width of 770: 1.25 × 770 ≈ 962 fits in 1024 and is kept. But 1.81
        // × 770 ≈ 1394 is wider than 1280, so the scale becomes 1280 / 770 ≈ 1.66.
        QCOMPARE(quiz_scale(1.25f, 1024), 1.25f);            // 962 pixels wide: fits
        QCOMPARE(quiz_scale(1.81f, 1280), 1280.0f / 770.0f); // would be 1394 wide
    }

    void question_captions()
    {
        // Only the first number is full-width, as the screen is designed.
        QCOMPARE(question_caption(0), QStringLiteral("だい１もん"));
        QCOMPARE(question_caption(1), QStringLiteral("だい2もん"));
        // The index is zero-based, so index 9 shows 10, in half-width digits.
        QCOMPARE(question_caption(9), QStringLiteral("だい10もん"));
    }

    void a_run_starts_afresh()
    {
        // Values left over from an earlier run, which start() must clear. record_pending must be
        // set so that the new run gets recorded.
        SharedState shared;
        shared.correct_count = 7;
        shared.check_busy = true;
        QuizRun run(shared);
        run.start();
        QCOMPARE(shared.correct_count, qint16(0));
        QVERIFY(!shared.check_busy);
        QVERIFY(shared.record_pending);
        QCOMPARE(run.question(), 0);
        QVERIFY(!run.correcting());
    }

    void ten_answers_end_the_quiz()
    {
        SharedState shared;
        QuizRun run(shared);
        run.start();
        const WordTable words = sample_words();
        // Questions 0, 3, 6 and 9 are answered right with ゾウ, so 4 are right. Each right answer
        // gets tile q / 3, which counts up 0, 1, 2, 3, while a wrong answer "ぞ" gets tile -1.
        // end_pause reports the end only after the tenth question.
        for (int q = 0; q < QuizRun::kQuestions; ++q) {
            run.ask({0, 0});
            const auto check = run.check(q % 3 == 0 ? "ゾウ" : "ぞ", words);
            QVERIFY(check);
            QCOMPARE(check->sound, QString(q % 3 == 0 ? "seikai.wav" : "matigai.wav"));
            QCOMPARE(check->tile, q % 3 == 0 ? q / 3 : -1);
            QCOMPARE(run.end_pause(), q == QuizRun::kQuestions - 1);
        }
        QCOMPARE(shared.correct_count, qint16(4));
        // check_busy is not cleared after the last pause, so the finished quiz refuses further
        // checks.
        QVERIFY(shared.check_busy); // nothing more is checked on a finished quiz
    }

    void a_second_check_while_pausing_does_nothing()
    {
        SharedState shared;
        QuizRun run(shared);
        run.start();
        run.ask({0, 0});
        // While the pause after a check lasts, a second check returns nothing and the score stays
        // at 1.
        QVERIFY(run.check("ぞう", sample_words()));
        QVERIFY(!run.check("ぞう", sample_words()));
        QCOMPARE(shared.correct_count, qint16(1));
        // もどる during the pause: the end of the pause moves on regardless.
        run.begin_correction();
        run.end_pause();
        QVERIFY(!shared.check_busy);
        QVERIFY(!run.correcting());
        QCOMPARE(run.question(), 1);
    }

    void a_correction_keeps_the_score_and_the_number()
    {
        SharedState shared;
        QuizRun run(shared);
        run.start();
        const WordTable words = sample_words();
        run.ask({0, 0});
        run.check("ぞう", words);
        run.end_pause();
        run.ask({7, 5});

        // A correction on question 1 shows the previous picture (0, 0) again. A right redo is
        // marked as a redo and gets no tile, no sound and no point. end_pause then returns false
        // and keeps question 1.
        run.begin_correction();
        QVERIFY(run.correcting());
        QCOMPARE(run.shown(), (PictureCell{0, 0}));
        const auto redo = run.check("ゾウ", words);
        QVERIFY(redo && redo->right && redo->redo);
        QCOMPARE(redo->tile, -1);
        QVERIFY(redo->sound.isEmpty());
        QVERIFY(!run.end_pause());
        QCOMPARE(run.question(), 1); // the same number is asked again
        QCOMPARE(shared.correct_count, qint16(1));
        QVERIFY(!run.correcting());
        QCOMPARE(run.previous(), (PictureCell{0, 0})); // もどる again asks the same picture

        // A second correction, answered with another picture's name. It is checked and found
        // wrong, and the score does not change.
        const auto wrongRedo = [&] {
            run.begin_correction();
            return run.check("てんとうむし", words);
        }();
        QVERIFY(wrongRedo && !wrongRedo->right);
        QCOMPARE(shared.correct_count, qint16(1));
    }
};

// QTEST_APPLESS_MAIN starts no application object; these tests open no window.
QTEST_APPLESS_MAIN(tst_quiz_rules)
#include "tst_quiz_rules.moc"
