// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace piyo
{

bool install_qt_translations()
{
    // qtbase holds the texts of every standard dialog and button; never unloaded.
    static QTranslator *base = nullptr;
    if (base)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    base = translator;
    return true;
}

} // namespace piyo
