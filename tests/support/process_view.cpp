/*
 * Reads the state of a process from the text files under /proc, afresh on each call. readText
 * turns an unreadable file into an empty string, so for a process that has gone the parsers find
 * no lines and give -1 or an empty list.
 */
#include "tests/support/process_view.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void pauseMs(int ms) {
    // 1500 ms becomes 1 s and 500,000,000 ns. A signal can end the sleep early.
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

// The key needs its colon, because atol reads from right behind it: it skips the blanks and stops
// before a unit such as kB.
long statusValue(pid_t pid, const std::string& key) {
    std::istringstream in(readText("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

std::vector<pid_t> childProcesses(pid_t pid) {
    std::vector<pid_t> found;
    const std::string task = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    // The kernel lists children per thread, so every thread is walked. With error passed, a folder
    // that cannot be opened gives an empty walk instead of an exception.
    for (const auto& thread : std::filesystem::directory_iterator(task, error)) {
        std::istringstream in(readText(thread.path().string() + "/children"));
        for (long child; in >> child;) found.push_back(static_cast<pid_t>(child));
    }
    return found;
}

std::vector<std::string> glLibraries(pid_t pid) {
    static const char* kinds[] = {"libGL", "libEGL", "libGLX", "libglapi", "libLLVM", "_dri.so", "libgallium",
                                  "libvulkan"};
    std::istringstream in(readText("/proc/" + std::to_string(pid) + "/maps"));
    std::vector<std::string> found;
    std::string line;
    while (std::getline(in, line)) {
        const size_t slash = line.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string file = line.substr(slash + 1);
        for (const char* kind : kinds) {
            if (file.find(kind) == std::string::npos) continue;
            // "libGL.so.1.7.0" becomes "libGL". One library usually fills several map lines, hence
            // the duplicate check.
            const std::string name = file.substr(0, file.find(".so"));
            if (std::find(found.begin(), found.end(), name) == found.end()) found.push_back(name);
        }
    }
    return found;
}

}  // namespace testsupport
