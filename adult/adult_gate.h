// SPDX-License-Identifier: GPL-3.0-or-later
// The gate before the grown-ups' screens: a multiplication that a four- to eight-year-old
// cannot do in their head, answered in digits.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QMenuBar;
class QWidget;

namespace piyo
{

class RandomSource;

struct GateQuestion {
    int left = 0;  // 12 to 29, never a multiple of ten
    int right = 0; // 3 to 9

    int answer() const { return left * right; }
    // "２７ × ４ ＝", in full-width digits as the rest of the screen's text.
    QString text() const;
    // True when the typed text is the answer, in half- or full-width digits, blanks ignored.
    bool accepts(const QString &typed) const;
};

GateQuestion make_gate_question(RandomSource &random);

// The box that asks the question: its sum lblkeisan, the answer typed into txtkotae.
QDialog *make_gate_dialog(const GateQuestion &question, QWidget *parent);

// Asks a new question in a modal box; true when it was answered right.
bool pass_adult_gate(QWidget *parent);

// Opens a grown-ups' screen behind the gate. A right answer serves the screen it was given for
// and whatever is opened from that screen while it is open; once it is closed, the next
// grown-up screen asks again, because the screen it leaves behind is the one a parent hands
// back to the child. There is no grace in time: the grown-up screens are modal, so a parent
// going from one to another always passes through the start screen, a child's screen.
void open_behind_adult_gate(QWidget *parent, const std::function<void()> &open);

// Adds the grown-ups' menu おとなのかたへ to a screen's own menu bar with one entry that runs
// `open` once the gate has been passed.
void add_gated_menu_entry(QMenuBar *bar, const char *name, const QString &caption,
                          std::function<void()> open);

} // namespace piyo
