// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_names.h"

#include <QStringList>

namespace piyo
{

// Two checks run on a typed name before it becomes a file name. The first rejects any listed
// character, anything below 0x20, and any control character. The second takes the part before the
// first dot, drops trailing spaces and upper-cases it, so "com3 .txt" becomes "COM3", a reserved
// device name.
bool has_forbidden_file_character(const QString &name)
{
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|,");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.category() == QChar::Other_Control || kForbidden.contains(c))
            return true;
    }
    return false;
}

bool is_reserved_device_name(const QString &name)
{
    QString base = name.section(u'.', 0, 0);
    while (base.endsWith(u' '))
        base.chop(1);
    base = base.toUpper();
    static const QStringList kDevices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                         QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (kDevices.contains(base))
        return true;
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= u'1' && base[3] <= u'9';
}

} // namespace piyo
