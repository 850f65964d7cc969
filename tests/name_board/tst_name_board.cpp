// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "kana_board.h"
#include "name_board_dialog.h"
#include "test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace piyo;

namespace
{
// Looks a button up by its object name, so every test depends on names such as "cmdkimeru" and
// "cmdkatakana" staying as they are.
QPushButton *button(QWidget *w, const QString &name)
{
    return w->findChild<QPushButton *>(name);
}
// Cells are named "lbl1(i)"; fits_the_screen reaches index 89, which is the last cell of the grid.
QPushButton *cell(QWidget *w, int i)
{
    return button(w, QStringLiteral("lbl1(%1)").arg(i));
}
// Reads the "lblkana" label, so the tests can check that the displayed name matches board.name().
QString shown_name(QWidget *w)
{
    return w->findChild<QLabel *>("lblkana")->text();
}
} // namespace

class tst_name_board : public QObject
{
    Q_OBJECT
private slots:
    // Each test function gets a fresh Sandbox and a 1024 x 768 screen; fits_the_screen replaces
    // the screen size after this.
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        test_doubles().screen_size = QSize(1024, 768);
    }
    void cleanup() { m_box.reset(); }

    // Each row pairs a screen with the cell side the board should choose. At 1024 x 768 the 18 x 5
    // cells span 918 x 255.
    void fits_the_screen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("side");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 51;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 80;
        QTest::newRow("800 x 600") << QSize(800, 600) << 40;
        QTest::newRow("640 x 480") << QSize(640, 480) << 31;
    }
    void fits_the_screen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, side);
        test_doubles().screen_size = screen;
        NameBoardDialog board{QString()};
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QCOMPARE(cell(&board, 0)->size(), QSize(side, side));
        // Cell 89 lies 17 sides across and 4 down from cell 0, so the cells touch without gaps. At
        // side 51 the offset is (867, 204).
        QCOMPARE(cell(&board, 89)->pos() - cell(&board, 0)->pos(), QPoint(17 * side, 4 * side));
        // The board must fit the screen's width and leave at least 60 pixels of its height free.
        QVERIFY(board.width() <= screen.width() && board.height() <= screen.height() - 60);
        // Nothing overlaps and nothing is cut off.
        const QList<QWidget *> controls = board.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Only direct children are compared, each pair both ways. The last cell is then checked
        // against picboard's contents rectangle.
        for (QWidget *a : controls) {
            QVERIFY(board.rect().contains(a->geometry()));
            for (QWidget *b : controls)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " " + b->objectName()));
        }
        QVERIFY(board.findChild<QWidget *>("picboard")->contentsRect().contains(
            cell(&board, 89)->geometry()));
    }

    // Opened with an empty name, the board starts on hiragana. After cmdkatakana, every caption
    // changes to the katakana one.
    void the_quiz_boards_cells_and_colours()
    {
        NameBoardDialog board{QString()};
        for (int i = 0; i < KanaBoard::kCells; ++i) {
            QCOMPARE(cell(&board, i)->text(), KanaBoard::caption(KanaScript::Hiragana, i));
            QCOMPARE(cell(&board, i)->isEnabled(), KanaBoard::is_enabled(i));
            // A corner of the face, inside the raised edge and away from the kana.
            const QImage face = cell(&board, i)->grab().toImage();
            // The colour is sampled two pixels from the left and three from the bottom.
            QCOMPARE(face.pixelColor(2, face.height() - 3), KanaBoard::back_colour(i));
        }
        QTest::mouseClick(button(&board, "cmdkatakana"), Qt::LeftButton);
        for (int i = 0; i < KanaBoard::kCells; ++i)
            QCOMPARE(cell(&board, i)->text(), KanaBoard::caption(KanaScript::Katakana, i));
    }

    // A numeric step clicks that cell; any other step clicks the button with that name.
    void spelling_data()
    {
        // Cells by index (row × 18 + column): 14 た, 16 か, 53 う, 81 ろ, 25 ー on the
        // katakana board and empty on the hiragana one, 18 and 79 disabled; buttons by name.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("name");
        QTest::newRow("hiragana") << "" << QStringList{"14", "81", "53"} << "たろう";
        // 18 and 79 are disabled, and 25 is blank on the hiragana board, so only た is added.
        QTest::newRow("disabled cells add nothing")
            << "" << QStringList{"18", "14", "79", "25"} << "た";
        QTest::newRow("both scripts")
            << "" << QStringList{"14", "cmdkatakana", "25", "cmdhiragana", "14"} << "たーた";
        QTest::newRow("one step back") << "" << QStringList{"14", "16", "cmdhitotu"} << "た";
        QTest::newRow("one step back on nothing") << "" << QStringList{"cmdhitotu"} << "";
        QTest::newRow("goes on from the box") << "たろ" << QStringList{"53"} << "たろう";
        // けす empties the whole name, so か starts a new one.
        QTest::newRow("けす") << "たろ" << QStringList{"cmdkesu", "16"} << "か";
    }
    void spelling()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, name);
        NameBoardDialog board(start);
        QCOMPARE(shown_name(&board), start);
        for (const QString &step : steps) {
            bool isCell = false;
            // toInt fails on a button name such as "cmdhitotu", which sends the step to button()
            // instead of cell().
            const int i = step.toInt(&isCell);
            QTest::mouseClick(isCell ? cell(&board, i) : button(&board, step), Qt::LeftButton);
        }
        QCOMPARE(board.name(), name);
        QCOMPARE(shown_name(&board), name);
    }

    void typing_data()
    {
        QTest::addColumn<bool>("katakana");
        QTest::addColumn<QString>("keys"); // see testing::type_keys
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<int>("result"); // -1: still open
        // The result is 1 when the board was accepted, 0 when it was left, and -1 when it is still
        // open.
        QTest::newRow("romaji, Enter") << false << "tarou⏎" << "たろう" << "" << 1;
        QTest::newRow("n ends at きめる") << false << "ken⏎" << "けん" << "" << 1;
        QTest::newRow("katakana and ー") << true << "jo-ji⏎" << "ジョージ" << "" << 1;
        QTest::newRow("pending shown") << false << "tak" << "た" << "k" << -1;
        QTest::newRow("backspace letters, then a kana")
            << false << "kasaky⌫⌫⌫" << "か" << "" << -1;
        // Letters that spell kana the board lacks add nothing, so only と from "to" remains.
        QTest::newRow("what the board lacks") << false << "lavuto" << "と" << "" << -1;
        QTest::newRow("kana keys") << false << "ﾀﾛｳ⏎" << "たろう" << "" << 1;
        QTest::newRow("escape leaves") << false << "taro⎋" << "たろ" << "" << 0;
    }
    void typing()
    {
        QFETCH(bool, katakana);
        QFETCH(QString, keys);
        QFETCH(QString, name);
        QFETCH(QString, pending);
        QFETCH(int, result);
        NameBoardDialog board{QString()};
        // Presetting -1 tells a board that is still open apart from one that was accepted (1) or
        // rejected (0).
        board.setResult(-1);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        if (katakana)
            QTest::mouseClick(button(&board, "cmdkatakana"), Qt::LeftButton);
        testing::type_keys(&board, keys);
        QCOMPARE(board.name(), name);
        QCOMPARE(shown_name(&board), name);
        auto *letters = board.findChild<QLabel *>("lblromaji");
        // A hidden pending label counts as empty, so the rows with no pending letters also pass
        // when the label is hidden.
        QCOMPARE(letters->isVisible() ? letters->text() : QString(), pending);
        QCOMPARE(board.result(), result);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter takes the name") << int(Qt::Key_Return) << "たか" << int(QDialog::Accepted);
        QTest::newRow("Escape leaves") << int(Qt::Key_Escape) << "たか" << int(QDialog::Rejected);
        QTest::newRow("Backspace takes one back") << int(Qt::Key_Backspace) << "た" << -1;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(int, result);
        NameBoardDialog board{QString()};
        board.setResult(-1);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        // Clicking た then か should move the focus to きめる, which then receives the key press.
        QTest::mouseClick(cell(&board, 14), Qt::LeftButton);
        QTest::mouseClick(cell(&board, 16), Qt::LeftButton);
        QCOMPARE(board.focusWidget(), button(&board, "cmdkimeru"));
        QTest::keyClick(board.focusWidget(), Qt::Key(key));
        QCOMPARE(board.name(), name);
        QCOMPARE(board.result(), result);
    }

private:
    // Created in init and destroyed in cleanup, so each test row starts with its own sandbox.
    std::unique_ptr<testing::Sandbox> m_box;
};

QTEST_MAIN(tst_name_board)
#include "tst_name_board.moc"
