// SPDX-License-Identifier: GPL-3.0-or-later
// A picture set as a grown-up makes it in the game: what is checked before it may be saved,
// and how it is written in the files every reader of picture sets knows.
#pragma once

#include "picture_cells.h"
#include "picture_set.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace piyo
{

// The longest side a picture is kept at: the cell of the high-resolution sheet.
inline constexpr int kSourcePicture = kCellSize * kLargeTimes;

struct DraftCell {
    QImage picture; // square, at most kSourcePicture wide; null: no picture
    QString hiragana;
    QString katakana;
    qint16 kind = 0; // 1: a word written in katakana
    QStringList others;

    bool is_empty() const
    {
        return picture.isNull() && hiragana.isEmpty() && katakana.isEmpty() && others.isEmpty();
    }
};

// Cells in record order: cell k lies in column k / 6, row k % 6 of the sheet.
struct SetDraft {
    QString name;
    std::array<DraftCell, kSetWords> cells;

    int picture_count() const;
};

// The cell after k that has no picture yet, or kSetWords when none is left: where the next
// of several pictures goes.
int next_empty_cell(const SetDraft &draft, int k);

// Which name of a cell is filled in as the other is typed: each while it is empty or the plain
// counterpart of the other (けえき and ケエキ); one the adult made different (ケーキ beside
// けえき) is left alone, and so is one the adult typed.
struct NamesFollow {
    bool katakana = true;
    bool hiragana = true;
};
NamesFollow names_follow(const DraftCell &cell);
// The adult typed the cell's hiragana (or katakana) name: the other follows as above. A name
// first typed in katakana makes the word one written in katakana.
void type_hiragana_name(DraftCell &cell, NamesFollow &follow, const QString &typed);
void type_katakana_name(DraftCell &cell, NamesFollow &follow, const QString &typed);

// What is wrong with one cell, in a line for a parent, or nothing: a picture without a name,
// a name without a picture, a name a child cannot type on its board, or a name that another
// picture of the set has too.
std::optional<QString> cell_problem(const SetDraft &draft, int k);

// Why the set cannot be saved yet, in lines for a message box, or nothing.
std::optional<QStringList> draft_refusal(const SetDraft &draft);

// Other names typed in one line, separated by commas, 、 or blanks.
QStringList split_other_names(const QString &typed);

// The files of a set, made in memory: the sheet (800 x 600, 24 bits a pixel), the word list
// (48 records, code page 932, CR LF), the high-resolution sheet and the other names; and the
// cells file of the high-resolution sheet, made from the same picture (empty: none, and a
// cells file of the set's former version goes).
struct SetFiles {
    QByteArray sheet;
    QByteArray list;
    QByteArray large_sheet;
    QByteArray other_names;
    QByteArray cells;
};
SetFiles set_file_bytes(const SetDraft &draft);

// The pictures behind a sheet's cell as the set maker keeps them: from the high-resolution
// sheet when there is one, else from the sheet itself.
QImage cell_picture(const PictureSet &set, int k);

// The same for a set loaded without its high-resolution sheet decoded: each picture read from
// the set's cells file when one fits the sheet, else cut from the sheet, decoded whole once,
// when first needed.
class KeptPictures
{
public:
    explicit KeptPictures(PictureSet &set);
    QImage picture(int k);

private:
    PictureSet &m_set;
    std::optional<PictureCells> m_cells;
    bool m_large_read = false;
};

struct SaveOutcome {
    bool saved = false;
    QStringList message; // why not, for the parent
};
// Writes the set into the folder of the grown-ups' sets. All its files are written in full
// first and only then put in place, so a full disk, a lost folder or a crash leaves the set
// saved before whole. `editing` is the name the draft was opened under (empty for a new set): a
// set of another name that is already there is never overwritten.
SaveOutcome save_own_set(const QString &setsFolder, const SetDraft &draft, const QString &editing);
// The writing step of a save, from the files already made: one version switched for another in
// one step (see set_ready_folder). `words` are the new version's names in hiragana by record:
// the set's reading spellings are carried to where their words now lie.
SaveOutcome write_own_set(const QString &setsFolder, const QString &name, const SetFiles &bytes,
                          const QStringList &words, const QString &editing);

// Opens a saved set to change it.
std::optional<SetDraft> open_own_set(const QString &setsFolder, const QString &name,
                                     QString *error);
// Deletes a set's files, its side files and recorded voices with it.
// The lock of the sets folder, taken while a set is saved or deleted.
inline const QString kSetsLockFile = QStringLiteral(".jibun.lock");
bool delete_own_set(const QString &setsFolder, const QString &name);

} // namespace piyo
