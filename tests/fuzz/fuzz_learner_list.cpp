// SPDX-License-Identifier: GPL-3.0-or-later
// The learner list, as the learner screen reads it, and then saves it again with a name
// added or taken away.
#include "fuzz_support.h"
#include "learner_list.h"
#include "text_file.h"

using namespace piyo;
using fuzz::check;

namespace
{
// Every name that was read must come back exactly, or a child's records are cut loose.
void check_saved_and_read_back(const QStringList &names)
{
    const std::optional<QByteArray> bytes = cp932_lines(learner_list_lines(names));
    check(bytes.has_value(), "names that were read cannot be saved");
    const std::optional<QString> text = decode_cp932(*bytes);
    check(text.has_value(), "a saved learner list is not code page 932");
    const LearnersRead again = parse_learner_list(*text);
    check(again.problem == ReadProblem::None, "a saved learner list cannot be read");
    check(again.names == names, "saving changed the names");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Decoded as the game reads the file: code page 932 or UTF-8. Bytes that are neither, and
    // UTF-8 with a character that could not be saved again, are refused before any item is read.
    const std::optional<QString> text = decode_text(fuzz::bytes_of(data, size));
    if (!text || !is_cp932_encodable(*text))
        return 0;
    const LearnersRead read = parse_learner_list(*text);
    check(!read.missing, "a list read as missing");
    if (read.problem != ReadProblem::None) {
        check(read.names.isEmpty(), "names handed out with a problem");
        return 0;
    }
    check(read.names.size() <= kMaxLearners, "more names than the list may hold");
    check_saved_and_read_back(read.names);
    if (read.names.size() < kMaxLearners)
        check_saved_and_read_back(read.names + QStringList{QStringLiteral("はなこ")});
    if (!read.names.isEmpty())
        check_saved_and_read_back(read.names.mid(1));
    return 0;
}
