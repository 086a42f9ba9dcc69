// What the real program costs a machine without a GPU: it is started in a
// real X window (a virtual X server of its own, desktop full screen, a fresh
// data folder) and measured at the first screen and in a FREE PLAY game with
// the board up: peak resident memory, threads, whether an OpenGL library is
// mapped, CPU at rest (its own and the X server's), and the time from start
// to the first presented frame. A fixed random seed keeps the menus' drips
// alike from run to run. The sound goes to SDL's dummy device, which mixes
// on its own thread as a sound card would. Beside it SDL's testsprite2 on the software
// renderer (package libsdl2-tests) as the floor; it draws as fast as it can,
// so its CPU is also given per frame and as the cost of 30 frames a second.
//
//   lean_bench [--program PATH] [--sprite PATH] [--sizes 800x600,1920x1080]
//              [--seconds 10] [--shots DIR]
//
// --shots saves the frames the game showed while it was measured.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_view.h"
#include "tests/support/xvfb_server.h"

namespace {

using testsupport::pauseMs;
using testsupport::readText;

struct Options {
    std::string program;
    std::string sprite;
    std::vector<std::pair<int, int>> sizes{{800, 600}, {1920, 1080}};
    int seconds = 10;
    std::string shots;
};

struct Figures {
    bool ok = false;
    double startupMs = -1;   // start to the first presented frame
    double hwmMiB = 0;
    int threads = 0;
    std::string gl;          // OpenGL libraries mapped, or "no"
    double cpu = 0;          // % of one core over the rest window
    double xCpu = 0;         // the X server's, same window
    std::string extra;
};

// ---------- the process under measure ----------

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// utime + stime of the whole process, in seconds.
double cpuSeconds(pid_t pid) {
    std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The OpenGL libraries mapped, or "no".
std::string glMapped(pid_t pid) {
    std::string all;
    for (const auto& name : testsupport::glLibraries(pid)) all += (all.empty() ? "" : ",") + name;
    return all.empty() ? "no" : all;
}

struct Child {
    pid_t pid = -1;
    double startMs = 0;
};

Child launch(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& outPath) {
    Child c;
    c.startMs = nowMs();
    c.pid = fork();
    if (c.pid == 0) {
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return c;
}

void stop(Child& c, int sig) {
    if (c.pid <= 0) return;
    kill(c.pid, sig);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(c.pid, nullptr, WNOHANG) == c.pid) {
            c.pid = -1;
            return;
        }
        pauseMs(10);
    }
    kill(c.pid, SIGKILL);
    waitpid(c.pid, nullptr, 0);
    c.pid = -1;
}

bool alive(const Child& c) { return c.pid > 0 && waitpid(c.pid, nullptr, WNOHANG) == 0; }

// Frames the game has presented so far, and the clock of its first one.
int framesLogged(const std::string& log, double& firstMs) {
    std::istringstream in(readText(log));
    std::string line;
    int frames = 0;
    while (std::getline(in, line)) {
        int n = 0, ms = 0;
        if (std::sscanf(line.c_str(), "frame %d ms %d", &n, &ms) != 2) continue;
        if (frames == 0) firstMs = ms;
        frames = n;
    }
    return frames;
}

// The rest window: CPU of the process and of the X server, then its threads,
// peak memory and libraries.
void measureRest(pid_t pid, pid_t server, int seconds, Figures& f) {
    double t0 = nowMs(), c0 = cpuSeconds(pid), x0 = server > 0 ? cpuSeconds(server) : 0;
    pauseMs(seconds * 1000);
    double wall = (nowMs() - t0) / 1000.0;
    f.cpu = 100.0 * (cpuSeconds(pid) - c0) / wall;
    f.xCpu = server > 0 ? 100.0 * (cpuSeconds(server) - x0) / wall : 0;
    f.threads = static_cast<int>(testsupport::statusValue(pid, "Threads:"));
    f.hwmMiB = testsupport::statusValue(pid, "VmHWM:") / 1024.0;
    f.gl = glMapped(pid);
}

std::string makeTempDir() {
    char pattern[] = "/tmp/lean_bench.XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "";
}

void removeTree(const std::string& dir) {
    if (dir.rfind("/tmp/lean_bench.", 0) != 0) return;
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir.c_str());
}

