// SPDX-License-Identifier: GPL-3.0-or-later
// The game started as a child starts it, measured from outside on an X server (run it under
// Xvfb, without a window manager, with DISPLAY set): each program is started in turn, round
// after round, alternating the order, so that a busy machine weighs on all alike. For each:
//   visible_ms  from the start of the process to its window mapped on the screen;
//   frame_ms    from the start to the first drawing in that window (X Damage): a program may
//               map its window first and draw it later, as a bare window does;
//   cpu_ms      the processor time (all threads) the process had spent by its first frame;
//   peak_MiB    its peak resident size one second after start;
//   libs        the shared objects mapped when the window appeared;
//   idle_cpu_%  and wakeups/s of all its threads on the idle start screen, from 1 s after start;
//   speechd     speech-dispatchers started since (by the program) one second after start.
// Compared: the game and a bare Qt window with 100 buttons. Medians and the ratio of the
// medians are printed.
//   bench_launch [rounds] [idle seconds]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

struct Subject {
    std::string name;
    std::vector<std::string> argv;
    std::string folder; // where it starts
};

struct Sample {
    double visible_ms = 0, frame_ms = 0, cpu_ms = 0, peak_mib = 0, libs = 0, idle_cpu = 0, wakeups = 0,
           speechd = 0;
};

double ticks_ms(long ticks)
{
    return 1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// utime + stime of the whole process.
double process_ticks_ms(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return ticks_ms(utime + stime);
}

// The processor time of every thread, in nanoseconds (schedstat), where the kernel keeps it;
// utime + stime otherwise, in the clock's ticks.
double process_cpu_ms(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    bool found = false;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + e->d_name + "/schedstat");
            double ns = 0;
            if (schedstat >> ns) {
                total += ns / 1e6;
                found = true;
            }
        }
        closedir(dir);
    }
    return found ? total : process_ticks_ms(pid);
}

long status_value(const std::string &path, const char *key)
{
    std::ifstream status(path);
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    }
    return 0;
}

// Context switches of every thread: each one is a wake-up.
long wakeups(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long total = 0;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string status = tasks + "/" + e->d_name + "/status";
            total += status_value(status, "voluntary_ctxt_switches:") +
                     status_value(status, "nonvoluntary_ctxt_switches:");
        }
        closedir(dir);
    }
    return total;
}

int mapped_libraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libs;
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            libs.insert(line.substr(slash));
    }
    return int(libs.size());
}

// The speech-dispatcher processes now running, by their ids.
std::set<std::string> speech_dispatchers()
{
    std::set<std::string> found;
    if (DIR *dir = opendir("/proc")) {
        while (dirent *e = readdir(dir)) {
            std::ifstream comm(std::string("/proc/") + e->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name) && name.rfind("speech-dispatch", 0) == 0)
                found.insert(e->d_name);
        }
        closedir(dir);
    }
    return found;
}

