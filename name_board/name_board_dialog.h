// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kana_board_view.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

namespace piyo
{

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

    QString name() const { return picboard->word(); }

    // Shows the board modal over the parent: the name after きめる, nothing after やめる.
    static std::optional<QString> ask(QWidget *parent, const QString &name);

    // The side of one cell in pixels for a screen of this size: as large as fits.
    static int cell_side(const QSize &screen);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build_controls();
    void lay_out(int side);
    void take_name();

    QLabel *lblkana = nullptr;
    PendingLettersLabel *lblromaji = nullptr;
    // Romaji and the kana keys press the board's own cells, as in the quiz.
    KanaBoardView *picboard = nullptr;
    QPushButton *cmdhiragana = nullptr;
    QPushButton *cmdkatakana = nullptr;
    QPushButton *cmdkesu = nullptr;
    QPushButton *cmdhitotu = nullptr;
    QPushButton *cmdyameru = nullptr;
    QPushButton *cmdkimeru = nullptr;
};

} // namespace piyo
