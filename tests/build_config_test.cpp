// The build's own checks: configuring against an SDL2 too old for the calls
// the platform makes stops at once with a message saying what is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/media_writers.h"
#include "tests/support/temp_dir.h"

namespace {

// A pkg-config description of an SDL2 that says it has the given version.
void writeSdlDescription(const std::string& folder, const std::string& version) {
    const std::string pc = "prefix=/usr\nincludedir=${prefix}/include\nName: sdl2\nDescription: SDL2\nVersion: " +
                           version + "\nLibs: -lSDL2\nCflags: -I${includedir}/SDL2\n";
    ASSERT_TRUE(testsupport::writeFile(folder + "/sdl2.pc", std::vector<uint8_t>(pc.begin(), pc.end())));
}

}  // namespace

TEST(BuildConfiguration, TooOldSdlStopsTheConfigureWithAClearMessage) {
    testsupport::TempDir dir;
    writeSdlDescription(dir.path(), "2.0.10");
    testsupport::CommandRun run = testsupport::runCommand(
        "PKG_CONFIG_PATH='" + dir.path() + "' '" CMAKE_PROGRAM "' -S '" WORDHIVE_SOURCE_DIR "' -B '" + dir.file("build") +
        "' 2>&1");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("SDL2 2.0.18 or newer is needed (Debian: libsdl2-dev); found SDL2 2.0.10."),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Configuring incomplete"), std::string::npos) << run.output;
}
