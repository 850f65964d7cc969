// SPDX-License-Identifier: GPL-3.0-or-later
#include "records_file.h"

#include "learner_name.h"
#include "shared_state.h"

namespace piyo
{

namespace
{
RecordsRead records_from(const CountedItems &counted)
{
    RecordsRead read;
    read.missing = counted.missing;
    read.problem = counted.problem;
    for (int k = 0; k < counted.count; ++k) {
        Record record;
        for (int f = 0; f < kRecordFields; ++f)
            record[f] = counted.items[k * kRecordFields + f];
        read.records.append(record);
    }
    return read;
}

// A double quote inside a quoted field would end it early. A field read from the file with one
// came unquoted and goes back the same way; any other gets the full-width quote, as names do.
QString stored_field(const QString &field)
{
    if (!field.contains(u'"'))
        return quoted(field);
    return reads_back_as_line(field) ? field : quoted(storable_name(field));
}
} // namespace

RecordsRead parse_records(const QString &text)
{
    return records_from(parse_counted_items(text, kRecordFields, kMaxRecords));
}

RecordsRead read_records_file(const QString &path)
{
    return records_from(read_counted_file(path, kRecordFields, kMaxRecords));
}

QStringList records_lines(const QList<Record> &records)
{
    QStringList lines;
    lines.reserve(1 + records.size() * kRecordFields);
    lines.append(QString::number(records.size()));
    for (const Record &record : records) {
        for (const QString &field : record)
            lines.append(stored_field(field));
    }
    return lines;
}

SaveStatus save_records_file(const QString &path, const QList<Record> &records)
{
    return save_cp932_lines(path, records_lines(records));
}

QString current_records_file_name()
{
    const SharedState &s = shared_state();
    if (s.solo_learner) {
        if (std::optional<QString> own = learner_records_file_name(s.learner_name))
            return *own;
    }
    return kSharedRecordsFile;
}

QString score_text(int correctCount)
{
    return QString::number(correctCount * 10) + QStringLiteral("点");
}

QString storable_name(const QString &typed)
{
    QString name = typed;
    name.replace(u'"', kFullWidthQuote);
    return name;
}

} // namespace piyo
