// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet of a picture set, read by the real loader from a .bmp file beside a good list:
// whatever the bytes, no crash, and only an 800 x 600 picture is taken.
#include "fuzz_support.h"
#include "picture_set.h"
#include "text_file.h"

#include <QDir>
#include <QHashFunctions>
#include <QImageReader>
#include <bit>

using namespace piyo;
using fuzz::check;

namespace
{
const PictureSetFiles kFiles{QStringLiteral("doubutu.bmp"), QStringLiteral("doubutu.txt")};
QString folder;

// Qt's decoders are not instrumented, so the fuzzer cannot see how far into one an input got.
// What a reader makes of the header, and what the loader then says, stand in for that: each
// kind of outcome bumps a counter libFuzzer watches, and an input that shows a new kind is kept.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t outcome_counters[4096];

int size_class(int length)
{
    return length == 800 || length == 600 ? 40 : length <= 0 ? 0 : std::bit_width(unsigned(length));
}

void count_outcome(const QString &path, const PictureSetLoad &load)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    const size_t outcome =
        qHashMulti(0, reader.format(), int(reader.imageFormat()), size_class(size.width()),
                   size_class(size.height()), load.set.has_value(), load.error.size());
    ++outcome_counters[outcome % sizeof(outcome_counters)];
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::start_gui();
    folder = fuzz::scratch_folder();
    QStringList lines;
    for (int k = 0; k < kSetWords; ++k)
        lines.append(QStringLiteral("0,いぬ,イヌ"));
    check(save_cp932_lines(QDir(folder).filePath(kFiles.list), lines) == SaveStatus::Ok,
          "cannot write the list");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QDir(folder).filePath(kFiles.sheet);
    fuzz::write_file(path, fuzz::bytes_of(data, size));
    const PictureSetLoad load = load_picture_set(folder, kFiles);
    count_outcome(path, load);
    if (!load.set) {
        check(load.error.startsWith(kFiles.sheet + u' '), "the message does not name the sheet");
        return 0;
    }
    check(load.error.isEmpty(), "a set with a message");
    check(!load.set->sheet.isNull(), "an empty sheet taken");
    check(load.set->sheet.size() == QSize(800, 600), "a sheet that is not 800 x 600 taken");
    check(load.set->words.hiragana_words[7][5] == QStringLiteral("いぬ"), "the list was lost");
    return 0;
}
