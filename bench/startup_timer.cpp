// Times one run of a program as a whole process:
//
//     startup_timer [--line TEXT] [--idle FROM TO] -- PROGRAM ARGS...
//
// prints "wall_ms=W line_ms=L rss_kb=R idle_cpu=C" (L and C are -1 when not
// asked for). W is from the start until the program exits; L until a line
// holding TEXT appears on its standard error; R is its peak resident set;
// C is the share of one core it used between FROM and TO seconds after its
// start, after which it is asked to quit (SIGTERM).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// User plus system CPU seconds of a running process, from /proc.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
        if (i == 15) break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void sleep_until(Clock::time_point start, double seconds) {
    std::this_thread::sleep_until(start +
                                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace

int main(int argc, char** argv) {
    std::string line;
    double idle_from = -1, idle_to = -1;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--line" && i + 1 < argc) {
            line = argv[++i];
        } else if (a == "--idle" && i + 2 < argc) {
            idle_from = std::atof(argv[++i]);
            idle_to = std::atof(argv[++i]);
        } else if (a == "--") {
            ++i;
            break;
        } else {
            std::fprintf(stderr, "usage: startup_timer [--line TEXT] [--idle FROM TO] -- PROGRAM ARGS...\n");
            return 2;
        }
    }
    if (i >= argc) return 2;

    int err_pipe[2];
    if (pipe2(err_pipe, O_CLOEXEC) != 0) return 1;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(line.empty() ? null : err_pipe[1], STDERR_FILENO);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    close(err_pipe[1]);

    double line_ms = -1;
    if (!line.empty()) {
        // Reads the child's standard error until the line shows or it closes.
        std::string seen;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(err_pipe[0], buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(n));
            if (seen.find(line) != std::string::npos) {
                line_ms = ms_since(start);
                break;
            }
            if (seen.size() > 65536) seen.erase(0, seen.size() - 4096);
        }
        // Keep draining so the child never blocks on a full pipe.
        std::thread([fd = err_pipe[0]] {
            char sink[4096];
            while (read(fd, sink, sizeof sink) > 0) {
            }
        }).detach();
    }

    double idle_cpu = -1;
    if (idle_from >= 0) {
        sleep_until(start, idle_from);
        const double before = cpu_seconds(child);
        sleep_until(start, idle_to);
        const double after = cpu_seconds(child);
        idle_cpu = 100.0 * (after - before) / (idle_to - idle_from);
        kill(child, SIGTERM);
    }

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall_ms = ms_since(start);
    std::printf("wall_ms=%.2f line_ms=%.2f rss_kb=%ld idle_cpu=%.3f exit=%d\n", wall_ms, line_ms, usage.ru_maxrss,
                idle_cpu, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
