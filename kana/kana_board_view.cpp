// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana_board_view.h"

#include "drawing.h"
#include "fonts.h"
#include "grown_up_window.h"
#include "kana_cell.h"
#include "layout.h"
#include "pending_letters_label.h"

#include <QGridLayout>
#include <QLabel>
#include <cmath>

namespace piyo
{

namespace
{
// The keys of a grown-up's form: a side of 30 pixels, the kana at half the quiz's size, both
// at 1024 x 768 and grown with a larger screen as the form is.
constexpr int kKeySide = 30;
constexpr double kKeyScale = 0.5;

// The toolkit puts a control placed at a fraction of a pixel on the nearest whole pixel.
int whole_pixels(qreal position)
{
    // The value is rounded as a float, with halves rounded away from zero: 47.5 becomes 48.
    return static_cast<int>(std::lround(static_cast<float>(position)));
}
} // namespace

// m_board is declared before m_typing, so the board exists when the typing object takes a
// reference to it. A typed key presses the visible cell; its clicked signal then reaches press(),
// so the keyboard and the mouse take one path.
KanaBoardView::KanaBoardView(Look look, QWidget *parent)
    : QFrame(parent), m_look(look),
      m_typing(m_board, [this](int cell) { m_cells[static_cast<size_t>(cell)]->press_from_keyboard(); })
{
    const bool chart = look == Look::Chart;
    // In the chart look, the cells lie in an inner widget that resizeEvent keeps over the contents
    // rectangle. The keys look places them straight into a grid on this frame.
    m_inside = chart ? new QWidget(this) : this;
    QGridLayout *keys = nullptr;
    if (chart) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else {
        keys = new QGridLayout(this);
        keys->setContentsMargins(0, 0, 0, 0);
        keys->setSpacing(1);
    }
    for (int i = 0; i < KanaBoard::kCells; ++i) {
        auto *cell = new KanaCell(m_inside, chart);
        cell->setObjectName((chart ? QStringLiteral("lbl1(%1)") : QStringLiteral("kana(%1)")).arg(i));
        // A disabled cell gives no clicked signal, so press() never sees it.
        cell->setEnabled(KanaBoard::is_enabled(i));
        if (chart) {
            cell->setFocusPolicy(Qt::TabFocus);
            cell->setAutoDefault(true);
            cell->set_back(KanaBoard::back_colour(i));
        } else {
            cell->setFixedSize(grown_up_pixels(kKeySide), grown_up_pixels(kKeySide));
            cell->setFocusPolicy(Qt::NoFocus);
            paint_button(cell, KanaBoard::back_colour(i));
            cell->setFont(japanese_font(
                kGothic,
                KanaBoard::font_points(i, float(kKeyScale * grown_up_scale(screen_size())))));
            // Cell i goes to grid row i / 18 and column i % 18, matching the chart.
            keys->addWidget(cell, i / KanaBoard::kColumns, i % KanaBoard::kColumns);
        }
        // i is captured by value, so each cell reports its own index.
        connect(cell, &QPushButton::clicked, this, [this, i] { press(i); });
        m_cells[static_cast<size_t>(i)] = cell;
    }
    // Captions are needed from the start, because lay_out and set_script only change position and
    // text later.
    show_script(KanaScript::Hiragana);
}

void KanaBoardView::lay_out(int side, float scale)
{
    // The inner widget is reset first, so cells are placed inside the current border.
    m_inside->setGeometry(contentsRect());
    for (int i = 0; i < KanaBoard::kCells; ++i) {
        const QPointF origin = KanaBoard::cell_origin(i, scale);
        // The size stays `side` while the origin is rounded from the unrounded step, so
        // neighbouring cells may overlap or gap by a pixel without a row drifting.
        cell(i)->setGeometry(whole_pixels(origin.x()), whole_pixels(origin.y()), side, side);
        // The kana in the Gothic face: a child learns their shapes from it.
        cell(i)->setFont(japanese_font(kGothic, KanaBoard::font_points(i, scale)));
    }
}

void KanaBoardView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // In the keys look, m_inside is this frame, and the grid layout handles resizing.
    if (m_inside != this)
        m_inside->setGeometry(contentsRect());
}

void KanaBoardView::show_script(KanaScript script)
{
    m_board.set_script(script);
    // All 90 captions are rewritten. The word keeps the kana already added, whatever their script.
    for (int i = 0; i < KanaBoard::kCells; ++i)
        cell(i)->setText(m_board.caption_at(i));
}

PendingLettersLabel *KanaBoardView::spell_into(QLabel *word)
{
    // Until a label is given, press() only emits the signal and the word never grows.
    m_word = word;
    // The pending label is a child of the word label, so it moves and hides with it.
    m_pending = new PendingLettersLabel(word);
    m_pending->setObjectName(QStringLiteral("lblromaji"));
    return m_pending;
}

void KanaBoardView::set_word(const QString &word)
{
    m_board.set_word(word);
    show_word();
}

void KanaBoardView::clear_word()
{
    m_board.clear_word();
    // Pending romaji is dropped too; otherwise it would carry over into the next word.
    m_typing.clear();
    show_word();
}

bool KanaBoardView::type_text(const QString &text)
{
    // Text that was not typing leaves the word untouched and is not redrawn.
    if (!m_typing.type_text(text))
        return false;
    show_word();
    return true;
}

void KanaBoardView::take_back()
{
    m_typing.take_back();
    show_word();
}

void KanaBoardView::finish_typing()
{
    m_typing.finish();
    show_word();
}

void KanaBoardView::show_word()
{
    // m_pending is set together with m_word in spell_into, so one check covers both.
    if (!m_word)
        return;
    m_word->setText(m_board.word());
    m_pending->show_letters(m_typing.pending());
}

void KanaBoardView::press(int cell)
{
    // The word is updated before the signal, so listeners see the new kana.
    if (m_word) {
        m_board.click(cell);
        show_word();
    }
    emit kana_pressed(cell);
}

} // namespace piyo
