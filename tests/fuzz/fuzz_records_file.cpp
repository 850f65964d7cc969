// SPDX-License-Identifier: GPL-3.0-or-later
// A records file, as the score screen reads it, and then saves it again with one more.
#include "fuzz_support.h"
#include "records_file.h"

using namespace piyo;
using fuzz::check;

namespace
{
// Saving is the one way the game changes a records file: every record read must come back
// exactly as it was, or a child's score is lost.
void check_saved_and_read_back(const QList<Record> &records)
{
    const std::optional<QByteArray> bytes = cp932_lines(records_lines(records));
    check(bytes.has_value(), "records that were read cannot be saved");
    const std::optional<QString> text = decode_cp932(*bytes);
    check(text.has_value(), "a saved records file is not code page 932");
    const RecordsRead again = parse_records(*text);
    check(again.problem == ReadProblem::None, "a saved records file cannot be read");
    check(again.records == records, "saving changed the records");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Decoded as the game reads the file: code page 932 or UTF-8. Bytes that are neither, and
    // UTF-8 with a character that could not be saved again, are refused before any item is read.
    const std::optional<QString> text = decode_text(fuzz::bytes_of(data, size));
    if (!text || !is_cp932_encodable(*text))
        return 0;
    const RecordsRead read = parse_records(*text);
    check(!read.missing, "a file read as missing");
    if (read.problem != ReadProblem::None) {
        check(read.records.isEmpty(), "records handed out with a problem");
        return 0;
    }
    check(read.records.size() <= kMaxRecords, "more records than a file may hold");
    check_saved_and_read_back(read.records);
    if (read.records.size() < kMaxRecords) {
        QList<Record> more = read.records;
        more.append({QStringLiteral("たろう"), QStringLiteral("2025/01/31"), QStringLiteral("１年"),
                     QStringLiteral("ひらがな"), score_text(10)});
        check_saved_and_read_back(more);
    }
    return 0;
}
