// A program that returns from main while its globals still hold platform
// handles (a texture, sounding channels, playing streams, timers, open files)
// must end cleanly: the handles are let go during static destruction, after
// the platform's own state may already be gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command_run.h"
#include "tests/support/temp_dir.h"

namespace {

testsupport::CommandRun runChild(const std::string& mode, const std::string& folder) {
    return testsupport::runCommand(std::string("timeout 60 '") + EXIT_WITH_HANDLES + "' " + mode + " '" + folder +
                                   "' 2>&1");
}

}  // namespace

TEST(ExitWithHandles, ReturningFromMainEndsCleanly) {
    for (const char* mode : {"test", "sdl", "menu"}) {
        SCOPED_TRACE(mode);
        testsupport::TempDir dir;
        testsupport::CommandRun run = runChild(mode, dir.path());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("returning from main"), std::string::npos) << run.output;
        // The write that was never committed leaves neither the file nor its temporary behind.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename(), "tone.ogg");
    }
}
