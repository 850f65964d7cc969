// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice_set.h"

#include <QPainter>
#include <map>

namespace piyo
{

std::optional<PictureSetFiles> files_of_set(const QString &name)
{
    for (int category = 0; category < 3; ++category) {
        for (double pick : {0.0, 0.75}) {
            const PictureSetFiles files = category_files(category, pick);
            if (files.sheet == name + QStringLiteral(".bmp"))
                return files;
        }
    }
    return std::nullopt;
}

PracticeSetLoad load_practice_set(const QString &folder, const std::vector<AnswerRow> &answers,
                                  const QDateTime &now, RandomSource &random)
{
    std::map<QString, PictureSet> sets;
    QString firstError;
    for (const QString &name : played_sets(answers)) {
        const std::optional<PictureSetFiles> files = files_of_set(name);
        if (!files)
            continue;
        PictureSetLoad load = load_picture_set(folder, *files);
        if (load.set)
            sets.emplace(name, std::move(*load.set));
        else if (firstError.isEmpty())
            firstError = load.error;
    }

    // Only words whose pictures are at hand can be asked.
    std::vector<PoolWord> pool;
    for (const PoolWord &w : practice_pool(answers, now))
        if (sets.count(w.word.set_name))
            pool.push_back(w);
    std::vector<WordRef> fill;
    for (const auto &[name, set] : sets)
        for (int c = 0; c < kSetColumns; ++c)
            for (int r = 0; r < kSetRows; ++r)
                fill.push_back({name, c, r, set.words.hiragana_words[c][r],
                                set.words.katakana_words[c][r]});

    PracticeSetLoad result;
    result.plan = choose_practice(pool, fill, random);
    if (result.plan.empty()) {
        result.error = firstError.isEmpty()
                           ? QStringLiteral("れんしゅうする ことばが まだありません。")
                           : firstError;
        return result;
    }

    PictureSet practice;
    practice.name = kPracticeSetName;
    practice.sheet = QImage(kSetColumns * kCellSize, kSetRows * kCellSize, QImage::Format_RGB32);
    practice.sheet.fill(Qt::white);
    QPainter painter(&practice.sheet);
    for (size_t k = 0; k < result.plan.size(); ++k) {
        WordRef &word = result.plan[k];
        const PictureSet &source = sets.at(word.set_name);
        const PictureCell to = plan_cell(int(k));
        painter.drawImage(QPoint(to.column * kCellSize, to.row * kCellSize), source.sheet,
                          QRect(word.column * kCellSize, word.row * kCellSize, kCellSize,
                                kCellSize));
        // The set as it is now names the picture, should the list have been edited since.
        word.hiragana = source.words.hiragana_words[word.column][word.row];
        word.katakana = source.words.katakana_words[word.column][word.row];
        practice.words.hiragana_words[to.column][to.row] = word.hiragana;
        practice.words.katakana_words[to.column][to.row] = word.katakana;
        practice.words.word_kinds[to.column][to.row] = source.words.word_kinds[word.column][word.row];
    }
    painter.end();
    result.set = std::move(practice);
    return result;
}

} // namespace piyo
