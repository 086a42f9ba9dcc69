/*
 * Runs a command through the shell, reads its output to the end and only then collects its exit
 * status.
 */
#include "tests/support/command_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace testsupport {

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    int raw = ::pclose(pipe);
    // A shell killed by signal 9 gives 137; a failed popen leaves -1.
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw)) run.status = 128 + WTERMSIG(raw);
    return run;
}

}  // namespace testsupport
