// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace piyo
{

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");

// Maps the Japanese faces the screens name onto installed equivalents: the one place where
// the game's fonts are chosen.
void install_font_substitutes();

QFont japanese_font(const QString &face, double pointSize, bool bold = false);

} // namespace piyo
