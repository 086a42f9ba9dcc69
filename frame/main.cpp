// The program's entry: the start-up, then the outer frame loop, which ends the
// process itself. Anything thrown ends it with a message and status 255.
#include "frame/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    plat::runProgram([&] {
        startup(argc, argv);
        runOuterLoop();
    });
}
