// SPDX-License-Identifier: GPL-3.0-or-later
#include "romaji.h"

#include <QHash>
#include <QSet>

namespace piyo
{

namespace
{
// Every spelling read as one syllable. Beside the Hepburn and 訓令 spellings (and ぢ, づ and
// を as schools write them) stand the small kana an input method types with x or l, and
// the spellings of sounds the board cannot show (ゔ, ふぁ, しぇ): those are read whole, so
// that the board drops them whole instead of typing a stray vowel.
const QHash<QString, QString> &syllables()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto row = [&t](const QString &consonant, const QString &kana) {
            const QString vowels = QStringLiteral("aiueo");
            for (int v = 0; v < 5; ++v) {
                if (kana[v] != u'・')
                    t.insert(consonant + vowels[v], kana.mid(v, 1));
            }
        };
        const auto small_y = [&t](const QString &consonant, const QString &i) {
            t.insert(consonant + u'a', i + u'ゃ');
            t.insert(consonant + u'u', i + u'ゅ');
            t.insert(consonant + u'o', i + u'ょ');
        };
        const auto add = [&t](const QString &spelling, const QString &kana) {
            t.insert(spelling, kana);
        };

        row(QStringLiteral(""), QStringLiteral("あいうえお"));
        row(QStringLiteral("k"), QStringLiteral("かきくけこ"));
        row(QStringLiteral("s"), QStringLiteral("さしすせそ"));
        row(QStringLiteral("t"), QStringLiteral("たちつてと"));
        row(QStringLiteral("n"), QStringLiteral("なにぬねの"));
        row(QStringLiteral("h"), QStringLiteral("はひふへほ"));
        row(QStringLiteral("m"), QStringLiteral("まみむめも"));
        row(QStringLiteral("y"), QStringLiteral("や・ゆ・よ"));
        row(QStringLiteral("r"), QStringLiteral("らりるれろ"));
        row(QStringLiteral("w"), QStringLiteral("わ・・・を"));
        row(QStringLiteral("g"), QStringLiteral("がぎぐげご"));
        row(QStringLiteral("z"), QStringLiteral("ざじずぜぞ"));
        row(QStringLiteral("d"), QStringLiteral("だぢづでど"));
        row(QStringLiteral("b"), QStringLiteral("ばびぶべぼ"));
        row(QStringLiteral("p"), QStringLiteral("ぱぴぷぺぽ"));
        add(QStringLiteral("shi"), QStringLiteral("し"));
        add(QStringLiteral("chi"), QStringLiteral("ち"));
        add(QStringLiteral("tsu"), QStringLiteral("つ"));
        add(QStringLiteral("fu"), QStringLiteral("ふ"));
        add(QStringLiteral("ji"), QStringLiteral("じ"));
        add(QStringLiteral("nn"), QStringLiteral("ん"));
        add(QStringLiteral("n'"), QStringLiteral("ん"));
        for (const QString c : QStringList{"k", "s", "t", "n", "h", "m", "r", "g", "z", "d", "b", "p"})
            small_y(c + u'y', t.value(c + u'i'));
        small_y(QStringLiteral("sh"), QStringLiteral("し"));
        small_y(QStringLiteral("ch"), QStringLiteral("ち"));
        small_y(QStringLiteral("j"), QStringLiteral("じ"));
        small_y(QStringLiteral("jy"), QStringLiteral("じ"));

        // Small kana as an input method types them.
        for (const QString x : {QStringLiteral("x"), QStringLiteral("l")}) {
            row(x, QStringLiteral("ぁぃぅぇぉ"));
            add(x + QLatin1String("ya"), QStringLiteral("ゃ"));
            add(x + QLatin1String("yu"), QStringLiteral("ゅ"));
            add(x + QLatin1String("yo"), QStringLiteral("ょ"));
            add(x + QLatin1String("tu"), QStringLiteral("っ"));
            add(x + QLatin1String("tsu"), QStringLiteral("っ"));
            add(x + QLatin1String("wa"), QStringLiteral("ゎ"));
        }
        // Sounds of other languages, which the board cannot spell.
        add(QStringLiteral("va"), QStringLiteral("ゔぁ"));
        add(QStringLiteral("vi"), QStringLiteral("ゔぃ"));
        add(QStringLiteral("vu"), QStringLiteral("ゔ"));
        add(QStringLiteral("ve"), QStringLiteral("ゔぇ"));
        add(QStringLiteral("vo"), QStringLiteral("ゔぉ"));
        add(QStringLiteral("fa"), QStringLiteral("ふぁ"));
        add(QStringLiteral("fi"), QStringLiteral("ふぃ"));
        add(QStringLiteral("fe"), QStringLiteral("ふぇ"));
        add(QStringLiteral("fo"), QStringLiteral("ふぉ"));
        add(QStringLiteral("she"), QStringLiteral("しぇ"));
        add(QStringLiteral("che"), QStringLiteral("ちぇ"));
        add(QStringLiteral("je"), QStringLiteral("じぇ"));
        return t;
    }();
    return table;
}

