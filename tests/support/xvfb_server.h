// An X server of a test's own (Xvfb) on the first free display number, for
// tests that open real windows. Ended when the object goes.
#pragma once

#include <sys/types.h>

#include <cstddef>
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

// A display of its own that passes every connection through to a running
// server and cuts it once the client has sent `cutAfter` bytes: to the
// client, the server went away in the middle of its work. With `silent`
// it answers nobody, like a server that hangs.
class CuttingDisplay {
public:
    static constexpr size_t silent = 0;
    CuttingDisplay(const std::string& serverName, size_t cutAfter);   // name() empty when it cannot listen
    ~CuttingDisplay();
    CuttingDisplay(const CuttingDisplay&) = delete;
    CuttingDisplay& operator=(const CuttingDisplay&) = delete;
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_, path_;
};

}  // namespace testsupport