// ---------- the game ----------

// From the first screen of a fresh data folder (a new player's name) through
// the main menu and the mode choice into FREE PLAY, then the first game hint
// is closed: the board stays up at rest from frame kSessionRest.
constexpr int kFirstScreenRest = 120;
constexpr int kSessionRest = 780;
const char* kSessionScript =
    "@f 150 text \"BENCH\"\n"
    "@f 165 key 13\n"
    "@f 240 move 615 332\n"
    "@f 242 down 1\n"
    "@f 244 up 1\n"
    "@f 330 move 570 262\n"
    "@f 332 down 1\n"
    "@f 334 up 1\n"
    "@f 720 move 652 370\n"
    "@f 722 down 1\n"
    "@f 724 up 1\n"
    "@f 740 move 790 590\n";

Figures measureGame(const Options& o, const std::string& display, pid_t server, bool session, const std::string& tag) {
    Figures f;
    std::string dir = makeTempDir();
    if (dir.empty()) return f;
    std::string log = dir + "/frames.log", script = dir + "/script.txt";
    int rest = session ? kSessionRest : kFirstScreenRest;
    {
        std::ofstream s(script);
        if (session) s << kSessionScript;
        if (!o.shots.empty()) s << "@f " << rest + 30 << " shot " << o.shots << "/" << tag << ".png\n";
    }
    std::vector<std::string> env = {"DISPLAY=" + display, "XDG_DATA_HOME=" + dir + "/data",
                                    "WORDHIVE_FRAME_LOG=" + log, "WORDHIVE_INPUT_SCRIPT=" + script,
                                    "WORDHIVE_MSGBOX=log", "WORDHIVE_SEED=7", "SDL_AUDIODRIVER=dummy"};
    Child c = launch({o.program}, env, dir + "/output.txt");
    double firstMs = -1;
    bool reached = false;
    for (double until = nowMs() + 120000; nowMs() < until && alive(c);) {
        int frames = framesLogged(log, firstMs);
        if (frames >= rest) {
            reached = true;
            break;
        }
        pauseMs(20);
    }
    if (reached) {
        f.startupMs = firstMs - c.startMs;
        measureRest(c.pid, server, o.seconds, f);
        f.ok = true;
    } else {
        f.extra = "did not reach frame " + std::to_string(rest) + ": " + readText(dir + "/output.txt");
    }
    stop(c, SIGKILL);
    removeTree(dir);
    return f;
}

// ---------- the floor: testsprite2 on the software renderer ----------

Figures measureSprite(const Options& o, const std::string& display, pid_t server) {
    Figures f;
    std::string dir = makeTempDir();
    if (dir.empty()) return f;
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"};
    std::vector<std::string> argv = {o.sprite, "--renderer", "software", "--fullscreen-desktop", "--info", "render"};
    // Its start-up: until it reports the renderer it made; the first frame follows straight away.
    std::string output = dir + "/output.txt";
    Child c = launch(argv, env, output);
    for (double until = nowMs() + 30000; nowMs() < until && alive(c); pauseMs(5)) {
        if (readText(output).find("Current renderer") != std::string::npos) {
            f.startupMs = nowMs() - c.startMs;
            break;
        }
    }
    pauseMs(3000);
    if (alive(c)) {
        measureRest(c.pid, server, o.seconds, f);
        stop(c, SIGTERM);   // SDL turns it into a quit: testsprite2 prints its frame rate
        double fps = 0;
        std::string out = readText(output);
        size_t at = out.find(" frames per second");
        if (at != std::string::npos) {
            size_t from = out.rfind(' ', at - 1);
            fps = std::atof(out.c_str() + (from == std::string::npos ? 0 : from + 1));
        }
        if (fps > 0) {
            char text[128];
            std::snprintf(text, sizeof text, "%.0f frames/s, %.2f ms CPU a frame, %.1f%% at 30 frames/s", fps,
                          10.0 * f.cpu / fps, f.cpu * 30.0 / fps);
            f.extra = text;
        }
        f.ok = true;
    }
    stop(c, SIGKILL);
    removeTree(dir);
    return f;
}

