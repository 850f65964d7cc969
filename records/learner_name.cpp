// SPDX-License-Identifier: GPL-3.0-or-later
#include "learner_name.h"

#include "file_names.h"
#include "folder_files.h"
#include "learner_list.h"
#include "text_file.h"

namespace piyo
{

namespace
{
const QString kSuffix = QStringLiteral(".dat");
// A save first writes "<name>.dat.XXXXXX" beside the file, so that much room is kept.
constexpr int kSaveCopySuffixLength = 7;

// The name of one of the game's own files (on Windows, in any case): the shared records,
// the learner list, the picture sets and the sounds.
bool names_program_file(const QString &name)
{
    static const QStringList kOwn = {
        QStringLiteral("piyomoji"), QStringLiteral("piyosiyou"), QStringLiteral("doubutu"),
        QStringLiteral("tabemono"), QStringLiteral("sonota1"),   QStringLiteral("sonota2"),
        QStringLiteral("seikai"),   QStringLiteral("matigai")};
    return kOwn.contains(name, Qt::CaseInsensitive);
}

bool in_list(const QString &name, const QStringList &learners)
{
    // Windows would give "Taro" and "taro" one file, so they count as the same learner.
    for (const QString &learner : learners) {
        if (learner.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

std::optional<QStringList> learner_file_refusal(const QString &name)
{
    if (name.isEmpty())
        return QStringList{QStringLiteral("名前を入れてください。")};
    if (has_forbidden_file_character(name)) {
        return QStringList{QStringLiteral("名前に使えない記号が入っています。"),
                           QStringLiteral("（ \\ / : * ? \" < > | , は使えません）")};
    }
    if (!is_cp932_encodable(name))
        return QStringList{QStringLiteral("名前に使えない文字が入っています。")};
    // With no separator left, ".." could still climb out where a name is joined to a path.
    if (name.contains(QLatin1String("..")) || is_reserved_device_name(name) ||
        names_program_file(name)) {
        return QStringList{QStringLiteral("その名前は使えません。"),
                           QStringLiteral("ほかの名前にしてください。")};
    }
    if (file_name_length(name + kSuffix) + kSaveCopySuffixLength > kMaxFileNameLength)
        return QStringList{QStringLiteral("なまえが ながすぎます")};
    return std::nullopt;
}

std::optional<QStringList> learner_name_refusal(const QString &name, const QStringList &learners)
{
    if (std::optional<QStringList> refusal = learner_file_refusal(name))
        return refusal;
    // Everyone playing together goes by this name in the progress screen and the answer files:
    // a child of the same name could not be told from them there.
    if (name == kEveryoneName) {
        return QStringList{QStringLiteral("「みんな」は、みんなでするときの名前なので使えません。"),
                           QStringLiteral("ほかの名前にしてください。")};
    }
    if (in_list(name, learners)) {
        return QStringList{QStringLiteral("その名前は、もう使われています。"),
                           QStringLiteral("ほかの名前にしてください。")};
    }
    if (learners.size() >= kMaxLearners) {
        return QStringList{QStringLiteral("これ以上、学習する人をふやせません。"),
                           QStringLiteral("使わない名前を消してください。")};
    }
    return std::nullopt;
}

std::optional<QString> learner_records_file_name(const QString &name)
{
    if (learner_file_refusal(name))
        return std::nullopt;
    return name + kSuffix;
}

} // namespace piyo
