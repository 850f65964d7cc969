// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace piyo::fuzz
{

void fail(const char *what)
{
    std::fprintf(stderr, "\n*** broken promise: %s\n", what);
    std::abort();
}

void quiet_qt_warnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

void start_gui()
{
    static int argc = 1;
    static char name[] = "piyo-fuzz";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quiet_qt_warnings();
    // Never deleted: it must outlive every input, and tearing it down at exit gains nothing.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
}

QString scratch_folder()
{
    // In TMPDIR, which run_fuzzers.sh points into memory and clears even after a crash.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/piyo-fuzz-XXXXXX"));
    check(dir.isValid(), "no scratch folder");
    return dir.path();
}

void write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot open a scratch file");
    check(file.write(bytes) == bytes.size(), "cannot write a scratch file");
}

QByteArray bytes_of(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

std::optional<qint16> plain_number(const QString &item)
{
    const QString t = item.trimmed();
    const bool negative = t.startsWith(u'-');
    const qsizetype from = negative ? 1 : 0;
    if (t.size() == from)
        return std::nullopt;
    long long value = 0;
    for (qsizetype i = from; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        // Held just past the range, so however many digits there are nothing overflows.
        value = std::min(value * 10 + (t[i].unicode() - u'0'), 100000LL);
    }
    if (negative)
        value = -value;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<qint16>(value);
}

} // namespace piyo::fuzz
