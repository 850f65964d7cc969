// SPDX-License-Identifier: GPL-3.0-or-later
#include "chosen_set.h"

#include "own_sets.h"
#include "settings_store.h"

#include <QStringList>

namespace piyo
{

namespace
{
// The settings key under which the choice is read and written.
const QString kKey = QStringLiteral("mondai/erabu");
const QString kOwnPrefix = QStringLiteral("jibun:");
const QStringList kCategories = {QStringLiteral("doubutu"), QStringLiteral("tabemono"),
                                 QStringLiteral("sonota")};
} // namespace

// A non-empty own set wins over category_no. A category_no outside 0–2 is written as "doubutu", so
// 5 is stored as "doubutu".
QString chosen_set_text(const ChosenSet &chosen)
{
    if (!chosen.own_set.isEmpty())
        return kOwnPrefix + chosen.own_set;
    return kCategories.value(chosen.category_no, kCategories.first());
}

std::optional<ChosenSet> chosen_set_from_text(const QString &text)
{
    // The prefix is tested before the category names, so "jibun:" followed by any name is never
    // taken as a category.
    if (text.startsWith(kOwnPrefix)) {
        const QString name = text.mid(kOwnPrefix.size());
        // Checked as a set's name is when it is made: no path, no "..", nothing but a name.
        if (set_name_refusal(name))
            return std::nullopt;
        // category_no is 0 for an own set; only own_set matters while it is non-empty.
        return ChosenSet{0, name};
    }
    // Only an exact, case-sensitive match of one of the three names counts; any other text gives
    // nullopt.
    const qsizetype category = kCategories.indexOf(text);
    if (category < 0)
        return std::nullopt;
    return ChosenSet{int(category), {}};
}

bool store_chosen_set(const ChosenSet &chosen)
{
    // The value passed to the store comes from chosen_set_text, so load_chosen_set can read back
    // anything written here.
    return store_setting(kKey, chosen_set_text(chosen));
}

ChosenSet load_chosen_set()
{
    // A missing key and a text that chosen_set_from_text refuses both give the default ChosenSet:
    // category 0 with no own set.
    const std::optional<QString> text = load_setting(kKey);
    if (!text)
        return {};
    return chosen_set_from_text(*text).value_or(ChosenSet{});
}

} // namespace piyo
