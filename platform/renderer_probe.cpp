#include "platform/renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/services.h"

namespace plat::detail {

namespace {

constexpr int kProbeWaitMs = 5000;

struct Probe {
    bool started = false;
    pid_t pid = -1;
    int fd = -1;             // the child's report comes through here
    bool answered = false;
    ProbeAnswer answer = ProbeAnswer::Unknown;
};
Probe probe;

// The wait is real time, whatever clock the game runs on.
int64_t realMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void leaveNow() { ::_exit(1); }

// The probe is a fresh start of this program, told so by this variable:
// "<game's pid> <renderer flags>". Its report goes out on probeFd.
constexpr const char* kProbeVariable = "WORDHIVE_RENDERER_PROBE";
constexpr int probeFd = 3;

// In the probe: the accelerated renderer made as the game makes it, on a
// hidden window; reported as its name and, for OpenGL, the GL_RENDERER string.
[[noreturn]] void runProbe(Uint32 flags, pid_t game) {
    // A display lost mid-way makes Xlib call exit(): nothing of the program,
    // which never started here, may run then. Handlers run last-registered
    // first, so this one leaves before any other.
    std::atexit(leaveNow);
    // Nor may the probe outlive the game that waits for it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != game) ::_exit(1);
    std::string report;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* ren = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
        SDL_RendererInfo info;
        if (!ren || SDL_GetRendererInfo(ren, &info) != 0) {
            report = "\n\n";   // no accelerated renderer at all
        } else {
            report = std::string(info.name) + "\n";
            using GetString = const unsigned char* (*)(unsigned int);
            auto glGetString = std::strcmp(info.name, "opengl") == 0
                                   ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))
                                   : nullptr;
            const unsigned char* name = glGetString ? glGetString(0x1F01) : nullptr;   // GL_RENDERER
            if (name) report += reinterpret_cast<const char*>(name);
            report += "\n";
        }
    }
    writeAll(probeFd, report);
    ::_exit(0);   // no handlers: the probe is not the game
}

// A start of the program as the probe runs the probe before anything of the
// game: before main, in whatever program the platform is built into.
struct ProbeStart {
    ProbeStart() {
        const char* asked = std::getenv(kProbeVariable);
        if (!asked) return;
        long game = 0;
        unsigned long flags = 0;
        if (std::sscanf(asked, "%ld %lu", &game, &flags) != 2) ::_exit(1);
        ::unsetenv(kProbeVariable);
        runProbe(static_cast<Uint32>(flags), static_cast<pid_t>(game));
    }
};
const ProbeStart probeStart;

void endChild(bool kill) {
    if (probe.fd >= 0) ::close(probe.fd);
    probe.fd = -1;
    if (probe.pid > 0) {
        if (kill) ::kill(probe.pid, SIGKILL);
        ::waitpid(probe.pid, nullptr, 0);
    }
    probe.pid = -1;
}

// Reads the report until the child closes its end, or the time is up.
bool readReport(std::string& report) {
    int64_t until = realMs() + kProbeWaitMs;
    char buf[256];
    for (;;) {
        int64_t left = until - realMs();
        if (left <= 0) return false;
        pollfd p{probe.fd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = ::read(probe.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        report.append(buf, static_cast<size_t>(n));
    }
}

}  // namespace

bool softwareGlName(const std::string& s) {
    return s.find("llvmpipe") != std::string::npos || s.find("softpipe") != std::string::npos ||
           s.find("swrast") != std::string::npos;
}

ProbeAnswer answerOfReport(const std::string& report) {
    size_t first = report.find('\n');
    if (first == std::string::npos) return ProbeAnswer::Unknown;
    size_t second = report.find('\n', first + 1);
    if (second == std::string::npos) return ProbeAnswer::Unknown;
    std::string name = report.substr(0, first), gl = report.substr(first + 1, second - first - 1);
    return name == "opengl" && softwareGlName(gl) ? ProbeAnswer::SoftwareGl : ProbeAnswer::Other;
}

void startRendererProbe() {
    if (probe.started || config().headless || sdlVideoActive()) return;
    probe.started = true;
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (config().vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    if (fds[1] == probeFd) {   // a dup2 onto itself would keep its close-on-exec
        const int moved = ::fcntl(fds[1], F_DUPFD_CLOEXEC, probeFd + 1);
        ::close(fds[1]);
        fds[1] = moved;
        if (moved < 0) {
            ::close(fds[0]);
            return;
        }
    }
    // A fresh start, not a copy of this process: a copy made while other
    // threads run could inherit a lock one of them held, and wait on it for good.
    const std::string prefix = std::string(kProbeVariable) + "=";
    std::string variable = prefix + std::to_string(::getpid()) + " " + std::to_string(flags);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.push_back(*e);
    env.push_back(variable.data());
    env.push_back(nullptr);
    char name[] = "wordhive-probe";
    char* argv[] = {name, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], probeFd);   // dup2 keeps it open across exec
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed != 0) {
        ::close(fds[0]);
        return;
    }
    probe.pid = pid;
    probe.fd = fds[0];
}

ProbeAnswer rendererProbeAnswer() {
    if (probe.answered || probe.pid <= 0) return probe.answer;
    std::string report;
    bool complete = readReport(report);
    endChild(!complete);
    probe.answered = true;
    probe.answer = complete ? answerOfReport(report) : ProbeAnswer::Unknown;
    return probe.answer;
}

void dropRendererProbe() {
    if (probe.pid > 0) endChild(true);
}

}  // namespace plat::detail
