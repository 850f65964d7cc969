// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard_spelling.h"

namespace piyo
{

bool KeyboardSpelling::type_text(const QString &text)
{
    // A keyboard in kana-input mode types kana itself.
    if (const QString kana = kana_of_key_text(text); !kana.isEmpty()) {
        // A kana key discards any half-typed romaji rather than mixing the two.
        m_romaji.clear();
        if (kana == QStringLiteral("゛") || kana == QStringLiteral("゜"))
            type_voicing_mark(kana);
        else
            type_syllable(kana);
        return true;
    }
    bool typing = false;
    for (const QChar c : text) {
        const QChar lower = c.toLower();
        // A single letter, hyphen or apostrophe in the text makes the whole call count as typing.
        // Other characters still reach the reader, which ignores them.
        typing = typing || (lower >= u'a' && lower <= u'z') || c == u'-' || c == u'\'';
        for (const QString &syllable : m_romaji.type(c))
            type_syllable(syllable);
    }
    return typing;
}

void KeyboardSpelling::take_back()
{
    // A pending letter is removed before any kana of the word.
    if (!m_romaji.remove_last())
        m_board.remove_last();
}

void KeyboardSpelling::finish()
{
    // An empty result maps to no cells, so nothing is pressed.
    type_syllable(m_romaji.finish());
}

void KeyboardSpelling::type_syllable(const QString &hiragana)
{
    // cells_for returns nothing when any kana is missing. For example, ふぁ has no ぁ cell on the
    // hiragana board and is dropped whole.
    for (const int cell : m_board.cells_for(in_script(hiragana, m_board.script())))
        m_press(cell);
}

void KeyboardSpelling::type_voicing_mark(const QString &mark)
{
    // The mark key after か makes it が, when the board shown has が.
    const QList<int> cells = m_board.cells_for(with_voicing_mark(m_board.word().right(1), mark));
    // An empty word gives an empty right(1), which cannot combine, so nothing changes.
    if (cells.isEmpty())
        return;
    // For example, a word ending in か followed by ゛ loses か, and the が cell is then pressed to
    // append が.
    m_board.remove_last();
    m_press(cells.first());
}

} // namespace piyo
