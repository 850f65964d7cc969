// SPDX-License-Identifier: GPL-3.0-or-later
// What tests and benchmarks put in place of the system's own things. The game asks here first;
// a field left as it is made means the real thing. Kept in one place, so that the end of a
// test puts every double back at once (TestDoublesScope; the tests' Sandbox holds one).
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace piyo
{

class RandomSource;
class SoundPlayer;
class Speaker;

struct TestDoubles {
    // Now: the records' date, the history's times and the quiz's pause go by it.
    std::function<QDateTime()> clock;
    // The date a record stores, as stored, instead of today's in the system's short form.
    QString today;
    // Another system's language, for the short date form.
    std::optional<QLocale> date_locale;
    // The quiz's pauses are this many times as long (0.01: a test does not wait).
    double pause_scale = 1.0;
    RandomSource *random = nullptr;

    // The folder of the game's files, and an ini file in place of the user's settings store.
    QString program_folder;
    QString settings_file;
    // How long a FolderLock waits, and how old a lock is when it counts as left behind.
    std::optional<std::chrono::milliseconds> lock_wait;
    std::optional<std::chrono::milliseconds> lock_left_behind;

    // The size of the whole screen.
    QSize screen_size;
    // Whether the system has somewhere to play sound, and a microphone.
    std::optional<bool> sound_output;
    std::optional<bool> microphone;
    // What the chime and the buzz play on, and who reads aloud.
    SoundPlayer *sound = nullptr;
    Speaker *speaker = nullptr;
    // The folder the feature modules are opened from.
    QString module_folder;
    // The grown-ups' gate answers with this instead of asking.
    std::function<bool(QWidget *parent)> adult_gate;
};

TestDoubles &test_doubles();

// Puts every double back, at its end, as it was at its start.
class TestDoublesScope
{
public:
    TestDoublesScope() : m_saved(test_doubles()) {}
    ~TestDoublesScope() { test_doubles() = m_saved; }
    TestDoublesScope(const TestDoublesScope &) = delete;
    TestDoublesScope &operator=(const TestDoublesScope &) = delete;

private:
    TestDoubles m_saved;
};

} // namespace piyo
