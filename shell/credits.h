// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace piyo
{

// The hidden credits: typing the trigger word on the start screen shows who made the game.
class Credits
{
public:
    static inline const QString kTrigger = QStringLiteral("hiyoko");
    static inline const QString kTitle = QStringLiteral("制作");
    static inline const QString kLine =
        QStringLiteral("ぴよもじ　２　をつくったのは　ひよこぐみの　なかまたちです。");

    // Takes one key press by its Qt key code; true when the buffer now holds the trigger word.
    bool key_pressed(int key);
    const QString &buffer() const { return m_buffer; }

private:
    QString m_buffer;
};

// The one buffer of the run: it keeps its letters when the start screen is opened again.
Credits &credits();

} // namespace piyo
