// SPDX-License-Identifier: GPL-3.0-or-later
#include "learner_name.h"

#include "file_names.h"
#include "learner_list.h"
#include "records_file.h"
#include "text_file.h"

namespace piyo
{

namespace
{
// A learner's file would be one of the program's own files (on Windows, in any case).
bool names_program_file(const QString &name)
{
    // The comparison ignores case, so any casing of the shared records file or the learner list
    // file counts as a program file.
    const QString file = learner_records_file_name(name);
    return file.compare(kSharedRecordsFile, Qt::CaseInsensitive) == 0 ||
           file.compare(kLearnerListFile, Qt::CaseInsensitive) == 0;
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

// The checks run in order and the first failure gives the message. For example, with "taro"
// listed, "Taro" gets the in-use message. The count limit is checked last, so at 100 learners a
// duplicate still gets the duplicate message.
std::optional<QStringList> learner_name_refusal(const QString &name, const QStringList &learners)
{
    if (name.isEmpty())
        return QStringList{QStringLiteral("名前を入れてください。")};
    if (has_forbidden_file_character(name)) {
        return QStringList{QStringLiteral("名前に使えない記号が入っています。"),
                           QStringLiteral("（ \\ / : * ? \" < > | , は使えません）")};
    }
    if (!is_cp932_encodable(name))
        return QStringList{QStringLiteral("名前に使えない文字が入っています。")};
    if (is_reserved_device_name(name) || names_program_file(name)) {
        return QStringList{QStringLiteral("その名前は使えません。"),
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

// Applies the same file-name checks as learner_name_refusal, but not the character-set, duplicate
// or count checks, so a listed name passes.
bool is_own_learner_file_name(const QString &name)
{
    return !name.isEmpty() && !has_forbidden_file_character(name) && !is_reserved_device_name(name) &&
           !names_program_file(name);
}

} // namespace piyo
