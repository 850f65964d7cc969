// SPDX-License-Identifier: GPL-3.0-or-later
// The picture sets grown-ups make in the game: each lies in the folder jibun/ of the game's
// folder, in the same files as a shipped set (<name>.bmp, <name>.txt and the side files).
#pragma once

#include "picture_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace piyo
{

inline const QString kOwnSetFolder = QStringLiteral("jibun");
// Longer names would not fit the menu that lists them.
inline constexpr int kMaxSetNameLength = 20;

QString own_sets_folder(const QString &programFolder);
PictureSetFiles own_set_files(const QString &name);

// Why the name cannot name a set, in lines for a message box, or nothing when it can. The
// name becomes the name of files, so it is checked as strictly as a learner's name.
std::optional<QStringList> set_name_refusal(const QString &name);

struct OwnSet {
    QString name;
    int pictures = 0; // 0 when its word list cannot be read
};
// The sets in the folder, by name; only sets whose sheet and list are both there.
std::vector<OwnSet> list_own_sets(const QString &programFolder);
// Whether the set of this name is in the folder with enough pictures to be played: the name
// checked first, and the set found by the folder's own listing, so that a name from outside
// (the settings) never reaches a file but a set's own.
bool own_set_playable(const QString &programFolder, const QString &name);

// Loads a set of the grown-ups, the name checked first so that it never leaves the folder.
PictureSetLoad load_own_set(const QString &programFolder, const QString &name);

// A set is saved in three steps, so that a save cut off at any moment (a crash, a power cut)
// leaves the set whole, as it was or as it was to be, never the pictures of one version with
// the names of another: its new files are written into the folder .<name>.saving/; that folder
// is renamed .<name>.ready/, the one step that switches versions; then each file is moved
// from there into its place, where every reader of picture sets finds it as always.
QString set_saving_folder(const QString &setsFolder, const QString &name);
QString set_ready_folder(const QString &setsFolder, const QString &name);
inline const QString kOwnSetsLockFile = QStringLiteral(".jibun.lock");
// Moves the files of a set whose save was cut off after the switch into place (or drops the
// files of one cut off before it). The caller holds the folder's lock. False when a file could
// not be moved; the set's folder then still holds what is needed to finish later.
bool finish_set_save(const QString &setsFolder, const QString &name);
// The same for a reader: takes the folder's lock only when a save was cut off after its switch
// (or is being finished by another copy of the game that holds the lock for milliseconds).
void finish_set_save_if_cut_off(const QString &setsFolder, const QString &name);
// Whether a save of the set has made its switch but not yet moved all its files into place:
// its files are then of two versions.
bool set_save_unfinished(const QString &setsFolder, const QString &name);

// Where a set named in the history lies: a set the game ships, in the game's folder, or a set
// of the grown-ups, in jibun/. Nothing for a name that is neither, so that a name read from
// the history file never leads to another path.
struct SetPlace {
    QString folder;
    PictureSetFiles files;
};
std::optional<SetPlace> find_set(const QString &programFolder, const QString &name);

} // namespace piyo
