// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the records file and the learner list over and over, alternating two versions of
// each, until it is killed. The crash-safety test kills it at random moments. With the
// argument "direct" it rewrites the files in place instead, as a writer without a safe save
// would: the test's proof that its kills land inside saves.
#include "learner_list.h"
#include "records_file.h"
#include "save_versions.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString records = folder.filePath(piyo::kSharedRecordsFile);
    const QString learners = folder.filePath(piyo::kLearnerListFile);
    const bool direct = argc > 2 && QByteArray(argv[2]) == "direct";
    for (unsigned round = 0;; ++round) {
        if (round == 1) {
            // Both files exist from here on; the killer waits for this.
            std::puts("ready");
            std::fflush(stdout);
        }
        const int version = round % 2;
        const QStringList recordLines =
            piyo::records_lines(piyo::testing::records_version(version));
        const QStringList learnerLines =
            piyo::learner_list_lines(piyo::testing::learners_version(version));
        if (direct) {
            for (const auto &[path, lines] :
                 {std::pair{records, recordLines}, std::pair{learners, learnerLines}}) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    piyo::write_cp932_lines(file, lines);
            }
        } else {
            piyo::save_cp932_lines(records, recordLines);
            piyo::save_cp932_lines(learners, learnerLines);
        }
    }
}