// ---------- the report ----------

void printRow(const char* what, const Figures& f) {
    if (!f.ok) {
        std::printf("  %-22s not measured %s\n", what, f.extra.c_str());
        return;
    }
    std::printf("  %-22s %8.0f %9.1f %8d %7.1f%% %7.1f%%  %s\n", what, f.startupMs, f.hwmMiB, f.threads, f.cpu, f.xCpu,
                f.gl.c_str());
    if (!f.extra.empty()) std::printf("  %-22s %s\n", "", f.extra.c_str());
}

std::string besideSelf(const char* name) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return name;
    self[n] = 0;
    std::string dir(self);
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    o.program = besideSelf("wordhive");
    for (const char* candidate : {"/usr/libexec/installed-tests/SDL2/testsprite2",
                                  "/usr/lib/x86_64-linux-gnu/installed-tests/SDL2/testsprite2"}) {
        if (access(candidate, X_OK) == 0 && o.sprite.empty()) o.sprite = candidate;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--program") o.program = value;
        else if (key == "--sprite") o.sprite = value;
        else if (key == "--seconds") o.seconds = std::max(1, std::atoi(value.c_str()));
        else if (key == "--shots") o.shots = value;
        else if (key == "--sizes") {
            o.sizes.clear();
            std::istringstream in(value);
            std::string item;
            int w = 0, h = 0;
            while (std::getline(in, item, ','))
                if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2) o.sizes.push_back({w, h});
        } else {
            std::fprintf(stderr, "lean_bench: unknown option %s\n", key.c_str());
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parseOptions(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (access(o.program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "lean_bench: no program at %s (--program PATH)\n", o.program.c_str());
        return 2;
    }
    if (testsupport::findProgram("Xvfb").empty()) {
        std::fprintf(stderr, "lean_bench: needs Xvfb\n");
        return 2;
    }
    std::printf("program %s, CPU at rest over %d s\n", o.program.c_str(), o.seconds);
    double restCpu[2] = {0, 0};
    for (size_t k = 0; k < o.sizes.size(); ++k) {
        auto [w, h] = o.sizes[k];
        testsupport::XvfbServer server(w, h);
        if (server.name().empty()) {
            std::fprintf(stderr, "lean_bench: Xvfb did not start\n");
            return 1;
        }
        pid_t xpid = server.pid();
        std::printf("\ndesktop %d x %d, full screen\n", w, h);
        std::printf("  %-22s %8s %9s %8s %8s %8s  %s\n", "", "start ms", "peak MiB", "threads", "CPU", "X CPU",
                    "OpenGL mapped");
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        Figures first = measureGame(o, server.name(), xpid, false, "first-" + size);
        printRow("first screen", first);
        printRow("FREE PLAY, board up", measureGame(o, server.name(), xpid, true, "session-" + size));
        if (!o.sprite.empty()) printRow("testsprite2 software", measureSprite(o, server.name(), xpid));
        if (k < 2) restCpu[k] = first.cpu;
    }
    if (o.sizes.size() >= 2 && restCpu[0] > 0)
        std::printf("\nfirst screen at rest: %dx%d costs %.2f times %dx%d\n", o.sizes[1].first, o.sizes[1].second,
                    restCpu[1] / restCpu[0], o.sizes[0].first, o.sizes[0].second);
    if (o.sprite.empty()) std::printf("(no testsprite2 found: install libsdl2-tests, or --sprite PATH)\n");
    return 0;
}
