// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a way to turn a broken promise into a finding, Qt started
// once for the run, and a folder for the inputs that have to be files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace piyo::fuzz
{

// Prints what went wrong and aborts, which libFuzzer reports as a crash with the input saved.
[[noreturn]] void fail(const char *what);
inline void check(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

// Qt's warnings about bad input would flood the fuzzer's output and slow it down.
void quiet_qt_warnings();
// Once for the run: a QGuiApplication on the offscreen platform, as the game has one running
// whenever it reads a picture.
void start_gui();

// A folder that lives for the whole run.
QString scratch_folder();
void write_file(const QString &path, const QByteArray &bytes);

QByteArray bytes_of(const uint8_t *data, size_t size);

// The number rule of the files, spelled out apart from the reader: an optional minus sign
// and decimal digits, blanks around them aside, within the 16-bit signed range.
std::optional<qint16> plain_number(const QString &item);

} // namespace piyo::fuzz
