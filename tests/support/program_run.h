// Runs the real program as a child process (headless, virtual clock, logged
// message boxes) with a time limit, and runs test code as an unprivileged
// user, so permission bits mean something even when the tests run as root.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramOptions {
    std::map<std::string, std::string> env;   // on top of the headless switches; these win
    std::vector<std::string> arguments;
    int timeoutSeconds = 60;
    bool unprivileged = false;   // run as runnerUid() (nobody when the tests run as root)
};

struct ProgramRun {
    int status = -1;         // exit status; -1 when killed by a signal or the time limit
    bool timedOut = false;
    double seconds = 0;      // wall time until it ended
    std::string stderrText;
};

ProgramRun runProgram(const ProgramOptions& options);

// The message boxes a run logged, in order.
std::vector<std::string> messageBoxes(const ProgramRun& run);

// Who runs unprivileged code: nobody when the tests run as root, else the
// tests' own user. Files and folders the runner must own are handed over.
bool runningAsRoot();
void handToRunner(const std::string& path);

// Runs body in a forked child; its result ("" for success, else what went
// wrong) comes back to the caller.
std::string runInChild(const std::function<std::string()>& body);
// The same, as the runner.
std::string runAsRunner(const std::function<std::string()>& body);

}  // namespace testsupport
