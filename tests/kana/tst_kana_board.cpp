// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "kana_board.h"

#include <QTest>

using namespace piyo;

namespace
{
// Cells the board must report as disabled and leave empty on both scripts.
// disabled_cells_hold_no_kana checks every cell against this list, so the list and the count of 14
// there must change together.
constexpr int kDisabled[] = {18, 19, 26, 28, 37, 43, 44, 54, 55, 61, 62, 64, 73, 79};

// This is a range check on one UTF-16 code unit, from small ぁ up to ゖ. A hiragana caption outside
// that range fails caption_tables.
bool is_hiragana(QChar c)
{
    return c >= u'ぁ' && c <= u'ゖ';
}
// This accepts katakana from ァ to ヶ plus the long-vowel mark ー. ー lies outside that range but is a
// caption on the katakana board.
bool is_katakana(QChar c)
{
    return (c >= u'ァ' && c <= u'ヶ') || c == u'ー';
}
} // namespace

class tst_kana_board : public QObject
{
    Q_OBJECT
private slots:
    // Expected count of non-empty captions for each script. Katakana has one more than hiragana,
    // the ー in cell 25.
    void caption_tables_data()
    {
        QTest::addColumn<KanaScript>("script");
        QTest::addColumn<int>("kana");
        QTest::newRow("hiragana") << KanaScript::Hiragana << 75;
        QTest::newRow("katakana") << KanaScript::Katakana << 76;
    }
    // Walks every cell and counts only the non-empty captions. Each one must be exactly one
    // character of the board's script. Indices -1 and kCells, just outside the range, must give an
    // empty caption rather than fail.
    void caption_tables()
    {
        QFETCH(KanaScript, script);
        QFETCH(int, kana);
        int count = 0;
        for (int i = 0; i < KanaBoard::kCells; ++i) {
            const QString c = KanaBoard::caption(script, i);
            if (c.isEmpty())
                continue;
            ++count;
            QCOMPARE(c.size(), 1);
            QVERIFY2(script == KanaScript::Hiragana ? is_hiragana(c[0]) : is_katakana(c[0]),
                     qPrintable(QStringLiteral("cell %1: %2").arg(i).arg(c)));
        }
        QCOMPARE(count, kana);
        QVERIFY(KanaBoard::caption(script, -1).isEmpty());
        QVERIFY(KanaBoard::caption(script, KanaBoard::kCells).isEmpty());
    }

    void boards_match_cell_for_cell()
    {
        // A kana typed into the wrong cell of one table shows up as a mismatch here: the two
        // scripts differ by a fixed code distance, and only ー has no hiragana partner.
        for (int i = 0; i < KanaBoard::kCells; ++i) {
            const QString h = KanaBoard::caption(KanaScript::Hiragana, i);
            const QString k = KanaBoard::caption(KanaScript::Katakana, i);
            // Cell 25 is the only exception: it is empty on hiragana and ー on katakana. It is
            // checked apart and skipped by the general rule below.
            if (i == 25) {
                QVERIFY(h.isEmpty());
                QCOMPARE(k, QStringLiteral("ー"));
                continue;
            }
            // Everywhere else, both tables are empty together or filled together. For example, か
            // (U+304B) plus 0x60 is カ (U+30AB).
            QCOMPARE(h.isEmpty(), k.isEmpty());
            if (!h.isEmpty())
                QCOMPARE(k[0].unicode(), char16_t(h[0].unicode() + 0x60));
        }
    }

