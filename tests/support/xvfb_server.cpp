/*
 * Runs an X server for a test and can put a relay in front of it. XvfbServer forks Xvfb and learns
 * its display number through a pipe; CuttingDisplay takes such a name, listens on a display number
 * of its own and forks a child that relays bytes until a connection reaches its limit. Both leave
 * the name empty on failure, so callers check it before use. The destructors end and reap the
 * children, so the server must outlive a relay that still needs it.
 */
#include "tests/support/xvfb_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testsupport {

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin", start goes 0, 9, 14; 14 is past the size of 13 and ends the search.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

XvfbServer::XvfbServer(int w, int h) {
    const std::string program = findProgram("Xvfb");
    int fds[2];
    if (program.empty() || ::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
        // Xvfb picks a free display itself and writes its number and a newline to this descriptor.
        std::string fd = std::to_string(fds[1]);
        if (!std::freopen("/dev/null", "w", stderr)) ::_exit(127);
        ::execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The read blocks until the newline, so the server has chosen its display before the
    // constructor returns: "7\n" gives ":7". If the child exits early, the pipe closes and the
    // name stays empty.
    std::string number;
    char ch;
    while (pid_ > 0 && ::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

namespace {

std::string socketPath(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

// A local stream socket at path, connected or listening as `attach` does it; -1 when that fails.
template <typename Attach>
int socketAt(const std::string& path, Attach attach) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    std::snprintf(at.sun_path, sizeof at.sun_path, "%s", path.c_str());
    // On success the caller owns the descriptor; otherwise it is closed below.
    if (fd >= 0 && attach(fd, reinterpret_cast<sockaddr*>(&at), socklen_t{sizeof at})) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

int connectTo(const std::string& path) {
    return socketAt(path, [](int s, sockaddr* at, socklen_t size) { return ::connect(s, at, size) == 0; });
}

// A listening socket on the first display number from 300 that nothing uses.
int listenOnFreeDisplay(int& display) {
    for (display = 300; display < 400; ++display) {
        const std::string path = socketPath(display);
        // Either a socket file or a lock file marks the number as taken. If bind or listen still
        // fails, the loop goes on to the next number.
        if (::access(path.c_str(), F_OK) == 0 || ::access(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), F_OK) == 0)
            continue;
        const int fd = socketAt(path, [](int s, sockaddr* at, socklen_t size) {
            return ::bind(s, at, size) == 0 && ::listen(s, 16) == 0;
        });
        if (fd >= 0) return fd;
    }
    return -1;
}

struct Link {
    int client, server;
    size_t sent = 0;   // bytes the client sent
};

// Copies what one end has ready to the other: the bytes copied, 0 when the
// link is done.
size_t pass(int from, int to) {
    char buf[8192];
    ssize_t n = ::read(from, buf, sizeof buf);
    // write may take only part of the buffer, so it repeats until all n bytes are out. End of file
    // or a read error skips the loop and gives 0.
    for (ssize_t done = 0; n > 0 && done < n;) {
        ssize_t w = ::write(to, buf + done, static_cast<size_t>(n - done));
        if (w <= 0) return 0;
        done += w;
    }
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// The relay child's loop, left only when the destructor kills it. Ignoring SIGPIPE turns a write
// to a closed peer into an error that ends that link alone.
[[noreturn]] void runCutting(int listener, const std::string& server, size_t cutAfter) {
    ::signal(SIGPIPE, SIG_IGN);
    std::vector<Link> links;
    std::vector<int> held;   // silent: taken in, never answered
    for (;;) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        // Slot 0 is the listener; link i has its client at 1 + 2i and its server at 2 + 2i, so
        // link 1 uses slots 3 and 4.
        for (const Link& l : links) {
            fds.push_back({l.client, POLLIN, 0});
            fds.push_back({l.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        std::vector<Link> kept;
        for (size_t i = 0; i < links.size(); ++i) {
            Link l = links[i];
            bool open = true;
            if (fds[1 + 2 * i].revents) {
                const size_t n = pass(l.client, l.server);
                open = n > 0;
                l.sent += n;
            }
            if (open && fds[2 + 2 * i].revents) open = pass(l.server, l.client) > 0;
            // Checked after forwarding, so the read that crosses the limit still goes through
            // whole: with a limit of 10000 and two full reads of 8192, the server gets 16384 bytes
            // before the cut.
            if (open && l.sent < cutAfter) {
                kept.push_back(l);
            } else {
                ::close(l.client);
                ::close(l.server);
            }
        }
        if (fds[0].revents & POLLIN) {
            int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            int up = client >= 0 && cutAfter != CuttingDisplay::silent ? connectTo(server) : -1;
            // Joins kept after the loop above, because this round's fds has no slots for it.
            if (up >= 0) kept.push_back({client, up});
            else if (client >= 0 && cutAfter == CuttingDisplay::silent) held.push_back(client);
            else if (client >= 0) ::close(client);
        }
        links = kept;
    }
}

}  // namespace

CuttingDisplay::CuttingDisplay(const std::string& serverName, size_t cutAfter) {
    int display = 0;
    // An empty name, as from an XvfbServer that failed, stops here.
    const int listener = serverName.size() > 1 ? listenOnFreeDisplay(display) : -1;
    if (listener < 0) return;
    path_ = socketPath(display);
    // Skips the colon: ":7" leads to /tmp/.X11-unix/X7.
    const std::string server = socketPath(std::atoi(serverName.c_str() + 1));
    pid_ = ::fork();
    if (pid_ == 0) runCutting(listener, server, cutAfter);
    ::close(listener);
    if (pid_ > 0) name_ = ":" + std::to_string(display);
}

CuttingDisplay::~CuttingDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // The killed child cannot remove its socket file, so the parent does, even when the fork
    // failed.
    if (!path_.empty()) ::unlink(path_.c_str());
}

}  // namespace testsupport
