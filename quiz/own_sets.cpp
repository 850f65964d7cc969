// SPDX-License-Identifier: GPL-3.0-or-later
#include "own_sets.h"

#include "file_names.h"
#include "folder_files.h"
#include "folder_lock.h"
#include "practice_set.h"
#include "text_file.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace piyo
{

namespace
{
// Names that would collide with the side files of another set ("a_hoka.txt" is the other
// names of set "a"), or that Windows would silently change.
bool clashes_with_side_files(const QString &name)
{
    for (const char *suffix : {"_hoka", "_yomi", "_4x"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return name.startsWith(u'.') || name.endsWith(u'.') || name.endsWith(u' ');
}

// The files of a set the game ships, by its name.
std::optional<PictureSetFiles> shipped_set_files(const QString &name)
{
    for (int category = 0; category < 3; ++category) {
        for (double pick : {0.0, 0.75}) {
            const PictureSetFiles files = category_files(category, pick);
            if (QFileInfo(files.sheet).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
                return files;
        }
    }
    return std::nullopt;
}
} // namespace

QString own_sets_folder(const QString &programFolder)
{
    return QDir(programFolder).filePath(kOwnSetFolder);
}

PictureSetFiles own_set_files(const QString &name)
{
    return {name + QStringLiteral(".bmp"), name + QStringLiteral(".txt")};
}

std::optional<QStringList> set_name_refusal(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringList{QStringLiteral("もんだいの名前を入れてください。")};
    if (has_forbidden_file_character(name)) {
        return QStringList{QStringLiteral("名前に使えない記号が入っています。"),
                           QStringLiteral("（ \\ / : * ? \" < > | , は使えません）")};
    }
    if (!is_cp932_encodable(name))
        return QStringList{QStringLiteral("名前に使えない文字が入っています。")};
    if (name.size() > kMaxSetNameLength) {
        return QStringList{
            QStringLiteral("名前が長すぎます。%1文字までにしてください。").arg(kMaxSetNameLength)};
    }
    if (is_reserved_device_name(name) || clashes_with_side_files(name) || name != name.trimmed()) {
        return QStringList{QStringLiteral("その名前は使えません。"),
                           QStringLiteral("ほかの名前にしてください。")};
    }
    // The history keeps each answer under its set's name: a set of the grown-ups named like one
    // the game ships would be taken for it in the progress and in にがてなことば.
    if (shipped_set_files(name) || name == kPracticeSetName) {
        return QStringList{QStringLiteral("その名前は、ゲームについている問題の名前です。"),
                           QStringLiteral("ほかの名前にしてください。")};
    }
    return std::nullopt;
}

std::vector<OwnSet> list_own_sets(const QString &programFolder)
{
    const QDir dir(own_sets_folder(programFolder));
    // A save cut off after its switch is finished first, so the menus list the set as it is.
    static const QRegularExpression ready(QStringLiteral("^\\.(.+)\\.ready$"));
    for (const QString &folder : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = ready.match(folder);
        if (match.hasMatch() && !set_name_refusal(match.captured(1)))
            finish_set_save_if_cut_off(dir.path(), match.captured(1));
    }
    std::vector<OwnSet> sets;
    const QStringList lists = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
    for (const QString &list : lists) {
        const QString name = QFileInfo(list).completeBaseName();
        if (set_name_refusal(name) || !dir.exists(own_set_files(name).sheet))
            continue; // a side file, or a list without its sheet
        WordTable words;
        const int pictures =
            read_word_list(dir.filePath(list), list, &words) ? 0 : picture_count(words);
        sets.push_back({name, pictures});
    }
    QCollator collator{QLocale(QLocale::Japanese)};
    std::sort(sets.begin(), sets.end(), [&collator](const OwnSet &a, const OwnSet &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return sets;
}

bool own_set_playable(const QString &programFolder, const QString &name)
{
    if (set_name_refusal(name))
        return false;
    const QDir dir(own_sets_folder(programFolder));
    finish_set_save_if_cut_off(dir.path(), name);
    const PictureSetFiles files = own_set_files(name);
    // The whole listing, not name filters: a name may hold "[", which a filter takes as a pattern.
    const QStringList present = dir.entryList(QDir::Files);
    if (!present.contains(files.list) || !present.contains(files.sheet))
        return false;
    WordTable words;
    return !read_word_list(dir.filePath(files.list), files.list, &words) &&
           picture_count(words) >= kMinPictures;
}

QString set_saving_folder(const QString &setsFolder, const QString &name)
{
    // A set's name never starts with a dot, so no set is called like these.
    return QDir(setsFolder).filePath(u'.' + name + QStringLiteral(".saving"));
}

QString set_ready_folder(const QString &setsFolder, const QString &name)
{
    return QDir(setsFolder).filePath(u'.' + name + QStringLiteral(".ready"));
}

bool finish_set_save(const QString &setsFolder, const QString &name)
{
    QDir saving(set_saving_folder(setsFolder, name));
    if (saving.exists())
        saving.removeRecursively();
    QDir ready(set_ready_folder(setsFolder, name));
    if (!ready.exists())
        return true;
    // The sheet and the word list last, one right after the other: a program that knows only
    // those two finds them of different versions for as short a moment as can be.
    QStringList files = ready.entryList(QDir::Files | QDir::Hidden);
    for (const QString &last : {own_set_files(name).sheet, own_set_files(name).list}) {
        if (files.removeAll(last) > 0)
            files.append(last);
    }
    for (const QString &file : files) {
        if (!replace_file(ready.filePath(file), QDir(setsFolder).filePath(file)))
            return false;
    }
    sync_folder(setsFolder);
    return ready.removeRecursively();
}

bool set_save_unfinished(const QString &setsFolder, const QString &name)
{
    return QFileInfo::exists(set_ready_folder(setsFolder, name));
}

void finish_set_save_if_cut_off(const QString &setsFolder, const QString &name)
{
    // Files still being written aside are no reader's business: the set is as it was, and
    // the next save clears them.
    if (!set_save_unfinished(setsFolder, name))
        return;
    // A save in progress on another computer holds the lock; it finishes its own.
    FolderLock lock(setsFolder, kOwnSetsLockFile);
    if (lock.acquire() == LockStatus::Held)
        finish_set_save(setsFolder, name);
}

PictureSetLoad load_own_set(const QString &programFolder, const QString &name)
{
    if (set_name_refusal(name))
        return {std::nullopt, name + QStringLiteral(" という もんだいは つかえません。")};
    const QString folder = own_sets_folder(programFolder);
    finish_set_save_if_cut_off(folder, name);
    PictureSetLoad load = load_picture_set(folder, own_set_files(name));
    // Another computer switched the set while its files were being read: read them again,
    // once its save is through.
    if (set_save_unfinished(folder, name)) {
        finish_set_save_if_cut_off(folder, name);
        load = load_picture_set(folder, own_set_files(name));
    }
    // A save still not finished (another program holds one of its files, or another computer
    // is still saving) leaves pictures of one version with names of the other: not a quiz.
    if (set_save_unfinished(folder, name)) {
        return {std::nullopt,
                name + QStringLiteral(" を ほぞんしている とちゅうです。ほかの ソフトで "
                                      "ひらいていたら とじて、もういちど えらんでください。"),
                true};
    }
    return load;
}

std::optional<SetPlace> find_set(const QString &programFolder, const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    // Exactly a shipped name, as the quiz records it: "DOUBUTU" is no set the game ever played.
    if (const std::optional<PictureSetFiles> files = shipped_set_files(name);
        files && QFileInfo(files->sheet).completeBaseName() == name)
        return SetPlace{programFolder, *files};
    if (set_name_refusal(name))
        return std::nullopt;
    finish_set_save_if_cut_off(own_sets_folder(programFolder), name);
    return SetPlace{own_sets_folder(programFolder), own_set_files(name)};
}

} // namespace piyo
