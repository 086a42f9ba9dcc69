// A program that returns from main while its globals still hold platform
// handles (a texture, sounding channels, playing streams, timers, open files)
// must end cleanly: the handles are let go during static destruction, after
// the platform's own state may already be gone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

struct ChildRun {
    int status = -1;   // exit status, or 128 + signal
    std::string output;
};

ChildRun runChild(const std::string& mode, const std::string& folder) {
    std::string command = std::string("timeout 60 '") + EXIT_WITH_HANDLES + "' " + mode + " '" + folder + "' 2>&1";
    ChildRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    int raw = ::pclose(pipe);
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw)) run.status = 128 + WTERMSIG(raw);
    return run;
}

}  // namespace

TEST(ExitWithHandles, ReturningFromMainEndsCleanly) {
    for (const char* mode : {"test", "sdl", "menu"}) {
        SCOPED_TRACE(mode);
        testsupport::TempDir dir;
        ChildRun run = runChild(mode, dir.path());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("returning from main"), std::string::npos) << run.output;
        // The write that was never committed leaves neither the file nor its temporary behind.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename(), "tone.ogg");
    }
}
