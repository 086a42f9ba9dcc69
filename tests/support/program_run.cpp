/*
 * Forks children that either execute the program or run a test's own function, and brings their
 * outcome back. runProgram collects standard error in a temporary file and polls for the end under
 * a time limit; runInChild passes a string through a pipe and has no limit. Both can drop root in
 * the child alone, so the test process keeps its rights. Set-up failures in a child show up as
 * exit codes 125 to 127.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/process_view.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace {

constexpr uid_t nobodyUid = 65534;
constexpr gid_t nobodyGid = 65534;
const char* const messageBoxPrefix = "Zunda's Wordhive: ";

void becomeRunner() {
    if (!runningAsRoot()) return;
    // The user id goes last: once root is given up, the process may no longer change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGid) != 0 || ::setuid(nobodyUid) != 0) ::_exit(125);
}

void redirect(int fd, const std::string& path, int flags) {
    // O_CLOEXEC applies to this descriptor only; the copy dup2 makes on fd does not inherit it and
    // so stays open in the executed program.
    const int to = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (to < 0) ::_exit(126);
    ::dup2(to, fd);
    ::close(to);
}

// Waits for the child up to the limit, then kills it.
int waitWithLimit(pid_t pid, int seconds, bool& timedOut) {
    // The steady clock keeps the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        // WNOHANG makes waitpid return 0 while the child still runs, so the deadline is checked
        // about every 5 ms.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            // The killed child is still waited for, which leaves no zombie. Its status then shows
            // a signal rather than an exit, so the result is -1.
            timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The runner may not reach the build folder (a checkout in a private home,
// say): it runs a copy of the program from a folder of its own.
std::string programFor(bool unprivileged) {
    const std::string built = std::string(WORDHIVE_BINARY_DIR) + "/wordhive";
    if (!unprivileged || !runningAsRoot()) return built;
    // Both statics are set up once, so later calls reuse the same copy. folder is declared first
    // because the copy is made inside it, and it lasts until the test process ends.
    static TempDir folder;
    static const std::string copy = [&] {
        const std::string path = folder.file("wordhive");
        ::chmod(folder.path().c_str(), 0755);
        std::filesystem::copy_file(built, path, std::filesystem::copy_options::overwrite_existing);
        ::chmod(path.c_str(), 0755);
        return path;
    }();
    return copy;
}

}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

// Without root this does nothing, since the runner is then the tests' own user. A failed chown is
// printed and the test goes on.
void handToRunner(const std::string& path) {
    if (runningAsRoot() && ::chown(path.c_str(), nobodyUid, nobodyGid) != 0) std::perror(path.c_str());
}

ProgramRun runProgram(const ProgramOptions& options) {
    const std::string program = programFor(options.unprivileged);
    char errTemplate[] = "/tmp/wordhive-stderr-XXXXXX";
    const int errFd = ::mkstemp(errTemplate);
    if (errFd >= 0) ::close(errFd);
    std::map<std::string, std::string> env = {{"WORDHIVE_VIDEO", "headless"}, {"WORDHIVE_CLOCK", "virtual"},
                                              {"WORDHIVE_MSGBOX", "log"},      {"WORDHIVE_WORKDIR", ""},
                                              {"SDL_AUDIODRIVER", "dummy"}};
    // Same names replace the defaults above. Variables named in neither place are inherited from
    // the test process.
    for (const auto& [name, value] : options.env) env[name] = value;
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());

    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Standard error is opened before the user changes: mkstemp creates the file with mode
        // 0600, so the runner could not open it afterwards.
        redirect(2, errTemplate, O_WRONLY | O_TRUNC);
        redirect(1, "/dev/null", O_WRONLY);
        if (options.unprivileged) becomeRunner();
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        // execv takes writable pointers and a null at the end. They point into argv's strings,
        // which must stay unchanged until the call.
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        ::execv(program.c_str(), args.data());
        ::_exit(127);
    }
    ProgramRun run;
    run.status = waitWithLimit(pid, options.timeoutSeconds, run.timedOut);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.stderrText = readText(errTemplate);
    ::unlink(errTemplate);
    return run;
}

std::vector<std::string> messageBoxes(const ProgramRun& run) {
    std::vector<std::string> boxes;
    std::istringstream lines(run.stderrText);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 matches only at the start of a line, so other output that mentions
        // the prefix further in is passed over.
        if (line.rfind(messageBoxPrefix, 0) == 0) boxes.push_back(line.substr(std::strlen(messageBoxPrefix)));
    }
    return boxes;
}

std::string runAsRunner(const std::function<std::string()>& body) {
    // The change of user cannot be undone, so it happens inside the child, before body runs.
    return runInChild([&] {
        becomeRunner();
        return body();
    });
}

std::string runInChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    // Text still buffered would be copied by the fork and could be printed twice if body flushes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string result = body();
        ssize_t unused = ::write(pipeFds[1], result.data(), result.size());
        (void)unused;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buf[512];
    // The pipe is drained before the child is waited for; the other way round, a result larger
    // than the pipe's buffer would block both. The loop ends once no write end is open, which is
    // why the parent closes its own first.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash or a failed change of user thus never passes for "", the sign of success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the runner ended abnormally)";
    return result;
}

}  // namespace testsupport