// Every beginning of a spelling that is not yet a whole one ("k", "ky", "ts", "n").
const QSet<QString> &starts()
{
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (auto it = syllables().begin(); it != syllables().end(); ++it) {
            for (qsizetype n = 1; n < it.key().size(); ++n)
                s.insert(it.key().left(n));
        }
        return s;
    }();
    return set;
}

bool is_vowel(QChar c)
{
    return QStringView(u"aiueo").contains(c);
}

bool is_consonant(QChar c)
{
    return c >= u'a' && c <= u'z' && !is_vowel(c);
}

enum class Kind { Syllable, Start, Dead };
struct Reading {
    Kind kind = Kind::Dead;
    QString kana;
};

Reading read(const QString &letters, bool mayDouble = true)
{
    if (const auto it = syllables().constFind(letters); it != syllables().constEnd())
        return {Kind::Syllable, *it};
    if (starts().contains(letters))
        return {Kind::Start, {}};
    // A doubled consonant is っ before the syllable it begins ("tte" って); Hepburn writes
    // it t before ch ("tchi" っち). ん is never doubled: "nn" is ん itself.
    const bool doubled = letters.size() >= 2 && letters[0] == letters[1] &&
                         is_consonant(letters[0]) && letters[0] != u'n';
    const bool tch = letters.startsWith(QLatin1String("tc"));
    if (mayDouble && (doubled || tch)) {
        Reading rest = read(letters.mid(1), false);
        if (rest.kind == Kind::Syllable)
            rest.kana.prepend(u'っ');
        return rest;
    }
    return {};
}
} // namespace

QStringList RomajiReader::type(QChar typed)
{
    const QChar c = typed.toLower();
    if (c == u'-') {
        // The long-vowel mark ends what was pending; a lone n before it is ん.
        QStringList out;
        if (m_pending == QLatin1String("n"))
            out << QStringLiteral("ん");
        m_pending.clear();
        return out << QStringLiteral("ー");
    }
    if (!(c >= u'a' && c <= u'z') && c != u'\'')
        return {};

    const QString letters = m_pending + c;
    const Reading reading = read(letters);
    if (reading.kind == Kind::Syllable) {
        m_pending.clear();
        return {reading.kana};
    }
    if (reading.kind == Kind::Start) {
        m_pending = letters;
        return {};
    }
    // n before a consonant other than y (and n) is ん; the consonant begins the next one.
    if (m_pending == QLatin1String("n")) {
        m_pending.clear();
        return QStringList{QStringLiteral("ん")} + type(c);
    }
    // A vowel ends a syllable that cannot be spelt: it is dropped whole.
    if (is_vowel(c)) {
        m_pending.clear();
        return {};
    }
    // A consonant keeps the longest tail that may still become kana ("kr" keeps "r"); a
    // letter that begins nothing stays, so that the vowel after it is dropped too.
    for (qsizetype from = 1; from < letters.size(); ++from) {
        if (read(letters.mid(from)).kind == Kind::Start) {
            m_pending = letters.mid(from);
            return {};
        }
    }
    m_pending = c == u'\'' ? QString() : QString(c);
    return {};
}

bool RomajiReader::remove_last()
{
    if (m_pending.isEmpty())
        return false;
    m_pending.chop(1);
    return true;
}

QString RomajiReader::finish()
{
    const bool n = m_pending == QLatin1String("n");
    m_pending.clear();
    return n ? QStringLiteral("ん") : QString();
}

QString kana_of_key_text(const QString &text)
{
    if (text.size() == 1) {
        const char16_t c = text[0].unicode();
        if (c == u'゛' || c == u'ﾞ' || c == 0x3099)
            return QStringLiteral("゛");
        if (c == u'゜' || c == u'ﾟ' || c == 0x309A)
            return QStringLiteral("゜");
    }
    // Half-width katakana become full-width ones, with their voicing marks joined on.
    const QString wide = text.normalized(QString::NormalizationForm_KC);
    QString kana;
    for (const QChar c : wide) {
        const char16_t u = c.unicode();
        if (u >= u'ァ' && u <= u'ヶ')
            kana += QChar(char16_t(u - 0x60));
        else if ((u >= u'ぁ' && u <= u'ゖ') || u == u'ー')
            kana += c;
        else
            return {};
    }
    return kana;
}

QString with_voicing_mark(const QString &kana, const QString &mark)
{
    if (kana.size() != 1)
        return {};
    const QChar combining(mark == QStringLiteral("゛") ? char16_t(0x3099) : char16_t(0x309A));
    const QString joined = (kana + combining).normalized(QString::NormalizationForm_C);
    return joined.size() == 1 ? joined : QString();
}

QString in_script(const QString &hiragana, KanaScript script)
{
    if (script == KanaScript::Hiragana)
        return hiragana;
    QString katakana = hiragana;
    for (QChar &c : katakana) {
        if (c.unicode() >= u'ぁ' && c.unicode() <= u'ゖ')
            c = QChar(char16_t(c.unicode() + 0x60));
    }
    return katakana;
}

} // namespace piyo
