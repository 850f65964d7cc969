// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace piyo
{

// The romaji typed that is not kana yet, small beside the word being spelt. It lies inside
// the word's label, so that it hides whenever the word does.
class PendingLettersLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PendingLettersLabel(QLabel *word);

    // Shows the letters just after the centred word, on its baseline, never past the word
    // label's right edge; hides when there are none.
    void show_letters(const QString &letters);

private:
    QLabel *m_word;
};

} // namespace piyo
