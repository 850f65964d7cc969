// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks that open the quiz screen share: the shipped animals in hiragana, laid
// out as on a 1024 × 768 screen, in a copy of the shipped data, and the run of the benchmarks
// themselves.
#pragma once

#include "fonts.h"
#include "layout.h"
#include "lean_style.h"
#include "program_folder.h"
#include "shared_state.h"
#include "test_doubles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace piyo::bench
{

// The copies below, removed when the benchmark ends.
inline std::vector<std::unique_ptr<QTemporaryDir>> &data_copies()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> copies;
    return copies;
}

// A folder of its own with the shipped data in it, as the game is installed: the sets with
// their large sheets and cells files (unless `large` is false: the small sheets alone), the
// sounds and the empty records. Whatever a run writes (a history, locks) lands there, never in
// the source tree; the folder goes when the benchmark ends.
inline QString shipped_data_copy(bool large = true)
{
    auto *dir = new QTemporaryDir; // lives as long as the benchmark
    const QDir to(dir->path());
    for (const QString &from : {QStringLiteral(PIYO_DATA_DIR), QStringLiteral(PIYO_CELLS_DIR)}) {
        for (const QFileInfo &file : QDir(from).entryInfoList(QDir::Files)) {
            const QString name = file.fileName();
            const bool isLarge = name.contains(QLatin1String("_4x."));
            const bool shipped = name == QLatin1String("piyomoji.dat") ||
                                 name == QLatin1String("piyosiyou.dat") ||
                                 QStringList{"bmp", "txt", "wav", "png", "cells"}.contains(file.suffix());
            if (shipped && (large || !isLarge))
                QFile::copy(file.filePath(), to.filePath(name));
        }
    }
    data_copies().emplace_back(dir);
    return dir->path();
}

// For a process that ends with _Exit, which runs no destructors.
inline void remove_data_copies()
{
    data_copies().clear();
}

// Call after the QApplication is made.
inline void prepare_quiz(bool large = true)
{
    install_lean_style(); // as the game's start does
    install_font_substitutes();
    test_doubles().program_folder = shipped_data_copy(large);
    shared_state().kana_mode = kHiraganaMode;
    shared_state().category_no = 0;
    shared_state().layout_scale = layout_scale_for(768 - 25);
}

inline int run_benchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace piyo::bench
