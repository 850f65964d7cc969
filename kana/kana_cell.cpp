// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana_cell.h"

#include <QPainter>
#include <QTimer>

namespace piyo
{

namespace
{
// How long a cell typed on the keyboard looks pressed.
constexpr int kTypedDownMs = 150;
} // namespace

KanaCell::KanaCell(QWidget *parent, bool paintsItself)
    : QPushButton(parent), m_paints_itself(paintsItself)
{
    setAttribute(Qt::WA_OpaquePaintEvent, paintsItself);
}

void KanaCell::set_back(const QColor &back)
{
    m_back = back;
    update();
}

void KanaCell::press_from_keyboard()
{
    click();
    setDown(true);
    QTimer::singleShot(kTypedDownMs, this, [this] { setDown(false); });
}

void KanaCell::paintEvent(QPaintEvent *event)
{
    if (!m_paints_itself) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const bool down = isDown();
    const QRect face = rect();
    painter.fillRect(face, down ? m_back.darker(115) : m_back);

    // A raised edge two pixels wide, pressed in while the mouse holds the cell down, drawn
    // like the other buttons of the game.
    const QColor light = down ? m_back.darker(150) : m_back.lighter(150);
    const QColor dark = down ? m_back.lighter(150) : m_back.darker(150);
    for (int i = 0; i < 2; ++i) {
        const QRect edge = face.adjusted(i, i, -i, -i);
        painter.setPen(light);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(face.adjusted(3, 3, -4, -4));
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.drawText(down ? face.translated(1, 1) : face, Qt::AlignCenter, text());
    }
}

} // namespace piyo
