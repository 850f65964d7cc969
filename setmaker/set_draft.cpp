// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_draft.h"

#include "atomic_save.h"
#include "folder_files.h"
#include "folder_lock.h"
#include "own_sets.h"
#include "picture_file.h"
#include "spelling.h"
#include "text_file.h"
#include "word_voices.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <future>
#include <memory>
#include <vector>

namespace piyo
{

namespace
{
// The pale cream of the shipped sheets, so that a white picture still stands out.
const QColor kSheetBack(255, 252, 242);

// Names compared as a child types them: おうち and オウチ are one answer.
QString answer_key(const QString &name)
{
    return to_hiragana(name);
}

QStringList names_of(const DraftCell &cell)
{
    QStringList names;
    for (const QString &name : {cell.hiragana, cell.katakana})
        if (!name.isEmpty())
            names.append(name);
    return names + cell.others;
}

QImage render_sheet(const SetDraft &draft, int cell)
{
    QImage sheet(kSetColumns * cell, kSetRows * cell, QImage::Format_RGB888);
    sheet.fill(kSheetBack);
    QPainter painter(&sheet);
    for (int k = 0; k < kSetWords; ++k) {
        const QImage &picture = draft.cells[static_cast<size_t>(k)].picture;
        if (picture.isNull())
            continue;
        const QRect target(k / kSetRows * cell, k % kSetRows * cell, cell, cell);
        // A picture with see-through parts lies on the sheet's cream.
        painter.drawImage(target, picture.scaled(target.size(), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
    }
    return sheet;
}

QByteArray image_bytes(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

const QStringList kDiskFull = {QStringLiteral("もんだいを保存できませんでした。"),
                               QStringLiteral("ディスクがいっぱいか、フォルダに書き込めません。"),
                               QStringLiteral("前に保存したもんだいは、そのまま残っています。")};
} // namespace

int SetDraft::picture_count() const
{
    int count = 0;
    for (const DraftCell &cell : cells)
        count += cell.picture.isNull() ? 0 : 1;
    return count;
}

int next_empty_cell(const SetDraft &draft, int k)
{
    do {
        ++k;
    } while (k < kSetWords && !draft.cells[static_cast<size_t>(k)].picture.isNull());
    return k;
}

NamesFollow names_follow(const DraftCell &cell)
{
    return {cell.katakana.isEmpty() || cell.katakana == to_katakana(cell.hiragana),
            cell.hiragana.isEmpty() || cell.hiragana == to_hiragana(cell.katakana)};
}

void type_hiragana_name(DraftCell &cell, NamesFollow &follow, const QString &typed)
{
    cell.hiragana = typed.trimmed();
    follow.hiragana = false;
    if (follow.katakana)
        cell.katakana = to_katakana(cell.hiragana);
}

void type_katakana_name(DraftCell &cell, NamesFollow &follow, const QString &typed)
{
    cell.katakana = typed.trimmed();
    follow.katakana = false;
    if (follow.hiragana) {
        cell.hiragana = to_hiragana(cell.katakana);
        // Typed in katakana first: most likely a word written in katakana.
        cell.kind = !cell.katakana.isEmpty() && cell.katakana != cell.hiragana ? 1 : 0;
    }
}

std::optional<QString> cell_problem(const SetDraft &draft, int k)
{
    const DraftCell &cell = draft.cells[static_cast<size_t>(k)];
    if (cell.is_empty())
        return std::nullopt;
    if (cell.picture.isNull())
        return QStringLiteral("絵がありません。絵を入れるか、名前を消してください。");
    if (cell.hiragana.isEmpty() && cell.katakana.isEmpty())
        return QStringLiteral("名前が入っていません。");
    if (auto problem = name_pair_problem(cell.hiragana, cell.katakana))
        return problem;
    for (const QString &other : cell.others) {
        if (auto problem = other_name_problem(other))
            return problem;
    }
    // One answer that is right for two pictures would mark a child wrong for a right word.
    for (const QString &name : names_of(cell)) {
        for (int j = 0; j < kSetWords; ++j) {
            if (j == k)
                continue;
            for (const QString &theirs : names_of(draft.cells[static_cast<size_t>(j)])) {
                if (answer_key(theirs) == answer_key(name))
                    return QStringLiteral("「%1」は、ほかの絵の名前にも使われています。").arg(name);
            }
        }
    }
    return std::nullopt;
}

std::optional<QStringList> draft_refusal(const SetDraft &draft)
{
    if (auto refusal = set_name_refusal(draft.name))
        return refusal;
    const int pictures = draft.picture_count();
    if (pictures < kMinPictures) {
        return QStringList{QStringLiteral("絵を%1まい以上入れてください。").arg(kMinPictures),
                           QStringLiteral("（いまは%1まいです）").arg(pictures)};
    }
    for (int k = 0; k < kSetWords; ++k) {
        if (auto problem = cell_problem(draft, k)) {
            return QStringList{QStringLiteral("赤いわくの絵に、直すところがあります。"),
                               QStringLiteral("（%1ばんめの絵：%2）").arg(QString::number(k + 1), *problem)};
        }
    }
    return std::nullopt;
}

QStringList split_other_names(const QString &typed)
{
    static const QRegularExpression separators(QStringLiteral("[,、，\\s　]+"));
    return typed.split(separators, Qt::SkipEmptyParts);
}

SetFiles set_file_bytes(const SetDraft &draft)
{
    QStringList records, others;
    for (const DraftCell &cell : draft.cells) {
        // An empty cell keeps its place with empty names, as readers of the list expect.
        if (cell.picture.isNull())
            records.append(QStringLiteral("0,,"));
        else
            records.append(QString::number(cell.kind) + u',' + cell.hiragana + u',' + cell.katakana);
        others.append(cell.picture.isNull() ? QString() : cell.others.join(u','));
    }
    SetFiles files;
    files.sheet = image_bytes(render_sheet(draft, kCellSize), "BMP");
    const QImage large = render_sheet(draft, kSourcePicture);
    // The same pictures one by one, so that a quiz reads only the one it shows: made on a
    // thread of their own (where one can be had) while the large sheet is, so that the save
    // takes about as long as without them.
    std::future<QList<QByteArray>> cells =
        std::async(std::launch::async | std::launch::deferred,
                   [large] { return picture_cell_pngs(large, 80); });
    // A lighter compression: the large sheet of photos saves in a fraction of the time, a
    // little larger.
    files.large_sheet = image_bytes(large, "PNG", 80);
    if (!files.large_sheet.isEmpty())
        files.cells = picture_cells_bytes(cells.get(), sheet_stamp(files.large_sheet));
    files.list = cp932_lines(records).value_or(QByteArray());
    files.other_names = cp932_lines(others).value_or(QByteArray());
    return files;
}

QImage cell_picture(const PictureSet &set, int k)
{
    const QImage &source = set.sheet_4x.isNull() ? set.sheet : set.sheet_4x;
    const int cell = source.width() / kSetColumns;
    return source.copy(k / kSetRows * cell, k % kSetRows * cell, cell, cell)
        .convertToFormat(QImage::Format_RGB32);
}

KeptPictures::KeptPictures(PictureSet &set) : m_set(set)
{
    if (!set.large_sheet_path.isEmpty() && set.sheet_4x.isNull())
        m_cells = PictureCells::of_sheet(set.large_sheet_path);
}

QImage KeptPictures::picture(int k)
{
    if (m_cells) {
        const QImage picture = m_cells->cell(k / kSetRows, k % kSetRows);
        if (!picture.isNull())
            return picture;
    }
    if (!m_large_read && !m_set.large_sheet_path.isEmpty() && m_set.sheet_4x.isNull()) {
        m_large_read = true;
        m_set.sheet_4x = read_large_sheet(m_set.large_sheet_path);
    }
    return cell_picture(m_set, k);
}

SaveOutcome save_own_set(const QString &setsFolder, const SetDraft &draft, const QString &editing)
{
    if (auto refusal = draft_refusal(draft))
        return {false, *refusal};
    const SetFiles bytes = set_file_bytes(draft);
    if (bytes.list.isEmpty() || bytes.sheet.isEmpty() || bytes.large_sheet.isEmpty())
        return {false, {QStringLiteral("もんだいのファイルを作れませんでした。")}};
    QStringList words;
    for (const DraftCell &cell : draft.cells)
        words.append(cell.picture.isNull() ? QString() : cell.hiragana);
    return write_own_set(setsFolder, draft.name, bytes, words, editing);
}

namespace
{
// The reading spellings of the set as it is, carried to the words' places in the new version:
// a reading belongs to its word, not to the cell the word was in. Nothing when the set has no
// reading file.
std::optional<QByteArray> carried_readings(const QDir &dir, const QString &name,
                                           const QStringList &oldWords,
                                           const QStringList &newWords)
{
    QString text;
    if (read_text_file(dir.filePath(name + QStringLiteral("_yomi.txt")), &text) != FileStatus::Ok)
        return std::nullopt;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QHash<QString, QString> reading_of;
    for (int k = 0; k < oldWords.size() && k < lines.size(); ++k) {
        if (!oldWords[k].isEmpty() && !lines[k].trimmed().isEmpty())
            reading_of.insert(oldWords[k], lines[k].trimmed());
    }
    QStringList carried;
    for (const QString &word : newWords)
        carried.append(word.isEmpty() ? QString() : reading_of.value(word));
    return cp932_lines(carried);
}

// Recordings kept by cell from before they were tied to their word are renamed after the word
// of their cell now, before the set's words change under them.
void tie_cell_recordings(const QDir &dir, const QString &name, const QStringList &oldWords)
{
    const QString koe = dir.filePath(QStringLiteral("koe"));
    if (!QFileInfo::exists(koe))
        return;
    FolderLock lock(koe, QStringLiteral(".koe.lock"));
    if (lock.acquire() != LockStatus::Held)
        return;
    for (int k = 0; k < oldWords.size() && k < kSetWords; ++k) {
        const QString cell = cell_recording_path(dir.path(), name, k);
        const QString word = recording_path(dir.path(), name, oldWords[k]);
        if (!word.isEmpty() && QFileInfo::exists(cell) && !QFileInfo::exists(word))
            QFile::rename(cell, word);
    }
}

} // namespace

SaveOutcome write_own_set(const QString &setsFolder, const QString &name, const SetFiles &bytes,
                          const QStringList &words, const QString &editing)
{
    QDir dir(setsFolder);
    if (!dir.mkpath(QStringLiteral(".")))
        return {false, kDiskFull};

    // Two copies of the game on one shared folder save one at a time.
    FolderLock lock(dir.path(), kSetsLockFile);
    switch (lock.acquire()) {
    case LockStatus::Held:
        break;
    case LockStatus::Blocked:
        return {false, lock_blocked_message(lock.path())};
    case LockStatus::Failed:
        return {false, kDiskFull};
    case LockStatus::Busy:
        return {false,
                {QStringLiteral("ほかのパソコンでもんだいを保存しているところです。"),
                 QStringLiteral("少し待ってから、もう一度保存してください。")}};
    }
    // A save of this set that was cut off is finished first: it is the set as it is now.
    if (!finish_set_save(setsFolder, name))
        return {false, kDiskFull};
    const PictureSetFiles files = own_set_files(name);
    if (name.compare(editing, Qt::CaseInsensitive) != 0 &&
        (dir.exists(files.list) || dir.exists(files.sheet))) {
        return {false,
                {QStringLiteral("「%1」というもんだいは、もうあります。").arg(name),
                 QStringLiteral("ほかの名前にしてください。")}};
    }

    // The words of the set as it is (none for a new set or a list that cannot be read).
    WordTable old_table;
    read_word_list(dir.filePath(files.list), files.list, &old_table);
    const QStringList old_words = hiragana_by_record(old_table);
    std::vector<std::pair<QString, QByteArray>> outputs = {
        {files.sheet, bytes.sheet},
        {large_sheet_file(files), bytes.large_sheet},
        {other_names_file(files), bytes.other_names},
        {files.list, bytes.list},
    };
    if (!bytes.cells.isEmpty())
        outputs.emplace_back(picture_cells_file(files), bytes.cells);
    if (std::optional<QByteArray> readings = carried_readings(dir, name, old_words, words))
        outputs.emplace_back(name + QStringLiteral("_yomi.txt"), *readings);

    // Every file of the new version is written and flushed in a folder of its own: a full disk
    // shows itself here, while the set's files are all as they were.
    const QString saving = set_saving_folder(setsFolder, name);
    QDir(saving).removeRecursively();
    bool written = dir.mkpath(saving);
    for (const auto &[file, content] : outputs)
        written = written && save_file_atomically(QDir(saving).filePath(file), content);
    if (!written || !sync_folder(saving)) {
        QDir(saving).removeRecursively();
        return {false, kDiskFull};
    }
    tie_cell_recordings(dir, name, old_words);
    // The switch: from this rename on, the save counts, and finishing it is only moving files.
    if (!QDir().rename(saving, set_ready_folder(setsFolder, name))) {
        QDir(saving).removeRecursively();
        return {false, kDiskFull};
    }
    sync_folder(setsFolder);
    if (!finish_set_save(setsFolder, name))
        return {false, kDiskFull};
    // Cells of the version replaced would never fit its new sheet.
    if (bytes.cells.isEmpty() && dir.exists(picture_cells_file(files)))
        dir.remove(picture_cells_file(files));
    return {true, {}};
}

std::optional<SetDraft> open_own_set(const QString &setsFolder, const QString &name,
                                     QString *error)
{
    if (set_name_refusal(name)) {
        *error = QStringLiteral("「%1」は開けません。").arg(name);
        return std::nullopt;
    }
    finish_set_save_if_cut_off(setsFolder, name);
    // Its files are of two versions until the save is finished: a version saved from them
    // would keep the mix.
    if (set_save_unfinished(setsFolder, name)) {
        *error = QStringLiteral("「%1」は保存のとちゅうです。ほかのソフトで開いていたら閉じて、"
                                "もう一度開いてください。")
                     .arg(name);
        return std::nullopt;
    }
    const QDir dir(setsFolder);
    const PictureSetFiles files = own_set_files(name);
    PictureSet set;
    PictureSetLoad sheet = load_picture_set(setsFolder, files);
    if (!sheet.set) {
        // Too few pictures still opens, so that the set can be finished.
        if (auto problem = read_word_list(dir.filePath(files.list), files.list, &set.words)) {
            *error = *problem;
            return std::nullopt;
        }
        set.sheet = read_picture_file(dir.filePath(files.sheet));
        if (set.sheet.size() != QSize(kSetColumns * kCellSize, kSetRows * kCellSize)) {
            *error = sheet.error;
            return std::nullopt;
        }
        read_other_names(dir.filePath(other_names_file(files)), &set.words);
    } else {
        set = std::move(*sheet.set);
    }

    SetDraft draft;
    draft.name = name;
    KeptPictures pictures(set);
    for (int k = 0; k < kSetWords; ++k) {
        const int c = k / kSetRows, r = k % kSetRows;
        if (!has_picture(set.words, c, r))
            continue;
        DraftCell &cell = draft.cells[static_cast<size_t>(k)];
        cell.picture = pictures.picture(k);
        cell.hiragana = set.words.hiragana_words[c][r];
        cell.katakana = set.words.katakana_words[c][r];
        cell.kind = set.words.word_kinds[c][r];
        cell.others = set.words.other_words[c][r];
    }
    return draft;
}

bool delete_own_set(const QString &setsFolder, const QString &name)
{
    if (set_name_refusal(name))
        return false;
    QDir dir(setsFolder);
    FolderLock lock(dir.path(), kSetsLockFile);
    if (lock.acquire() != LockStatus::Held)
        return false;
    const PictureSetFiles files = own_set_files(name);
    // A save cut off midway would bring the set back: its files go first.
    QDir(set_saving_folder(setsFolder, name)).removeRecursively();
    QDir(set_ready_folder(setsFolder, name)).removeRecursively();
    // The list first: without it the set is gone from every menu, whatever else remains.
    bool gone = !dir.exists(files.list) || dir.remove(files.list);
    for (const QString &file : {files.sheet, large_sheet_file(files), picture_cells_file(files),
                                other_names_file(files), name + QStringLiteral("_yomi.txt")}) {
        if (dir.exists(file))
            gone = dir.remove(file) && gone;
    }
    // Its recordings, each named after the set: those of other sets, however their names
    // look, stay.
    for (const QString &voice : set_recordings(setsFolder, name))
        QFile::remove(voice);
    return gone;
}

} // namespace piyo
