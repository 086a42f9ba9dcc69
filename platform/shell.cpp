// Shell services on Linux: the data folder base (XDG), the system's name,
// the local date with English month names.
#include <sys/stat.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/config.h"
#include "platform/platform.h"

namespace plat {

namespace {

// mkdir -p with mode 0700 for the parts it creates.
void makePath(const std::string& path) {
    // Grows one character at a time, so at each slash it holds the prefix so far: "/a/b" makes
    // "/a", then "/a/b". The result of mkdir is ignored, so folders that already exist are passed
    // over and a failure goes unreported.
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!part.empty() && part != "/") ::mkdir(part.c_str(), 0700);
        }
        if (i < path.size()) part.push_back(path[i]);
    }
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string specialFolderPath(int csidl) {
    if (csidl != 35) return "";
    std::string base;
    // The first variable that qualifies wins. This one counts even when set but empty: it then
    // ends the search with an empty result instead of falling through to the next two.
    if (const char* app = std::getenv("WORDHIVE_APPDATA")) {
        base = app;
        if (base.empty()) return "";
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;   // relative values are to be ignored
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        base = std::string(home) + "/.local/share";
    } else {
        return "";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // A fresh account may lack ~/.local/share; the game creates no parents.
    makePath(base);
    return base + "/";
}

std::string osVersionName() {
    const auto& c = detail::config();
    if (!c.osName.empty()) return c.osName;
    struct utsname u {};
    if (::uname(&u) != 0) return "Linux";
    return std::string("Linux ") + u.release;
}

// Platform 2 has a fallback, so 5.2 or 10.0 gives "Windows NT"; platform 1 needs an exact minor
// number, and 5 there gives an empty string.
std::string windowsVersionName(int platformId, int major, int minor) {
    if (platformId == 0) return "Win32s";
    if (platformId == 2) {
        if (major == 5 && minor == 0) return "Windows 2000";
        if (major == 5 && minor == 1) return "Windows XP";
        if (major == 6) return "Windows Vista";
        return "Windows NT";
    }
    if (platformId == 1) {
        if (minor == 0) return "Windows 95";
        if (minor == 10) return "Windows 98";
        if (minor == 90) return "Windows ME";
        return "";
    }
    return "";
}

std::string currentDate() {
    int day = 0, month = 0, year = 0;
    const std::string& fixed = detail::config().date;
    // "2004-3-7" gives "07 Mar 2004". The month check also keeps the kMonths index within 0 to 11.
    // A failed parse may have filled some of the three numbers, so the fallback sets them all.
    if (fixed.empty() || std::sscanf(fixed.c_str(), "%d-%d-%d", &year, &month, &day) != 3 || month < 1 ||
        month > 12 || day < 1 || day > 31) {
        std::time_t now = std::time(nullptr);
        std::tm tm {};
        localtime_r(&now, &tm);
        day = tm.tm_mday;
        month = tm.tm_mon + 1;
        year = tm.tm_year + 1900;
    }
    // The longest int year takes 11 characters, so the text needs at most 19 bytes with its
    // terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d %s %04d", day, kMonths[month - 1], year);
    return buf;
}

}  // namespace plat
