// SPDX-License-Identifier: GPL-3.0-or-later
#include "spelling.h"

#include <QSet>

namespace piyo
{

namespace
{
// The kana of each board's enabled cells.
const QSet<QChar> &board_kana(KanaScript board)
{
    // Each set is built once, on the first call, from every cell that is enabled and whose caption
    // is exactly one character. Captions of any other length add nothing, so their kana count as
    // unspellable.
    static const auto collect = [](KanaScript script) {
        QSet<QChar> kana;
        for (int cell = 0; cell < KanaBoard::kCells; ++cell) {
            const QString caption = KanaBoard::caption(script, cell);
            if (KanaBoard::is_enabled(cell) && caption.size() == 1)
                kana.insert(caption.at(0));
        }
        return kana;
    };
    static const QSet<QChar> hiragana = collect(KanaScript::Hiragana);
    static const QSet<QChar> katakana = collect(KanaScript::Katakana);
    // Any board other than Hiragana gets the katakana set.
    return board == KanaScript::Hiragana ? hiragana : katakana;
}

// ぁ (U+3041) to ゖ (U+3096) and ァ (U+30A1) to ヶ (U+30F6) lie 0x60 apart.
constexpr char16_t kShift = 0x60;
bool is_hiragana_letter(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x3096;
}
bool is_katakana_letter(QChar c)
{
    return c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6;
}

QString quoted_kana(QChar c)
{
    return QStringLiteral("「%1」").arg(c);
}
} // namespace

std::optional<QChar> unspellable_kana(const QString &word, KanaScript board)
{
    const QSet<QChar> &kana = board_kana(board);
    // The word is checked one UTF-16 unit at a time. The first unit missing from the board is
    // returned, and an empty word returns nothing.
    for (const QChar c : word) {
        if (!kana.contains(c))
            return c;
    }
    return std::nullopt;
}

QString to_katakana(const QString &word)
{
    QString out = word;
    for (QChar &c : out) {
        // Only letters inside the hiragana range move. For example, か U+304B plus 0x60 gives カ
        // U+30AB, while ー U+30FC and Latin letters stay as they are.
        if (is_hiragana_letter(c))
            c = QChar(static_cast<char16_t>(c.unicode() + kShift));
    }
    return out;
}

QString to_hiragana(const QString &word)
{
    QString out = word;
    for (QChar &c : out) {
        if (is_katakana_letter(c))
            c = QChar(static_cast<char16_t>(c.unicode() - kShift));
    }
    return out;
}

std::optional<QString> name_pair_problem(const QString &hiragana, const QString &katakana)
{
    if (hiragana.isEmpty() && katakana.isEmpty())
        return QStringLiteral("名前が入っていません。");
    if (hiragana.isEmpty())
        return QStringLiteral("ひらがなの名前が入っていません。");
    if (katakana.isEmpty())
        return QStringLiteral("カタカナの名前が入っていません。");
    // The checks run in order: emptiness first, then the hiragana name, then the katakana name.
    // Only the first problem found is reported.
    if (const auto c = unspellable_kana(hiragana, KanaScript::Hiragana))
        return QStringLiteral("ひらがなの名前の%1は、ひらがなの文字ばんにないので、子どもが打てません。")
            .arg(quoted_kana(*c));
    if (const auto c = unspellable_kana(katakana, KanaScript::Katakana))
        return QStringLiteral("カタカナの名前の%1は、カタカナの文字ばんにないので、子どもが打てません。")
            .arg(quoted_kana(*c));
    return std::nullopt;
}

std::optional<QString> other_name_problem(const QString &other)
{
    if (other.isEmpty())
        return QStringLiteral("ほかの言い方が空です。");
    // A name typed whole on either board is accepted. It need not be spellable on both.
    if (is_spellable(other, KanaScript::Hiragana) || is_spellable(other, KanaScript::Katakana))
        return std::nullopt;
    // Told against the board of its first kana, the one the adult meant to type it on.
    const QChar first = other.at(0);
    // A leading ー belongs to katakana, so a name like ーらめん is checked against the katakana board.
    const KanaScript board = is_katakana_letter(first) || first == u'ー' ? KanaScript::Katakana
                                                                         : KanaScript::Hiragana;
    // The word failed on both boards, so unspellable_kana on the chosen board always returns a
    // character here.
    return QStringLiteral("ほかの言い方「%1」の%2は、どちらの文字ばんにもないので、子どもが打てません。")
        .arg(other, quoted_kana(*unspellable_kana(other, board)));
}

} // namespace piyo
