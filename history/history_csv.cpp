// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_csv.h"

#include <QStringList>

namespace piyo
{

namespace
{
QString field(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString time_text(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QDateTime local = time.toLocalTime();
    return time.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

QByteArray document(const QStringList &header, const std::vector<QStringList> &rows)
{
    QByteArray bytes("\xEF\xBB\xBF");
    const auto line = [&bytes](const QStringList &fields) {
        QStringList out;
        for (const QString &f : fields)
            out << field(f);
        bytes += out.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    line(header);
    for (const QStringList &r : rows)
        line(r);
    return bytes;
}

QString yes_no(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QString learner_label(const QString &learner)
{
    return learner.isEmpty() ? QStringLiteral("みんな") : learner;
}

QByteArray quizzes_csv(const std::vector<QuizRow> &quizzes)
{
    std::vector<QStringList> rows;
    for (const QuizRow &q : quizzes)
        rows.push_back({learner_label(q.learner), time_text(q.started), time_text(q.ended),
                        q.set_name, q.kana_mode, q.score >= 0 ? QString::number(q.score) : QString(),
                        yes_no(q.practice)});
    return document({QStringLiteral("学習者"), QStringLiteral("開始"), QStringLiteral("終了"),
                     QStringLiteral("問題"), QStringLiteral("文字"), QStringLiteral("点数"),
                     QStringLiteral("にがてなことば")},
                    rows);
}

QByteArray answers_csv(const std::vector<AnswerRow> &answers)
{
    std::vector<QStringList> rows;
    for (const AnswerRow &a : answers)
        rows.push_back({learner_label(a.learner), time_text(a.at), a.set_name,
                        QString::number(a.column), QString::number(a.row), a.hiragana,
                        a.katakana, a.board, a.spelled, yes_no(a.right), yes_no(a.hint),
                        yes_no(a.correction), QString::number(a.seconds, 'f', 1)});
    return document({QStringLiteral("学習者"), QStringLiteral("日時"), QStringLiteral("問題"),
                     QStringLiteral("列"), QStringLiteral("行"), QStringLiteral("ひらがな"),
                     QStringLiteral("カタカナ"), QStringLiteral("ボード"),
                     QStringLiteral("こたえ"), QStringLiteral("正解"), QStringLiteral("ヒント"),
                     QStringLiteral("なおし"), QStringLiteral("秒")},
                    rows);
}

} // namespace piyo
