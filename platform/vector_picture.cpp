// SPDX-License-Identifier: GPL-3.0-or-later
#include "vector_picture.h"

namespace piyo
{

QString VectorPicture::drawing_path(const QString &svgPath)
{
    QString path = svgPath;
    // Only a trailing lowercase ".svg" is dropped: "a.svg" gives "a.png", while "a.SVG" gives
    // "a.SVG.png".
    if (path.endsWith(QLatin1String(".svg")))
        path.chop(4);
    return path + QStringLiteral(".png");
}

} // namespace piyo
