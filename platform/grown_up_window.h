// SPDX-License-Identifier: GPL-3.0-or-later
// A grown-up window or dialog on this screen: drawn for 1024 × 768, it grows with a larger
// screen as the child's screens do, by layout.h's grown_up_scale. Its text, its window and
// the controls it sizes in pixels all take the one scale, so that nothing is cut.
#pragma once

#include <QFileDialog>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace piyo
{

// A length of the design, in pixels at 1024 × 768, on this screen.
int grown_up_pixels(int design);
QSize grown_up_pixels(const QSize &design);
// A font of the design on this screen.
QFont grown_up_font(const QString &face, double points, bool bold = false);
QFont grown_up_font(QFont design);

// Gives a window its text, the design's font grown, and its size, the design size grown and
// kept on the screen. Without a design size the window takes what its grown contents ask for.
void grow_with_screen(QWidget *window, const QFont &designFont, const QSize &designSize = {});

// Qt's file dialog, grown with the screen like the grown-ups' own: its text, window and
// icons. Where the system's own dialog is used instead, it follows the system's settings.
std::unique_ptr<QFileDialog> make_file_dialog(QWidget *parent, const QString &caption,
                                              const QString &path, const QString &filter,
                                              QFileDialog::AcceptMode mode);
// The files chosen to open, or none.
QStringList ask_files_to_open(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter);
// The file to save under (the path suggests a folder and a name), or empty.
QString ask_file_to_save(QWidget *parent, const QString &caption, const QString &path,
                         const QString &filter);

} // namespace piyo
