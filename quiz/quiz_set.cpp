// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_set.h"

#include "clock.h"
#include "folder_lock.h"
#include "own_sets.h"
#include "practice_set.h"

namespace piyo
{

QuizSetLoad load_quiz_set(const QString &programFolder, const QuizSetChoice &choice,
                          const std::function<PracticeHistory()> &history, RandomSource &random)
{
    // Restarted before either branch, so the practice draw also starts from the clock.
    random.restart_from_clock();
    QuizSetLoad result;
    result.folder = programFolder;
    // The program folder and its lock are the defaults; only an own set changes them.
    result.lock_file = kFolderLockFile;
    if (choice.practice) {
        // The history is fetched only for a practice.
        const PracticeHistory learned = history();
        PracticeSetLoad load = load_practice_set(programFolder, learned.answers, learned.now, random);
        result.set = std::move(load.set);
        result.plan = std::move(load.plan);
        // A practice leaves save_unfinished false.
        result.error = load.error;
        return result;
    }
    PictureSetLoad load = choice.own_set.isEmpty()
                              ? load_picture_set(programFolder, choice.category_no, random)
                              : load_own_set(programFolder, choice.own_set);
    // An own set's readings and recordings live in the own-sets folder, under that folder's lock.
    if (!choice.own_set.isEmpty()) {
        result.folder = own_sets_folder(programFolder);
        result.lock_file = kOwnSetsLockFile;
    }
    result.set = std::move(load.set);
    result.error = load.error;
    result.save_unfinished = load.save_unfinished;
    return result;
}

} // namespace piyo
