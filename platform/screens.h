// SPDX-License-Identifier: GPL-3.0-or-later
// How the start, quiz and score screens hand over to one another without knowing each
// other's classes: the program (or a test) registers how each is opened.
#pragma once

#include <QSize>
#include <functional>

class QMainWindow;
class QWidget;

namespace piyo
{

enum class ScreenId { Start, Quiz, Score };

void set_screen_opener(ScreenId id, std::function<QWidget *()> opener);
// Creates the screen (its opening steps run in full) and shows it; nullptr when none is set.
QWidget *open_screen(ScreenId id);

enum class DialogId { Records, Learners, SetMaker, VoiceRecording };

// The records table, the learner screen and the grown-ups' screens of the feature modules,
// opened modal over a parent.
void set_dialog_opener(DialogId id, std::function<void(QWidget *parent)> opener);
// Returns once the dialog is hidden or closed; false when no opener is set.
bool open_dialog(DialogId id, QWidget *parent);
// The progress screen of one learner (empty: everyone together), modal over a parent, so that
// the records and learner screens need not know the screen's library.
void set_progress_opener(std::function<void(QWidget *parent, const QString &learner)> opener);
void open_progress(QWidget *parent, const QString &learner);

// Puts the window at the top-left corner with the outer size of the whole screen, fixed.
// Returns the size of the client area below the menu bar.
QSize fill_screen(QMainWindow *window);

// A window manager tells the frame only once the window is mapped; until then it reads as
// none, and a window filled with it has its title bar above the screen. This fills the
// screen again whenever the window's real frame turns out different, and hands the new
// client size to relayout. The frame learned is used by later windows from the start.
void keep_filling_screen(QMainWindow *window, std::function<void(const QSize &client)> relayout);

// Centres a window of this outer size on the screen.
void centre_on_screen(QWidget *window, const QSize &outerSize);

} // namespace piyo
