// SPDX-License-Identifier: GPL-3.0-or-later
#include "learner_list.h"

#include "text_file.h"

namespace piyo
{

namespace
{
LearnersRead learners_from(const CountedItems &counted)
{
    LearnersRead read;
    read.missing = counted.missing;
    read.problem = counted.problem;
    read.names = counted.items;
    return read;
}

QString count_line(int count)
{
    return u' ' + QString::number(count) + u' ';
}

// Names go bare, one a line. One read from quotes (holding a comma, a line end or blanks at an
// end) keeps them, or it would come back cut up or trimmed and lose its records file.
QString stored_name(const QString &name)
{
    return reads_back_as_line(name) ? name : quoted(name);
}
} // namespace

LearnersRead parse_learner_list(const QString &text)
{
    return learners_from(parse_counted_items(text, 1, kMaxLearners));
}

LearnersRead read_learner_list(const QString &path)
{
    return learners_from(read_counted_file(path, 1, kMaxLearners));
}

QStringList learner_list_lines(const QStringList &names)
{
    QStringList lines{count_line(names.size())};
    for (const QString &name : names)
        lines.append(stored_name(name));
    return lines;
}

QStringList new_learner_records_lines()
{
    return {count_line(0)};
}

} // namespace piyo
