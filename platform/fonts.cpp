// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QStringList>

namespace piyo
{

void install_font_substitutes()
{
    QFont::insertSubstitutions(
        kGothic, QStringList{QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic")});
    QFont::insertSubstitutions(
        kPGothic, QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("MS PGothic")});
    QFont::insertSubstitutions(
        kMincho, QStringList{QStringLiteral("IPAMincho"), QStringLiteral("MS Mincho")});
}

QFont japanese_font(const QString &face, double pointSize, bool bold)
{
    QFont font(face);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace piyo
