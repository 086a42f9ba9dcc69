// A program that returns from main while its globals still hold platform
// handles (a texture, sounding channels, playing streams, timers, open files)
// must end cleanly: the handles are let go during static destruction, after
// the platform's own state may already be gone. In test mode the program's
// guard lets endProcess's exits through untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/command_run.h"
#include "tests/support/headless.h"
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

// In test mode endProcess throws, and that must reach the test unchanged.
TEST(RunProgram, TestModeExitsPassThrough) {
    using namespace plat;
    testsupport::startHeadless();
    for (int code : {0, 3, 255}) {
        try {
            runProgram([&] { endProcess(code); });
            ADD_FAILURE() << "runProgram returned";
        } catch (const test::ProcessExit& exit) {
            EXPECT_EQ(exit.code, code);
        }
    }
    ::testing::internal::CaptureStderr();
    try {
        runProgram([] { throw std::bad_alloc(); });
        ADD_FAILURE() << "runProgram returned";
    } catch (const test::ProcessExit& exit) {
        EXPECT_EQ(exit.code, 255);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "unexpected error: std::bad_alloc\n");
    bool ran = false;
    runProgram([&] { ran = true; });   // a body that returns lets the caller carry on
    EXPECT_TRUE(ran);
}
