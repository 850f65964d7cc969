// SPDX-License-Identifier: GPL-3.0-or-later
// What every screen test needs: its own program folder and settings, recorded message
// boxes, a program end that only counts, and a fresh shared state.
#pragma once

#include "test_doubles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QWidget;

namespace piyo::testing
{

// Every double a test puts in while a Sandbox lives (test_doubles()) goes at the Sandbox's end.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray read(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    int program_ends() const { return *m_ends; }

private:
    // First, so that it is undone last, after the folder is gone.
    TestDoublesScope m_doubles;
    QTemporaryDir m_dir;
    std::shared_ptr<int> m_ends = std::make_shared<int>(0);
};

// Keys as a child types them, each into whatever has the focus in the window: letters and
// kana one at a time (kana as a keyboard in kana-input mode reports them, by their text),
// "⌫" Backspace, "⎋" Escape, "⏎" Enter.
void type_keys(QWidget *window, const QString &keys);

// Puts at `path` what the game must never read as a file: "zero" a link to /dev/zero, "fifo"
// a named pipe, "folder" a folder, "huge" a file (sparse) one byte past `limit`. False where
// the system has no such thing (links and pipes on Windows).
bool make_special_file(const QString &kind, const QString &path, qint64 limit);
// Whether the system has that kind of file at all.
bool special_file_exists_here(const QString &kind);

// Deletes every window still open, as a test leaves them after a hand-over between screens.
void delete_top_level_windows();

// The texts of a window's controls that do not read whole, each with its control and the room
// it needs and has: a label's text wider or taller than the label, a button's caption wider
// or taller than the button, a choice box narrower than its longest choice, a list's item
// whose picture and lines do not fit its place (the list would cut it to "…") or that runs
// past the list's side. Empty when every text reads whole.
QStringList cut_texts(const QWidget *window);

} // namespace piyo::testing
