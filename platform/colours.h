// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the screens were designed with, as plain values the rules can hand out: Qt Core
// only. A value is 0xAARRGGBB, opaque, the form QColor takes as it is (QColor(QRgb)), so it
// becomes a QColor wherever one is wanted.
#pragma once

#include <QtGlobal>
#include <array>

namespace piyo
{

// A colour written as &H00BBGGRR&: blue, green and red bytes.
constexpr quint32 bgr(quint32 value)
{
    return 0xff000000u | (value & 0xffu) << 16 | (value & 0xff00u) | (value >> 16 & 0xffu);
}

// Entry n (0 black to 15 bright white) of the standard 16-colour palette.
constexpr quint32 palette16(int n)
{
    constexpr std::array<quint32, 16> kPalette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0,
        0x808080, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xffffff,
    };
    return 0xff000000u | kPalette.at(static_cast<size_t>(n));
}

} // namespace piyo
