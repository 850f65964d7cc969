// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the picture-set generator which names cannot be typed on the game's boards, by the
// same rule the set maker marks them with.
//
// Reads lines of TAB-separated names in UTF-8: the hiragana name, the katakana name, then any
// other accepted names. Writes one line for each: "ok", or what is wrong with the names.
// With --keys, writes the kana of the hiragana board's keys on one line and the katakana
// board's on the next.
#include "spelling.h"

#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--keys") == 0) {
        for (const piyo::KanaScript board : {piyo::KanaScript::Hiragana, piyo::KanaScript::Katakana}) {
            QString keys;
            for (int cell = 0; cell < piyo::KanaBoard::kCells; ++cell) {
                if (piyo::KanaBoard::is_enabled(cell))
                    keys += piyo::KanaBoard::caption(board, cell);
            }
            std::cout << keys.toStdString() << '\n';
        }
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList names = QString::fromStdString(line).split(u'\t');
        std::optional<QString> problem =
            piyo::name_pair_problem(names.value(0), names.value(1));
        for (qsizetype i = 2; !problem && i < names.size(); ++i)
            problem = piyo::other_name_problem(names.at(i));
        std::cout << (problem ? problem->toStdString() : std::string("ok")) << '\n';
    }
    return 0;
}
