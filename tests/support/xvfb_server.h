// An X server of a test's own (Xvfb) on the first free display number, for
// tests that open real windows. Ended when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// The full path of a program found on PATH, or "".
std::string findProgram(const std::string& name);

class XvfbServer {
public:
    XvfbServer(int w, int h);   // not running (name() empty) when Xvfb is missing or fails
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    const std::string& name() const { return name_; }   // ":N"
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testsupport
