// Runs a shell command as a child process and collects what it writes.
#pragma once

#include <string>

namespace testsupport {

struct CommandRun {
    int status = -1;      // exit status, or 128 + signal
    std::string output;   // standard output (add 2>&1 to the command for errors too)
};

CommandRun runCommand(const std::string& command);

}  // namespace testsupport
