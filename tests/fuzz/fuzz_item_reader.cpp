// SPDX-License-Identifier: GPL-3.0-or-later
// The code page 932 item reader, as every word list, records file and learner list is read:
// the bytes decoded, then item after item to the end, both as text and as numbers.
#include "fuzz_support.h"
#include "text_file.h"

using namespace piyo;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QString> text = decode_cp932(fuzz::bytes_of(data, size));
    if (!text)
        return 0;

    // The records and the learner list are saved again from what was read, so text that
    // was read must have a code page 932 form that reads back the same.
    const std::optional<QByteArray> bytes = encode_cp932(*text);
    check(bytes.has_value(), "read text cannot be written");
    check(decode_cp932(*bytes) == text, "read text changes when written and read again");

    // Two readers side by side: next_number consumes exactly the item next_text reads.
    ItemReader texts(*text);
    ItemReader numbers(*text);
    qsizetype items = 0;
    for (;;) {
        const bool end = texts.at_end();
        check(numbers.at_end() == end, "the number reader is out of step");
        const std::optional<QString> item = texts.next_text();
        const std::optional<qint16> number = numbers.next_number();
        if (end) {
            check(!item && !number, "an item after the end");
            check(texts.at_end() && numbers.at_end(), "the end did not stay the end");
            break;
        }
        check(item.has_value(), "no item before the end");
        check(number == fuzz::plain_number(*item), "next_number misreads its item");
        // Every item consumes at least one character, so reading always ends.
        check(++items <= text->size(), "more items than characters");
    }
    return 0;
}
