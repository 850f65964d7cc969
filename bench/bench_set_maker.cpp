// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a set of 48 pictures with its large sheet, and what the large sheet costs the quiz:
// loading a set with and without it, the memory its sheets hold, and drawing one question
// (the big picture and its place in the strip, at 1920 x 1080) smoothly from the large sheet
// against the plain copy from the 800 x 600 BMP.
#include "drawing.h"
#include "picture_set.h"
#include "quiz_rules.h"
#include "set_draft.h"
#include "spelling.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

const QString kData = QStringLiteral(PIYO_DATA_DIR);
// At 1920 x 1080 the quiz's big picture is 170 units and a strip slot 32 units, at a scale
// of about 1.85.
constexpr int kBig = 315;
constexpr int kSmall = 59;

// 48 kana of the board, one to begin each name.
const QString kKana = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎ");

// Pictures like photos: noise over a gradient, which compresses about as badly as a photo.
piyo::SetDraft full_draft()
{
    piyo::SetDraft draft;
    draft.name = QStringLiteral("ためし");
    QRandomGenerator random(48);
    for (int k = 0; k < piyo::kSetWords; ++k) {
        QImage picture(piyo::kSourcePicture, piyo::kSourcePicture, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb((x + k * 5) % 256, (y + k * 11) % 256,
                               int(random.bounded(64)) + 96);
        }
        auto &cell = draft.cells[static_cast<size_t>(k)];
        cell.picture = picture;
        cell.hiragana = kKana.mid(k, 1) + u'ん';
        cell.katakana = piyo::to_katakana(cell.hiragana);
    }
    return draft;
}

void BM_SaveSet48(benchmark::State &state)
{
    const piyo::SetDraft draft = full_draft();
    QTemporaryDir dir;
    for (auto _ : state) {
        const piyo::SaveOutcome outcome = piyo::save_own_set(dir.path(), draft, draft.name);
        if (!outcome.saved)
            state.SkipWithError(qPrintable(outcome.message.join(u' ')));
    }
}
BENCHMARK(BM_SaveSet48)->Unit(benchmark::kMillisecond)->Iterations(5);

// The shipped set, or the same set without its large sheet beside it.
piyo::PictureSetLoad load(bool large)
{
    static QTemporaryDir plain;
    static const bool copied = QFile::copy(kData + "/doubutu.bmp", plain.filePath("doubutu.bmp")) &&
                               QFile::copy(kData + "/doubutu.txt", plain.filePath("doubutu.txt"));
    Q_UNUSED(copied);
    return piyo::load_picture_set(large ? kData : plain.path(), {"doubutu.bmp", "doubutu.txt"},
                                  piyo::LargeSheet::Decode);
}

void BM_LoadSet(benchmark::State &state)
{
    const bool large = state.range(0) != 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const piyo::PictureSetLoad set = load(large);
        bytes = set.set->sheet.sizeInBytes() + set.set->sheet_4x.sizeInBytes();
    }
    state.counters["sheet_MB"] = double(bytes) / (1024 * 1024);
}
BENCHMARK(BM_LoadSet)->Arg(0)->Arg(1)->ArgNames({"large"})->Unit(benchmark::kMillisecond);

void BM_DrawQuestion(benchmark::State &state)
{
    const bool large = state.range(0) != 0;
    const piyo::PictureSetLoad set = load(large);
    if (!set.set) {
        state.SkipWithError(qPrintable(set.error));
        return;
    }
    const QImage sheet = set.set->sheet.convertToFormat(QImage::Format_RGB32);
    QImage big(kBig, kBig, QImage::Format_RGB32);
    QImage strip(10 * kSmall, kSmall, QImage::Format_RGB32);
    int k = 0;
    for (auto _ : state) {
        const piyo::PictureCell cell{k / 6 % 8, k % 6};
        ++k;
        const piyo::PictureSource source = piyo::picture_source(sheet, set.set->sheet_4x, cell);
        QPainter onBig(&big);
        QPainter onStrip(&strip);
        const QRect slot(k % 10 * kSmall, 0, kSmall, kSmall);
        if (source.smooth) {
            piyo::smooth_copy(onBig, big.rect(), *source.image, source.rect);
            piyo::smooth_copy(onStrip, slot, *source.image, source.rect);
        } else {
            piyo::stretch_copy(onBig, big.rect(), *source.image, source.rect);
            piyo::stretch_copy(onStrip, slot, *source.image, source.rect);
        }
        benchmark::DoNotOptimize(big.constBits());
    }
    state.counters["sheet_MB"] =
        double(sheet.sizeInBytes() + set.set->sheet_4x.sizeInBytes()) / (1024 * 1024);
}
BENCHMARK(BM_DrawQuestion)->Arg(0)->Arg(1)->ArgNames({"large"})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
