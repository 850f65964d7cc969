// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_csv.h"

#include "file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace piyo
{

namespace
{
// Spreadsheets run a cell that starts with one of these as a formula (a tab or a CR before
// one is skipped by some); an apostrophe in front makes it plain text in all of them.
bool could_run_as_formula(const QString &text)
{
    // The empty check guards front(). The characters checked are = + - @, a tab and a CR.
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
}

// For example, "=1+1" becomes '=1+1, and a name with a comma or quote is wrapped in quotes with
// each inner quote doubled.
QString field(const QString &raw)
{
    // The apostrophe is added before quoting, so it ends up inside the quotes.
    const QString text = could_run_as_formula(raw) ? u'\'' + raw : raw;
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
    // The offset is the local one at that moment, so ISODate ends with an offset such as +09:00,
    // and a time across a daylight-saving change gets its own.
    return time.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

QString spreadsheet_time_text(const QDateTime &time)
{
    // Local time with no offset; an invalid time gives an empty cell.
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
                          : QString();
}

QByteArray document(const QStringList &header, const std::vector<QStringList> &rows)
{
    // The UTF-8 byte order mark comes first, before the header line.
    QByteArray bytes("\xEF\xBB\xBF");
    const auto line = [&bytes](const QStringList &fields) {
        QStringList out;
        for (const QString &f : fields)
            out << field(f);
        // Every line, the header included, passes through field() and ends in CR LF.
        bytes += out.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    line(header);
    for (const QStringList &r : rows)
        line(r);
    return bytes;
}

QString yes_no(bool on)
{
    // Flags are written as "1" or "0".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QString learner_label(const QString &learner)
{
    // An empty name stands for everyone together.
    return learner.isEmpty() ? QStringLiteral("みんな") : learner;
}

QString export_file_name(const QString &periodName, const std::optional<QString> &learner)
{
    QString who = learner ? learner_label(*learner) : QStringLiteral("クラスぜんたい");
    // Each character is tested on its own and replaced in place, so the name keeps its length.
    for (QChar &c : who)
        if (has_forbidden_file_character(QString(c)))
            c = u'_';
    return QStringLiteral("ぴよもじ-%1-%2.csv").arg(periodName, who);
}

QString answers_file_path(const QString &quizzesPath)
{
    const QFileInfo info(quizzesPath);
    // completeBaseName drops only the last suffix, so "a.b.csv" gives "a.b-こたえ.csv" in the same
    // folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-こたえ.csv"));
}

QString set_caption(const QString &setName)
{
    static const std::pair<QString, QString> kShipped[] = {
        {QStringLiteral("doubutu"), QStringLiteral("どうぶつ")},
        {QStringLiteral("tabemono"), QStringLiteral("たべもの")},
        {QStringLiteral("sonota1"), QStringLiteral("そのほか（１）")},
        {QStringLiteral("sonota2"), QStringLiteral("そのほか（２）")},
    };
    // Any name not in the table, a grown-up's own set or the practice, is returned unchanged.
    for (const auto &[name, caption] : kShipped)
        if (setName == name)
            return caption;
    return setName;
}

QByteArray quizzes_csv(const std::vector<QuizRow> &quizzes)
{
    std::vector<QStringList> rows;
    // A negative score leaves its cell empty.
    for (const QuizRow &q : quizzes)
        rows.push_back({learner_label(q.learner), time_text(q.started),
                        spreadsheet_time_text(q.started), time_text(q.ended),
                        spreadsheet_time_text(q.ended), set_caption(q.set_name), q.kana_mode,
                        q.score >= 0 ? QString::number(q.score) : QString(), yes_no(q.practice)});
    return document({QStringLiteral("学習者"), QStringLiteral("開始"), QStringLiteral("開始日時"),
                     QStringLiteral("終了"), QStringLiteral("終了日時"), QStringLiteral("問題"), QStringLiteral("文字"), QStringLiteral("点数"),
                     QStringLiteral("にがてなことば")},
                    rows);
}

QByteArray answers_csv(const std::vector<AnswerRow> &answers)
{
    std::vector<QStringList> rows;
    // Seconds are written with one decimal place, for example 2.35 as "2.4" or "2.3" depending on
    // its binary rounding.
    for (const AnswerRow &a : answers)
        rows.push_back({learner_label(a.learner), time_text(a.at), spreadsheet_time_text(a.at),
                        set_caption(a.set_name),
                        QString::number(a.column), QString::number(a.row), a.hiragana,
                        a.katakana, a.board, a.spelled, yes_no(a.right), yes_no(a.hint),
                        yes_no(a.correction), QString::number(a.seconds, 'f', 1)});
    return document({QStringLiteral("学習者"), QStringLiteral("日時"), QStringLiteral("日付時刻"),
                     QStringLiteral("問題"), QStringLiteral("列"), QStringLiteral("行"), QStringLiteral("ひらがな"),
                     QStringLiteral("カタカナ"), QStringLiteral("ボード"),
                     QStringLiteral("こたえ"), QStringLiteral("正解"), QStringLiteral("ヒント"),
                     QStringLiteral("なおし"), QStringLiteral("秒")},
                    rows);
}

} // namespace piyo
