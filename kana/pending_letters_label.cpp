// SPDX-License-Identifier: GPL-3.0-or-later
#include "pending_letters_label.h"

#include "drawing.h"

#include <algorithm>

namespace piyo
{

PendingLettersLabel::PendingLettersLabel(QLabel *word) : QLabel(word), m_word(word)
{
    // Clicks pass through to the word label beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, bgr(0x00A00000));
    setPalette(blue);
    hide();
}

void PendingLettersLabel::show_letters(const QString &letters)
{
    setText(letters);
    if (letters.isEmpty()) {
        hide();
        return;
    }
    adjustSize();
    const QFontMetrics word(m_word->font());
    // The word is centred, so its right edge is half of the label width plus the text width. A
    // 300-pixel label with 100 pixels of text gives 200.
    const int wordRight = (m_word->width() + word.horizontalAdvance(m_word->text())) / 2;
    const int baseline = (m_word->height() - word.height()) / 2 + word.ascent();
    // A quarter-character gap follows the word. The position is clamped so the letters stay
    // between 0 and the label's right edge.
    const int x = std::max(0, std::min(wordRight + word.averageCharWidth() / 4,
                                       m_word->width() - width()));
    // Subtracting this label's own ascent puts both texts on the word's baseline.
    move(x, baseline - fontMetrics().ascent());
    show();
}

} // namespace piyo
