// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana_errors.h"

#include <algorithm>
#include <array>
#include <optional>

namespace piyo
{

namespace
{
// Costs in halves, so that a near miss weighs less than a plain substitution and the
// alignment prefers to pair き with ぎ over dropping one and adding the other.
constexpr int kIndel = 2;
constexpr int kOther = 2;
constexpr int kNear = 1;

QChar decomposed_plain(QChar c)
{
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? c : decomposed.front();
}

// The kana without ゛ or ゜: が and ぱ become か and は. The kana blocks are worked out once,
// since every alignment asks for each pair of kana.
QChar plain(QChar c)
{
    constexpr char16_t kFirst = 0x3040, kLast = 0x30FF;
    static const auto table = [] {
        std::array<char16_t, kLast - kFirst + 1> t{};
        for (char16_t u = kFirst; u <= kLast; ++u)
            t[u - kFirst] = decomposed_plain(QChar(u)).unicode();
        return t;
    }();
    if (c.unicode() < kFirst || c.unicode() > kLast)
        return decomposed_plain(c);
    return QChar(table[c.unicode() - kFirst]);
}

// The big form of a small kana, or the kana itself.
QChar big(QChar c)
{
    switch (c.unicode()) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: // ぁぃぅぇぉ
    case 0x3063: case 0x3083: case 0x3085: case 0x3087: case 0x308E: // っゃゅょゎ
    case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: // ァィゥェォ
    case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: // ッャュョヮ
        return QChar(c.unicode() + 1);
    default:
        return c;
    }
}

std::optional<KanaErrorKind> near_kind(QChar expected, QChar spelled)
{
    if (expected == spelled)
        return std::nullopt;
    if (big(expected) == big(spelled))
        return KanaErrorKind::Size;
    if (plain(expected) == plain(spelled))
        return KanaErrorKind::Voicing;
    return std::nullopt;
}

int substitution_cost(QChar a, QChar b)
{
    if (a == b)
        return 0;
    return near_kind(a, b) ? kNear : kOther;
}

std::vector<std::vector<int>> distance_table(const QString &word, const QString &spelled)
{
    const qsizetype n = word.size(), m = spelled.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i) * kIndel;
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j) * kIndel;
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j)
            d[i][j] = std::min({d[i - 1][j - 1] + substitution_cost(word[i - 1], spelled[j - 1]),
                                d[i - 1][j] + kIndel, d[i][j - 1] + kIndel});
    return d;
}
} // namespace

std::vector<KanaError> align_errors(const QString &word, const QString &spelled)
{
    std::vector<KanaError> errors;
    if (word.isEmpty())
        return errors;
    const auto d = distance_table(word, spelled);
    qsizetype i = word.size(), j = spelled.size();
    // Walking back from the end, an added or left-out kana is taken before a pairing, so
    // that of two like kana the later one counts as added: きりりん adds a り after り.
    while (i > 0 || j > 0) {
        if (j > 0 && d[i][j] == d[i][j - 1] + kIndel) {
            // Charged to the kana of the word it follows (the first kana when it comes
            // before them all).
            const int at = int(std::max<qsizetype>(i - 1, 0));
            errors.push_back({QString(word[at]), at, KanaErrorKind::Extra, QString(spelled[j - 1])});
            --j;
        } else if (i > 0 && d[i][j] == d[i - 1][j] + kIndel) {
            errors.push_back({QString(word[i - 1]), int(i - 1), KanaErrorKind::Missing, {}});
            --i;
        } else {
            const QChar w = word[i - 1], s = spelled[j - 1];
            if (w != s)
                errors.push_back({QString(w), int(i - 1),
                                  near_kind(w, s).value_or(KanaErrorKind::Wrong), QString(s)});
            --i, --j;
        }
    }
    std::reverse(errors.begin(), errors.end());
    return errors;
}

const QString &name_on_board(const QString &hiragana, const QString &katakana,
                             bool katakanaBoard)
{
    return katakanaBoard && !katakana.isEmpty() ? katakana : hiragana;
}

std::vector<KanaError> board_errors(const QString &hiragana, const QString &katakana,
                                    const QString &spelled, bool katakanaBoard)
{
    if (spelled == hiragana || spelled == katakana)
        return {};
    return align_errors(name_on_board(hiragana, katakana, katakanaBoard), spelled);
}

QString kana_error_kind_text(KanaErrorKind kind)
{
    switch (kind) {
    case KanaErrorKind::Missing:
        return QStringLiteral("ぬけ");
    case KanaErrorKind::Extra:
        return QStringLiteral("よけいな字");
    case KanaErrorKind::Wrong:
        return QStringLiteral("ちがう字");
    case KanaErrorKind::Voicing:
        return QStringLiteral("てんてん・まる");
    case KanaErrorKind::Size:
        return QStringLiteral("小さい字");
    }
    return {};
}

} // namespace piyo
