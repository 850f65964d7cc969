// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks that open the quiz screen share: the shipped animals in hiragana, laid
// out as on a 1024 × 768 screen, and the run of the benchmarks themselves.
#pragma once

#include "fonts.h"
#include "layout.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace piyo::bench
{

// Call after the QApplication is made.
inline void prepare_quiz()
{
    install_font_substitutes();
    set_program_folder_for_tests(QStringLiteral(PIYO_DATA_DIR));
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
