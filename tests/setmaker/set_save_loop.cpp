// SPDX-License-Identifier: GPL-3.0-or-later
// Saves one set of the grown-ups over and over, switching between two versions (their files
// made by the test, in the folder of the second argument), until it is killed. The set-save test kills it at random moments. With the argument "direct" it puts
// each file in place one after another instead, as a save without one switching step would:
// the test's proof that its kills land inside saves.
#include "own_sets.h"
#include "picture_cells.h"
#include "set_draft.h"
#include "set_versions.h"
#include "test_doubles.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString folder = piyo::own_sets_folder(QString::fromLocal8Bit(argv[1]));
    const QString stored = QString::fromLocal8Bit(argv[2]);
    const bool direct = argc > 3 && QByteArray(argv[3]) == "direct";
    const piyo::SetFiles versions[2] = {piyo::testing::stored_version(stored, 0),
                                        piyo::testing::stored_version(stored, 1)};
    const QString name = piyo::testing::kVersionedSet;
    QDir().mkpath(folder);
    // A kill between making the lock file and writing it leaves it empty, to be judged by its
    // age alone. Only one saver runs at a time here, after the last one ended: it takes such a
    // lock over at once instead of after the game's ten seconds.
    piyo::test_doubles().lock_left_behind = std::chrono::milliseconds(300);
    for (unsigned round = 0;; ++round) {
        if (round == 1) {
            // The set is there from here on; the killer waits for this.
            std::puts("ready");
            std::fflush(stdout);
        }
        const int version = round % 2;
        const piyo::SetFiles &files = versions[version];
        if (direct) {
            const piyo::PictureSetFiles names = piyo::own_set_files(name);
            for (const auto &[file, bytes] :
                 {std::pair{names.sheet, &files.sheet},
                  std::pair{piyo::large_sheet_file(names), &files.large_sheet},
                  std::pair{piyo::other_names_file(names), &files.other_names},
                  std::pair{piyo::picture_cells_file(names), &files.cells},
                  std::pair{names.list, &files.list}}) {
                QFile out(QDir(folder).filePath(file));
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    out.write(*bytes);
            }
        } else {
            piyo::write_own_set(folder, name, files, piyo::testing::version_words(version), name);
        }
    }
}
