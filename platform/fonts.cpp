// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace piyo
{

namespace
{
// The faces the screens name, and what stands in for them where they are not installed, in
// order: the same face by its English name (a Windows not set to Japanese lists it so), the
// Japanese faces Windows ships, then the IPA fonts (Linux's, or those shipped with the game).
const QHash<QString, QStringList> &stand_ins()
{
    static const QHash<QString, QStringList> map = {
        // IPAexGothic before IPAGothic: its zero has no slash, which a child could misread.
        {kGothic,
         {QStringLiteral("MS Gothic"), QStringLiteral("Yu Gothic"), QStringLiteral("Meiryo"),
          QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic")}},
        {kPGothic,
         {QStringLiteral("MS PGothic"), QStringLiteral("Yu Gothic"), QStringLiteral("Meiryo"),
          QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic")}},
        {kMincho,
         {QStringLiteral("MS Mincho"), QStringLiteral("Yu Mincho"), QStringLiteral("IPAMincho"),
          QStringLiteral("IPAexMincho")}},
    };
    return map;
}

// The families installed, read once and again after the shipped fonts are added: asking the
// database whether it has a family that is absent, as the Windows faces are on Linux, makes it
// search the system's fonts for an alias each time, which cost the start screen milliseconds.
QSet<QString> &families()
{
    static QSet<QString> set;
    return set;
}

void read_families()
{
    const QStringList list = QFontDatabase::families();
    families() = QSet<QString>(list.begin(), list.end());
}

bool installed(const QString &family)
{
    if (families().isEmpty())
        read_families();
    return families().contains(family);
}

QString first_installed(const QString &face)
{
    if (installed(face))
        return face;
    for (const QString &candidate : stand_ins().value(face)) {
        if (installed(candidate))
            return candidate;
    }
    return {};
}

// The IPA fonts shipped in "fonts" beside the program (the Windows installer puts them there),
// added only when the system has none of the faces: they cost start-up time.
void add_shipped_fonts()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const QStringList files =
        folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
    if (!files.isEmpty())
        read_families();
}

// The installed family for a face, looked up once: asking the font database by an absent
// name on every screen would search it again each time.
QString installed_family(const QString &face)
{
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(face);
    if (found != resolved.constEnd())
        return *found;
    QString family = first_installed(face);
    if (family.isEmpty()) {
        add_shipped_fonts();
        family = first_installed(face);
    }
    if (family.isEmpty())
        family = face;
    resolved.insert(face, family);
    return family;
}
} // namespace

void install_font_substitutes()
{
    // The IPA faces have no bold of their own, and Qt's FreeType engine (Linux's, and the
    // offscreen platform's everywhere) stops making one up from 64 pixels on: the score and
    // the large buttons, bold by design, turned regular on larger screens. Windows' engine
    // draws them bold at every size, and so do we.
    if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT"))
        qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    if (first_installed(kGothic).isEmpty())
        add_shipped_fonts();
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