    // The chart reads right to left and top to bottom: あ in cell 17 is the top right corner and お
    // in cell 89 the bottom right. The small kana sit in cells 0, 1, 36 and 72, the same cells
    // font_sizes treats as small.
    void chart_positions_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("hiragana");
        QTest::newRow("あ top right") << 17 << "あ";
        QTest::newRow("お bottom right") << 89 << "お";
        QTest::newRow("わ read by the hint") << 8 << "わ";
        QTest::newRow("を") << 80 << "を";
        QTest::newRow("ん") << 7 << "ん";
        QTest::newRow("small ゃ") << 0 << "ゃ";
        QTest::newRow("small っ") << 1 << "っ";
        QTest::newRow("small ゅ") << 36 << "ゅ";
        QTest::newRow("small ょ") << 72 << "ょ";
        QTest::newRow("ぱ") << 2 << "ぱ";
        QTest::newRow("ぽ") << 74 << "ぽ";
        QTest::newRow("が") << 6 << "が";
        QTest::newRow("ゆ") << 46 << "ゆ";
        QTest::newRow("ち") << 32 << "ち";
    }
    void chart_positions()
    {
        QFETCH(int, cell);
        QFETCH(QString, hiragana);
        QCOMPARE(KanaBoard::caption(KanaScript::Hiragana, cell), hiragana);
    }

    // Checks every cell both ways: listed cells must be disabled and empty on both scripts, and
    // unlisted cells enabled. The count reaches 14 only if every entry in kDisabled is distinct
    // and within 0 to kCells - 1.
    void disabled_cells_hold_no_kana()
    {
        int disabled = 0;
        for (int i = 0; i < KanaBoard::kCells; ++i) {
            const bool listed =
                std::find(std::begin(kDisabled), std::end(kDisabled), i) != std::end(kDisabled);
            QCOMPARE(KanaBoard::is_enabled(i), !listed);
            if (listed) {
                ++disabled;
                QVERIFY(KanaBoard::caption(KanaScript::Hiragana, i).isEmpty());
                QVERIFY(KanaBoard::caption(KanaScript::Katakana, i).isEmpty());
            }
        }
        QCOMPARE(disabled, 14);
        QVERIFY(KanaBoard::is_enabled(25)); // empty on hiragana, ー on katakana
    }

    // Colours belong to columns, not to kana. A disabled cell still gets one, and ぼ and が both
    // come out green.
    void column_colours_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("ゃ grey") << 0 << QColor(128, 128, 128);
        QTest::newRow("disabled cell keeps its column's grey") << 19 << QColor(128, 128, 128);
        QTest::newRow("ぱ cyan") << 2 << QColor(0, 255, 255);
        QTest::newRow("ぼ green") << 75 << QColor(0, 255, 0);
        QTest::newRow("が green") << 6 << QColor(0, 255, 0);
        QTest::newRow("ん yellow") << 7 << QColor(255, 255, 0);
        QTest::newRow("あ yellow") << 17 << QColor(255, 255, 0);
    }
    void column_colours()
    {
        QFETCH(int, cell);
        QFETCH(QColor, colour);
        QCOMPARE(KanaBoard::back_colour(cell), colour);
    }

    // Tests every cell at three scales, one of them irregular. The four small-kana cells are 20
    // points and all others 28, multiplied by the scale. QCOMPARE on float compares fuzzily, so
    // last-bit differences in that product pass.
    void font_sizes()
    {
        for (const float scale : {1.0f, 1.25f, 1.7302158f}) {
            for (int i = 0; i < KanaBoard::kCells; ++i) {
                const bool small = i == 0 || i == 1 || i == 36 || i == 72;
                QCOMPARE(KanaBoard::font_points(i, scale), (small ? 20.0f : 28.0f) * scale);
            }
        }
    }

    // These rows agree with a 40-point step and 18 cells per row at scale 1. Cell 17 is column 17
    // of row 0, giving x = 17 × 40 = 680. Cell 89 is row 4, column 17, giving (680, 160), or (850,
    // 200) at scale 1.25.
    void geometry_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("1: first") << 1.0f << 0 << QPointF(0, 0);
        QTest::newRow("1: あ") << 1.0f << 17 << QPointF(680, 0);
        QTest::newRow("1: お") << 1.0f << 89 << QPointF(680, 160);
        QTest::newRow("1.25: お") << 1.25f << 89 << QPointF(850, 200);
        // Unrounded steps: rounding each step would drift a row by several pixels.
        QTest::newRow("1.3: second") << 1.3f << 1 << QPointF(52.0f, 0);
        // The expected x is the float product 680 × 1.31, so the origin must be the unrounded step
        // times the column, not a rounded pixel position.
        QTest::newRow("1.31: あ") << 1.31f << 17 << QPointF(680 * 1.31f, 0);
    }
    void geometry()
    {
        QFETCH(float, scale);
        QFETCH(int, cell);
        QFETCH(QPointF, origin);
        QCOMPARE(KanaBoard::cell_origin(cell, scale), origin);
    }

    void composing_data()
    {
        // Steps: a number clicks that cell, "h"/"k" switch the board, "c" clears the word.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("word");
        // Each click appends the caption of that cell in the board's current script, in click
        // order.
        QTest::newRow("click order") << QStringList{"35", "17"} << "いあ";
        QTest::newRow("spelt") << QStringList{"14", "25", "34"} << "たき";
        // Clicks on disabled cells add nothing, so the word stays empty.
        QTest::newRow("disabled cell") << QStringList{"18", "19", "79"} << "";
        // Cell 25 clicked on hiragana adds nothing, because its caption there is empty. After
        // switching to katakana, cell 16 gives カ and cell 25 gives ー.
        QTest::newRow("ー on katakana only") << QStringList{"25", "k", "16", "25"} << "カー";
        QTest::newRow("same cell thrice") << QStringList{"17", "17", "17"} << "あああ";
        // Switching script keeps the letters already in the word and changes only what later
        // clicks add.
        QTest::newRow("switch keeps the word")
            << QStringList{"16", "k", "16", "h", "16"} << "かカか";
        // Clearing an already empty word has no effect, and clicks after a clear start a new word.
        QTest::newRow("clear then on") << QStringList{"16", "c", "c", "17"} << "あ";
    }
    // Replays the steps on a fresh KanaBoard. Any step other than h, k or c is read as a cell
    // index through toInt.
    void composing()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, word);
        KanaBoard board;
        for (const QString &step : steps) {
            if (step == "h")
                board.set_script(KanaScript::Hiragana);
            else if (step == "k")
                board.set_script(KanaScript::Katakana);
            else if (step == "c")
                board.clear_word();
            else
                board.click(step.toInt());
        }
        QCOMPARE(board.word(), word);
    }
};

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(tst_kana_board)
#include "tst_kana_board.moc"
