// SPDX-License-Identifier: GPL-3.0-or-later
// What the start screen does not need (sound, speech, the answers' history, the progress
// screen, the set maker, voice recording) lies in modules beside the program, each opened the
// first time it is used: the libraries they pull in (Qt Multimedia with the sound system,
// text-to-speech, SQL, Charts) then cost a child nothing at start. On opening, a module puts
// what it provides into the registries the screens already use (screens.h, sound.h, …).
#pragma once

#include <QString>
#include <QStringList>

namespace piyo
{

enum class FeatureOpen {
    Opened,      // opened just now: what it provides is registered
    AlreadyOpen, // opened before
    Missing,     // not found beside the program, or it would not open: nothing is registered
};

// Opens the module of that name ("progress" is piyo_progress.so, or .dll on Windows) once.
// A module made by another build than the program's (its stamp differs) counts as missing.
FeatureOpen open_feature(const QString &name);
bool feature_open(const QString &name);

// Where modules are looked for, first to last: the program's folder (a build, a copied
// folder, Windows), then the folder the installation puts them in, relative to the program.
// Tests name a folder of their own (test_doubles.h).
QStringList feature_module_folders(const QString &programDir);
// This program's build: its version and the build's id, which its modules carry too.
const char *build_stamp();
// The file a module of that name is in.
QString feature_module_file(const QString &name);

} // namespace piyo
