// SPDX-License-Identifier: GPL-3.0-or-later
// The records table with a full file of 100 records: loading the screen (read the file, fill
// the grid) and saving it with OK, against reading and writing the same file with the bare
// item reader and writer. Saving replaces the file through a flushed temporary file, as the
// game does, so the write figures include the disk.
// Appending one quiz to a file of 50 records (read, append, save) with the game folder's lock
// held, as the game does, against the same append without the lock.
#include "fonts.h"
#include "frmkekka.h"
#include "locked_change.h"
#include "message_box.h"
#include "program_folder.h"
#include "records_file.h"
#include "shared_state.h"
#include "test_doubles.h"
#include "text_file.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

QString g_path;

QList<piyo::Record> some_records(int count = piyo::kMaxRecords)
{
    QList<piyo::Record> records;
    for (int i = 0; i < count; ++i) {
        records.append({QStringLiteral("がくしゅうしゃ%1").arg(i), QStringLiteral("2024/05/07"),
                        QStringLiteral("３年"), QStringLiteral("ひらがなとカタカナ"),
                        QStringLiteral("%1点").arg(i % 11 * 10)});
    }
    return records;
}

void BM_ScreenLoad(benchmark::State &state)
{
    piyo::shared_state().record_pending = false;
    for (auto _ : state) {
        piyo::frmkekka table;
        benchmark::DoNotOptimize(table.record_count());
    }
}
BENCHMARK(BM_ScreenLoad)->Unit(benchmark::kMillisecond);

void BM_ScreenLoadAndSave(benchmark::State &state)
{
    piyo::shared_state().record_pending = false;
    for (auto _ : state) {
        piyo::frmkekka table;
        table.findChild<QPushButton *>(QStringLiteral("cmdok"))->click();
        benchmark::DoNotOptimize(table.is_closed());
    }
}
BENCHMARK(BM_ScreenLoadAndSave)->Unit(benchmark::kMillisecond);

// The bare reader: the count and 500 items into strings, as the screen reads them.
void BM_BareRead(benchmark::State &state)
{
    for (auto _ : state) {
        QString text;
        piyo::read_text_file(g_path, &text);
        piyo::ItemReader reader(text);
        const int count = reader.next_number().value_or(0);
        QStringList items;
        for (int i = 0; i < count * piyo::kRecordFields; ++i)
            items.append(reader.next_text().value_or(QString()));
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);

void BM_BareReadAndWrite(benchmark::State &state)
{
    for (auto _ : state) {
        QString text;
        piyo::read_text_file(g_path, &text);
        piyo::ItemReader reader(text);
        QStringList lines{QString::number(reader.next_number().value_or(0))};
        while (auto item = reader.next_text())
            lines.append(piyo::quoted(*item));
        benchmark::DoNotOptimize(piyo::save_cp932_lines(g_path, lines));
    }
}
BENCHMARK(BM_BareReadAndWrite)->Unit(benchmark::kMillisecond);

QString g_appendPath;

void append_one_quiz()
{
    piyo::RecordsRead read = piyo::read_records_file(g_appendPath);
    read.records.append({QString(), QStringLiteral("2024/05/07"), QStringLiteral("１年"),
                         QStringLiteral("ひらがな"), QStringLiteral("70点")});
    piyo::save_records_file(g_appendPath, read.records);
}

// Each append starts from the same 50 records; putting them back is not timed.
template <typename Append>
void run_appends(benchmark::State &state, Append append)
{
    const QList<piyo::Record> fifty = some_records(50);
    for (auto _ : state) {
        state.PauseTiming();
        piyo::save_records_file(g_appendPath, fifty);
        state.ResumeTiming();
        append();
    }
}

void BM_AppendWithoutLock(benchmark::State &state)
{
    run_appends(state, append_one_quiz);
}
BENCHMARK(BM_AppendWithoutLock)->Unit(benchmark::kMillisecond);

void BM_AppendUnderLock(benchmark::State &state)
{
    run_appends(state, [] {
        piyo::change_under_lock(nullptr, QString(), piyo::kSharedRecordsFile, {},
                                append_one_quiz);
    });
}
BENCHMARK(BM_AppendUnderLock)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    QApplication app(argc, argv);
    piyo::install_font_substitutes();
    piyo::test_doubles().program_folder = dir.path();
    piyo::message_test::enable(); // a failure must not wait for a click
    g_path = QDir(dir.path()).filePath(piyo::kSharedRecordsFile);
    g_appendPath = QDir(dir.path()).filePath(QStringLiteral("append.dat"));
    piyo::save_records_file(g_path, some_records());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!piyo::message_test::shown().isEmpty())
        return 1;
    return 0;
}
