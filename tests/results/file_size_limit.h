// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up: while one lives, no file of this process may grow past a few bytes,
// so a save fails part of the way through. Windows has no such limit: there `unavailable`
// says why, and the tests that need one skip.
#pragma once

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace piyo::testing
{

#ifdef _WIN32
class FileSizeLimit
{
public:
    static constexpr const char *unavailable = "Windows has no file size limit for a process";
    explicit FileSizeLimit(long long) {}
};
#else
class FileSizeLimit
{
public:
    static constexpr const char *unavailable = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Past the limit a write fails with EFBIG instead of ending the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
#endif

} // namespace piyo::testing
