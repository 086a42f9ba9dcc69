// The program's entry: the start-up, then the outer frame loop, which ends the
// process itself. A runtime error ends it with its message and status 255.
#include <cstdio>

#include "frame/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    try {
        startup(argc, argv);
        runOuterLoop();
    } catch (const plat::RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        std::fflush(stderr);
        plat::endProcess(255);
    }
}
