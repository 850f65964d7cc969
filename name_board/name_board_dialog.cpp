// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_board_dialog.h"

#include "drawing.h"
#include "fonts.h"
#include "layout.h"
#include "pending_letters_label.h"
#include "screens.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace piyo
{

namespace
{
// The quiz screen's light yellow.
constexpr quint32 kBack = 0x0080FFFF;
// The board's border, inside which the cells lie.
constexpr int kBorder = 2;
// Below this a kana is too small to read, whatever the screen.
constexpr int kSmallestSide = 24;

QPushButton *make_button(QWidget *parent, const char *name, const QString &caption, quint32 back)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // A click leaves the focus on きめる, so that Enter after spelling takes the name.
    button->setFocusPolicy(Qt::TabFocus);
    paint_button(button, bgr(back));
    return button;
}
} // namespace

NameBoardDialog::NameBoardDialog(const QString &name, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NameBoardDialog"));
    setWindowTitle(QStringLiteral("なまえを　かこう"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    paint_back(this, bgr(kBack));
    build_controls();
    lay_out(cell_side(screen_size()));
    picboard->set_word(name);
    cmdkimeru->setFocus();
}

NameBoardDialog::~NameBoardDialog() = default;

std::optional<QString> NameBoardDialog::ask(QWidget *parent, const QString &name)
{
    NameBoardDialog board(name, parent);
    if (board.exec() != QDialog::Accepted)
        return std::nullopt;
    return board.name();
}

int NameBoardDialog::cell_side(const QSize &screen)
{
    // 18 cells and a margin across; the name, the buttons, 5 rows and margins down (9
    // sides), under a title bar. Twice the quiz's design is large enough for any hand.
    const int across = (screen.width() - 40) / 19;
    const int down = (screen.height() - 120) / 9;
    return std::clamp(std::min(across, down), kSmallestSide, 2 * KanaBoard::kCellUnits);
}

void NameBoardDialog::build_controls()
{
    lblkana = new QLabel(this);
    lblkana->setObjectName(QStringLiteral("lblkana"));
    lblkana->setAlignment(Qt::AlignCenter);
    lblkana->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblkana->setLineWidth(kBorder);
    paint_back(lblkana, Qt::white, Qt::black);

    cmdhiragana = make_button(this, "cmdhiragana", QStringLiteral("ひらがな"), 0x0000FFFF);
    cmdkatakana = make_button(this, "cmdkatakana", QStringLiteral("カタカナ"), 0x0000FF00);
    cmdkesu = make_button(this, "cmdkesu", QStringLiteral("けす"), 0x008080FF);
    cmdhitotu = make_button(this, "cmdhitotu", QStringLiteral("ひとつけす"), 0x00C0C0FF);
    cmdyameru = make_button(this, "cmdyameru", QStringLiteral("やめる"), 0x00FFFFFF);
    cmdkimeru = make_button(this, "cmdkimeru", QStringLiteral("きめる"), 0x00C0C000);
    cmdkimeru->setFocusPolicy(Qt::StrongFocus);
    cmdkimeru->setDefault(true);

    picboard = new KanaBoardView(KanaBoardView::Look::Chart, this);
    picboard->setObjectName(QStringLiteral("picboard"));
    paint_back(picboard, bgr(kBack));
    lblromaji = picboard->spell_into(lblkana);

    connect(cmdhiragana, &QPushButton::clicked, this,
            [this] { picboard->show_script(KanaScript::Hiragana); });
    connect(cmdkatakana, &QPushButton::clicked, this,
            [this] { picboard->show_script(KanaScript::Katakana); });
    connect(cmdkesu, &QPushButton::clicked, picboard, &KanaBoardView::clear_word);
    connect(cmdhitotu, &QPushButton::clicked, picboard, &KanaBoardView::take_back);
    connect(cmdyameru, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdkimeru, &QPushButton::clicked, this, &NameBoardDialog::take_name);
}

void NameBoardDialog::lay_out(int side)
{
    // In cells: the name 1.5 high across the board, a row of buttons, then the board.
    const float scale = static_cast<float>(side) / KanaBoard::kCellUnits;
    const int margin = side / 2;
    const int gap = side / 4;
    const int boardWidth = KanaBoard::kColumns * side + 2 * kBorder;
    lblkana->setGeometry(margin, margin, boardWidth, side * 3 / 2);
    lblkana->setFont(japanese_font(kGothic, 36 * scale, true));
    lblromaji->setFont(japanese_font(kGothic, 16 * scale));

    const int buttonsTop = lblkana->geometry().bottom() + 1 + gap;
    const QFont buttonFont = japanese_font(kGothic, 14 * scale, true);
    int left = margin;
    for (QPushButton *button : {cmdhiragana, cmdkatakana}) {
        button->setGeometry(left, buttonsTop, side * 5 / 2, side);
        button->setFont(buttonFont);
        left += button->width() + gap;
    }
    // The buttons that finish stand at the right, きめる last where the eye ends.
    int right = margin + boardWidth;
    for (QPushButton *button : {cmdkimeru, cmdyameru, cmdhitotu, cmdkesu}) {
        const int width = button == cmdhitotu ? side * 7 / 2 : side * 5 / 2;
        right -= width;
        button->setGeometry(right, buttonsTop, width, side);
        button->setFont(buttonFont);
        right -= gap;
    }

    const int boardTop = buttonsTop + side + gap;
    picboard->setGeometry(margin, boardTop, boardWidth, KanaBoard::kRows * side + 2 * kBorder);
    picboard->lay_out(side, scale);

    setFixedSize(boardWidth + 2 * margin, picboard->geometry().bottom() + 1 + margin);
}

void NameBoardDialog::take_name()
{
    // "ken" and きめる: the n still pending is the name's ん.
    picboard->finish_typing();
    accept();
}

void NameBoardDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace) {
        picboard->take_back();
        return;
    }
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && picboard->type_text(event->text()))
        return;
    // Enter takes the name and Escape leaves, as in any dialog.
    QDialog::keyPressEvent(event);
}

} // namespace piyo
