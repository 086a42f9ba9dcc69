// A running process as /proc shows it: a field of its status, the OpenGL
// and Mesa libraries it has mapped; and the small file and clock helpers
// that reading it needs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// The whole file as text, "" when it cannot be read.
std::string readText(const std::string& path);
void pauseMs(int ms);

// A number from /proc/PID/status ("Threads:", "VmHWM:" in kB ...), -1 when missing.
long statusValue(pid_t pid, const std::string& key);

// The processes it started that are still there (zombies included).
std::vector<pid_t> childProcesses(pid_t pid);

// The OpenGL, Mesa and LLVM libraries mapped, by file name without the
// version, each once, in the order the map lists them.
std::vector<std::string> glLibraries(pid_t pid);

}  // namespace testsupport
