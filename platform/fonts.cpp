// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace piyo
{

namespace
{
// The faces the screens name, and what stands in for them where they are not installed.
const QHash<QString, QStringList> &stand_ins()
{
    static const QHash<QString, QStringList> map = {
        // IPAexGothic before IPAGothic: its zero has no slash, which a child could misread.
        {kGothic,
         {QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic")}},
        {kPGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("MS PGothic")}},
        {kMincho, {QStringLiteral("IPAMincho"), QStringLiteral("MS Mincho")}},
    };
    return map;
}

// The installed family for a face, looked up once: asking the font database by an absent
// name on every screen would search it again each time.
QString installed_family(const QString &face)
{
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(face);
    if (found != resolved.constEnd())
        return *found;
    QString family = face;
    if (!QFontDatabase::hasFamily(face)) {
        for (const QString &candidate : stand_ins().value(face)) {
            if (QFontDatabase::hasFamily(candidate)) {
                family = candidate;
                break;
            }
        }
    }
    resolved.insert(face, family);
    return family;
}
} // namespace

void install_font_substitutes()
{
    for (auto it = stand_ins().cbegin(); it != stand_ins().cend(); ++it)
        QFont::insertSubstitutions(it.key(), it.value());
}

QFont japanese_font(const QString &face, double pointSize, bool bold)
{
    QFont font(installed_family(face));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace piyo
