// SPDX-License-Identifier: GPL-3.0-or-later
#include "adult_gate.h"

#include "clock.h"
#include "fonts.h"
#include "grown_up_window.h"
#include "menus.h"
#include "message_box.h"
#include "test_doubles.h"
#include "text_file.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace piyo
{

// The "×" and "＝" are literal full-width-style characters placed around the two numbers; answer()
// is not part of the text, only left and right.
QString GateQuestion::text() const
{
    return full_width_digits(left) + QStringLiteral(" × ") + full_width_digits(right) +
           QStringLiteral(" ＝");
}

bool GateQuestion::accepts(const QString &typed) const
{
    // Every digit kept is stored in half-width form, so the typed text and the question's own
    // full-width numbers compare the same way once read by toInt.
    QString digits;
    for (const QChar c : typed) {
        if (c.isSpace())
            continue;
        // A full-width digit is mapped by its offset from full-width zero, so "２７" becomes "27".
        // Blanks anywhere are dropped, so "1 08" reads as 108. Any other character, such as a
        // minus sign or a letter, rejects the whole answer at once.
        if (c >= u'０' && c <= u'９')
            digits += QChar(c.unicode() - u'０' + u'0');
        else if (c >= u'0' && c <= u'9')
            digits += c;
        else
            return false;
    }
    bool ok = false;
    // Blank input is rejected, and four digits at most bounds toInt to 9999, above the largest
    // answer 29 × 9 = 261. Leading zeros still pass: "0108" has four digits and reads as 108.
    return !digits.isEmpty() && digits.size() <= 4 && digits.toInt(&ok) == answer() && ok;
}

GateQuestion make_gate_question(RandomSource &random)
{
    // For next() in [0, 1), left is 12 plus 0 to 17, so 12 to 29; next() = 0.5 gives 12 + 9 = 21.
    // The loop draws again whenever left is 20, the only multiple of ten in that range.
    GateQuestion q;
    do
        q.left = 12 + static_cast<int>(random.next() * 18);
    while (q.left % 10 == 0);
    // For next() in [0, 1), right is 3 plus 0 to 6, so 3 to 9.
    q.right = 3 + static_cast<int>(random.next() * 7);
    return q;
}

QDialog *make_gate_dialog(const GateQuestion &question, QWidget *parent)
{
    // The caller takes the returned dialog and decides its lifetime; the parent only nests it.
    auto *dialog = new QDialog(parent);
    // pass_adult_gate finds the answer box by the name "txtkotae", so renaming these objects
    // breaks that lookup.
    dialog->setObjectName(QStringLiteral("dlgotona"));
    dialog->setWindowTitle(QStringLiteral("おとなのかたへ"));
    // Drawn in the program's own text at 1024 x 768; the box takes the size its grown
    // text asks for.
    grow_with_screen(dialog, dialog->font());
    auto *layout = new QVBoxLayout(dialog);
    auto *explain =
        new QLabel(QStringLiteral("ここから先は、保護者や先生のための画面です。\n"
                                  "次の計算の答えを数字で入れて、「OK」を押してください。"),
                   dialog);
    auto *sum = new QLabel(question.text(), dialog);
    sum->setObjectName(QStringLiteral("lblkeisan"));
    sum->setFont(grown_up_font(kGothic, 20, true));
    auto *answer = new QLineEdit(dialog);
    answer->setObjectName(QStringLiteral("txtkotae"));
    // Six characters leave room for blanks around up to four digits; accepts still caps the digits
    // themselves at four.
    answer->setMaxLength(6);
    answer->setFont(grown_up_font(kGothic, 16));
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("やめる"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    for (QWidget *w : {static_cast<QWidget *>(explain), static_cast<QWidget *>(sum),
                       static_cast<QWidget *>(answer), static_cast<QWidget *>(buttons)})
        layout->addWidget(w);
    answer->setFocus();
    return dialog;
}

bool pass_adult_gate(QWidget *parent)
{
    // A test double set here replaces the whole gate, including the question and the dialog.
    if (const auto &gate = test_doubles().adult_gate)
        return gate(parent);

    random_source().restart_from_clock();
    const GateQuestion question = make_gate_question(random_source());
    // The unique_ptr deletes the dialog when this function returns, instead of leaving it under
    // parent until parent is destroyed.
    const std::unique_ptr<QDialog> dialog(make_gate_dialog(question, parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // The lookup depends on the object name given in make_gate_dialog.
    if (question.accepts(dialog->findChild<QLineEdit *>(QStringLiteral("txtkotae"))->text()))
        return true;
    // A wrong answer only shows a message and returns false; the next attempt makes a new
    // question.
    show_message(parent, QStringLiteral("おとなのかたへ"),
                 {QStringLiteral("答えがちがいます。もう一度メニューから選んでください。")});
    return false;
}

namespace
{
// How many grown-up screens opened behind the gate are open now, one inside another.
int &gated_screens_open()
{
    // One counter is shared by every gated screen in the program.
    static int open = 0;
    return open;
}
} // namespace

void open_behind_adult_gate(QWidget *parent, const std::function<void()> &open)
{
    // The question is asked only while no gated screen is open, so a screen opened from inside a
    // gated screen skips it.
    if (gated_screens_open() == 0 && !pass_adult_gate(parent))
        return;
    ++gated_screens_open();
    // The destructor undoes the increment when open() returns or throws, so the count drops back
    // once the modal screen closes.
    struct Closed {
        ~Closed() { --gated_screens_open(); }
    } closed;
    open();
}

void add_gated_menu_entry(QMenuBar *bar, const char *name, const QString &caption,
                          std::function<void()> open)
{
    QMenu *menu = add_menu(bar, "mnuotona", QStringLiteral("おとなのかたへ"));
    QAction *entry = add_action(menu, name, caption);
    // The gate's parent is looked up from bar at the time of each click, not when the entry is
    // added.
    QObject::connect(entry, &QAction::triggered, bar, [bar, open = std::move(open)] {
        open_behind_adult_gate(bar->window(), open);
    });
}

} // namespace piyo
