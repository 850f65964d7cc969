// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice_set.h"

#include "own_sets.h"
#include "shared_state.h"

#include <QPainter>
#include <map>

namespace piyo
{

namespace
{
// A history from a hand-edited or later file may name any cell, on or off the sheet.
bool has_picture(const PictureSet &set, int column, int row)
{
    // The range is tested first so that an off-sheet cell from a history returns false before
    // either array is indexed; only then does an empty hiragana name mark the cell as having no
    // picture.
    return column >= 0 && column < kSetColumns && row >= 0 && row < kSetRows &&
           !set.words.hiragana_words[column][row].isEmpty();
}
} // namespace

bool cell_holds(const PictureSet &set, const WordRef &word)
{
    // All three must hold: the cell is on the sheet with a picture, and both names equal the
    // recorded ones, so a cell whose hiragana is unchanged but whose katakana was edited no longer
    // counts as the same word.
    return has_picture(set, word.column, word.row) &&
           set.words.hiragana_words[word.column][word.row] == word.hiragana &&
           set.words.katakana_words[word.column][word.row] == word.katakana;
}

QString practice_kana_mode(const std::vector<WordRef> &plan, const QString &kanaMode)
{
    const std::optional<KanaScript> script = board_for_mode(kanaMode);
    // A mode without a single script, such as the mixed mode, is recorded as it stands.
    if (!script)
        return kanaMode;
    for (const WordRef &word : plan) {
        const std::optional<KanaScript> board = board_for_mode(word.board);
        // Words that bring no board of their own leave the mode alone, but one word on the other
        // board makes the whole practice mixed; e.g. a hiragana practice with one word asked on
        // the katakana board is recorded as kMixedMode.
        if (board && board != script)
            return kMixedMode;
    }
    return kanaMode;
}

PracticeSetLoad load_practice_set(const QString &programFolder, const std::vector<AnswerRow> &answers,
                                  const QDateTime &now, RandomSource &random)
{
    // Keyed by set name; emplace keeps the set first loaded under a name and ignores a later one.
    std::map<QString, PictureSet> sets;
    QString firstError;
    for (const QString &name : played_sets(answers)) {
        const std::optional<SetPlace> place = find_set(programFolder, name);
        // A set that cannot be found is skipped without recording an error.
        if (!place)
            continue;
        // The default LargeSheet::Skip applies, so the practice sheet is built from the 100 x 100
        // cells of each small sheet.
        PictureSetLoad load = load_picture_set(place->folder, place->files);
        if (load.set)
            sets.emplace(name, std::move(*load.set));
        else if (firstError.isEmpty())
            firstError = load.error;
    }

    // Only words whose pictures are at hand can be asked: not from a set that is gone, nor
    // from a cell a grown-up has emptied or given another picture since, which would ask a
    // blank picture or a word never missed.
    std::vector<PoolWord> pool;
    for (const PoolWord &w : practice_pool(answers, now)) {
        const auto set = sets.find(w.word.set_name);
        if (set != sets.end() && cell_holds(set->second, w.word))
            pool.push_back(w);
    }
    // Every picture of every loaded set, in set-name order and then column by column, is handed to
    // choose_practice together with the pool.
    std::vector<WordRef> fill;
    for (const auto &[name, set] : sets)
        for (int c = 0; c < kSetColumns; ++c)
            for (int r = 0; r < kSetRows; ++r)
                if (has_picture(set, c, r))
                    fill.push_back({name, c, r, set.words.hiragana_words[c][r],
                                    set.words.katakana_words[c][r]});

    PracticeSetLoad result;
    result.plan = choose_practice(pool, fill, random);
    // With nothing to ask there is no set: the first load error is shown if there was one, else
    // the message that there are no words to practise yet.
    if (result.plan.empty()) {
        result.error = firstError.isEmpty()
                           ? QStringLiteral("れんしゅうする ことばが まだありません。")
                           : firstError;
        return result;
    }

    PictureSet practice;
    practice.name = kPracticeSetName;
    // The sheet has a normal set's size; cells the plan does not reach stay white with empty
    // names, so they count as holding no picture.
    practice.sheet = QImage(kSetColumns * kCellSize, kSetRows * kCellSize, QImage::Format_RGB32);
    practice.sheet.fill(Qt::white);
    QPainter painter(&practice.sheet);
    for (size_t k = 0; k < result.plan.size(); ++k) {
        const WordRef &word = result.plan[k];
        const PictureSet &source = sets.at(word.set_name);
        // Word k goes to column k / 6, row k % 6; e.g. k = 7 lands in column 1, row 1.
        const PictureCell to = plan_cell(int(k));
        painter.drawImage(QPoint(to.column * kCellSize, to.row * kCellSize), source.sheet,
                          QRect(word.column * kCellSize, word.row * kCellSize, kCellSize,
                                kCellSize));
        practice.words.hiragana_words[to.column][to.row] = word.hiragana;
        practice.words.katakana_words[to.column][to.row] = word.katakana;
        // The kind and other names come along so that board choice and answer checking behave as
        // they would in the word's own set.
        practice.words.word_kinds[to.column][to.row] = source.words.word_kinds[word.column][word.row];
        practice.words.other_words[to.column][to.row] = source.words.other_words[word.column][word.row];
    }
    // Painting is ended before the image is moved into the result.
    painter.end();
    result.set = std::move(practice);
    return result;
}

} // namespace piyo