std::optional<Sample> run(Display *display, int damageEvent, const Subject &subject,
                          int idleSeconds)
{
    const std::set<std::string> dispatchers = speech_dispatchers();
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!subject.folder.empty() && chdir(subject.folder.c_str()) != 0)
            _exit(127);
        std::vector<char *> args;
        for (const std::string &a : subject.argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    Sample s;
    // Every window the program creates is watched for drawing; the frame that counts is the
    // first drawn in the window that is mapped.
    std::map<Window, Clock::time_point> drawn;
    Window shown = 0;
    const auto elapsed_ms = [&](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - start).count();
    };
    const auto first_frame = [&] {
        const auto found = shown ? drawn.find(shown) : drawn.end();
        return found == drawn.end() ? std::optional<Clock::time_point>() : found->second;
    };
    while (!first_frame()) {
        if (Clock::now() - start > std::chrono::seconds(20))
            break;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const Clock::time_point now = Clock::now();
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && !event.xmap.override_redirect && !shown) {
                shown = event.xmap.window;
                s.visible_ms = elapsed_ms(now);
                s.libs = mapped_libraries(pid);
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto *damage = reinterpret_cast<const XDamageNotifyEvent *>(&event);
                drawn.emplace(damage->drawable, now);
            }
        }
        if (first_frame())
            s.cpu_ms = process_cpu_ms(pid);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool mapped = first_frame().has_value();
    if (mapped) {
        s.frame_ms = elapsed_ms(*first_frame());
        std::this_thread::sleep_until(start + std::chrono::seconds(1));
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        s.peak_mib = double(status_value(status, "VmHWM:")) / 1024.0;
        for (const std::string &id : speech_dispatchers())
            s.speechd += dispatchers.count(id) ? 0 : 1;
        const double cpu0 = process_cpu_ms(pid);
        const long wake0 = wakeups(pid);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        s.idle_cpu = 100.0 * (process_cpu_ms(pid) - cpu0) / (1000.0 * idleSeconds);
        s.wakeups = double(wakeups(pid) - wake0) / idleSeconds;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, True);
    if (!mapped)
        return std::nullopt;
    return s;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 4;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X server: run under Xvfb with DISPLAY set\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no Damage extension\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The game in a folder of its own, so that nothing it writes reaches the build.
    char folder[] = "/tmp/piyo-launch-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string copy = std::string("cp -r ") + PIYO_PROGRAM_DIR + "/. " + folder;
    if (std::system(copy.c_str()) != 0)
        return 1;
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("XDG_DATA_HOME", folder, 1);
    std::vector<Subject> subjects = {
        {"bare Qt window, 100 buttons", {PIYO_BARE_WINDOW}, {}},
        {"game", {std::string(folder) + "/piyomoji"}, folder},
    };
    // PIYO_COMPARE_GAME=<another build's program folder>: that game too, in the same run.
    char otherFolder[] = "/tmp/piyo-launch-other-XXXXXX";
    if (const char *other = std::getenv("PIYO_COMPARE_GAME"); other && mkdtemp(otherFolder)) {
        if (std::system((std::string("cp -r ") + other + "/. " + otherFolder).c_str()) == 0)
            subjects.push_back({"game (PIYO_COMPARE_GAME)", {std::string(otherFolder) + "/piyomoji"},
                                otherFolder});
    }

    std::map<std::string, std::vector<Sample>> samples;
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < subjects.size(); ++i) {
            const Subject &subject = subjects[(i + size_t(r)) % subjects.size()];
            if (const auto s = run(display, damageEvent, subject, idleSeconds))
                samples[subject.name].push_back(*s);
            else
                std::fprintf(stderr, "%s: no window\n", subject.name.c_str());
        }
    }

    const auto column = [&](const std::string &name, double Sample::*field) {
        std::vector<double> v;
        for (const Sample &s : samples[name])
            v.push_back(s.*field);
        return median(v);
    };
    const std::string bare = subjects[0].name;
    std::printf("%d rounds, medians; ratio = game / bare Qt window\n", rounds);
    std::printf("%-30s %10s %9s %8s %9s %6s %11s %10s %8s\n", "", "visible_ms", "frame_ms",
                "cpu_ms", "peak_MiB", "libs", "idle_cpu_%", "wakeups/s", "speechd");
    for (const Subject &subject : subjects) {
        std::printf("%-30s %10.1f %9.1f %8.1f %9.1f %6.0f %11.2f %10.1f %8.0f\n",
                    subject.name.c_str(), column(subject.name, &Sample::visible_ms),
                    column(subject.name, &Sample::frame_ms), column(subject.name, &Sample::cpu_ms),
                    column(subject.name, &Sample::peak_mib), column(subject.name, &Sample::libs),
                    column(subject.name, &Sample::idle_cpu), column(subject.name, &Sample::wakeups),
                    column(subject.name, &Sample::speechd));
    }
    for (const Subject &subject : subjects) {
        if (subject.name == bare)
            continue;
        const auto ratio = [&](double Sample::*field) {
            return column(subject.name, field) / column(bare, field);
        };
        std::printf("ratio %-24s %10.2f %9.2f %8.2f %9.2f %6.2f\n", subject.name.c_str(),
                    ratio(&Sample::visible_ms), ratio(&Sample::frame_ms), ratio(&Sample::cpu_ms),
                    ratio(&Sample::peak_mib), ratio(&Sample::libs));
    }
    std::system((std::string("rm -rf ") + folder + " " + otherFolder).c_str());
    XCloseDisplay(display);
    return 0;
}
