// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the screens were designed with, as plain values the rules can hand out.
#pragma once

#include <QColor>
#include <array>

namespace piyo
{

// A colour written as &H00BBGGRR&: blue, green and red bytes.
inline QColor bgr(quint32 value)
{
    return QColor::fromRgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Entry n (0 black to 15 bright white) of the standard 16-colour palette.
inline QColor palette16(int n)
{
    static constexpr std::array<QRgb, 16> kPalette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0,
        0x808080, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xffffff,
    };
    return QColor::fromRgb(kPalette.at(static_cast<size_t>(n)));
}

} // namespace piyo
