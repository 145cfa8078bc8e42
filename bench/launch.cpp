// Starts one program and reports on it, for the whole-process benchmarks:
//   quolt_bench_launch REPORT_FD [--tty] program args...
// On REPORT_FD it writes "start NS" (CLOCK_MONOTONIC, just before the fork)
// and, when the program has ended, "end STATUS UTIME_US STIME_US MAXRSS_KIB"
// from the program's own wait4. The launcher is linked statically and is
// small, because a child's peak memory starts from what its parent had
// mapped when it forked; a Python harness forking directly adds its own 10 MB.
// With --tty, standard input is a terminal that becomes the program's
// controlling terminal in a session of its own.
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Say(int fd, const char* line) {
    const std::size_t n = std::strlen(line);
    if (write(fd, line, n) != static_cast<ssize_t>(n)) _exit(125);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: quolt_bench_launch REPORT_FD [--tty] program args...\n", stderr);
        return 2;
    }
    const int report = std::atoi(argv[1]);
    int first = 2;
    const bool tty = std::strcmp(argv[first], "--tty") == 0;
    if (tty) ++first;
    if (first >= argc) return 2;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const pid_t pid = fork();
    if (pid < 0) return 125;
    if (pid == 0) {
        close(report);
        if (tty && (setsid() < 0 || ioctl(0, TIOCSCTTY, 0) < 0)) _exit(126);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    char line[160];
    std::snprintf(line, sizeof line, "start %lld\n",
                  static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    Say(report, line);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) return 125;
    const auto micros = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000LL + t.tv_usec; };
    std::snprintf(line, sizeof line, "end %d %lld %lld %ld\n", status, micros(usage.ru_utime), micros(usage.ru_stime),
                  usage.ru_maxrss);
    Say(report, line);
    return 0;
}
