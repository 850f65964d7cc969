// SPDX-License-Identifier: GPL-3.0-or-later
// Spells on the name board as a child does, once a screen's button has opened it modal.
#pragma once

#include "name_board_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace piyo::testing
{

// Each character of the steps clicks the cell showing that kana, or one of the board's
// buttons: "H" ひらがな, "K" カタカナ, "X" けす, "<" ひとつけす, "Y" やめる. Unless the
// steps end with "Y", きめる follows. Arrange this before the click that opens the board.
inline void spell_on_name_board_when_open(const QString &steps, bool *done)
{
    QTimer::singleShot(0, qApp, [steps, done] {
        auto *board = qobject_cast<NameBoardDialog *>(QApplication::activeModalWidget());
        if (!board)
            return;
        const auto press = [board](const char *name) {
            QTest::mouseClick(board->findChild<QPushButton *>(QLatin1String(name)),
                              Qt::LeftButton);
        };
        for (const QChar c : steps) {
            if (c == u'H')
                press("cmdhiragana");
            else if (c == u'K')
                press("cmdkatakana");
            else if (c == u'X')
                press("cmdkesu");
            else if (c == u'<')
                press("cmdhitotu");
            else if (c == u'Y')
                press("cmdyameru");
            for (int i = 0; i < 90 && c.unicode() > 0x80; ++i) {
                auto *cell = board->findChild<QPushButton *>(QStringLiteral("lbl1(%1)").arg(i));
                if (cell->text() == c) {
                    QTest::mouseClick(cell, Qt::LeftButton);
                    break;
                }
            }
        }
        if (!steps.endsWith(u'Y'))
            press("cmdkimeru");
        *done = true;
    });
}

} // namespace piyo::testing
