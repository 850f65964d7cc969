// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kana_board.h"
#include "keyboard_spelling.h"

#include <QDialog>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace piyo
{

class KanaCell;
class PendingLettersLabel;

// A large kana board on which a child writes a name without an input method: the quiz's
// chart in the quiz's colours, in either script, with けす, ひとつけす and きめる. It only
// writes the name; whoever asked checks it as they check a typed one.
class NameBoardDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens with the name already written, to be gone on with or cleared.
    explicit NameBoardDialog(const QString &name, QWidget *parent = nullptr);
    ~NameBoardDialog() override;

    QString name() const { return m_board.word(); }

    // Shows the board modal over the parent: the name after きめる, nothing after やめる.
    static std::optional<QString> ask(QWidget *parent, const QString &name);

    // The side of one cell in pixels for a screen of this size: as large as fits.
    static int cell_side(const QSize &screen);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build_controls();
    void lay_out(int side);
    void show_board(KanaScript script);
    void show_name();
    void take_back();
    void take_name();

    KanaBoard m_board;
    // Romaji and the kana keys press the board's own cells, as in the quiz.
    KeyboardSpelling m_typing;
    QLabel *lblkana = nullptr;
    PendingLettersLabel *lblromaji = nullptr;
    QFrame *picboard = nullptr;
    std::array<KanaCell *, KanaBoard::kCells> lbl1{};
    QPushButton *cmdhiragana = nullptr;
    QPushButton *cmdkatakana = nullptr;
    QPushButton *cmdkesu = nullptr;
    QPushButton *cmdhitotu = nullptr;
    QPushButton *cmdyameru = nullptr;
    QPushButton *cmdkimeru = nullptr;
};

} // namespace piyo
