// Whether the accelerated renderer SDL would make here is OpenGL drawn by
// the processor (Mesa's llvmpipe, softpipe or swrast), learnt in a short-lived
// fresh start of the program as a probe: the answer decides for the software
// renderer without loading OpenGL, its compiler and its threads into the game
// for nothing.
#pragma once

#include <string>

namespace plat::detail {

// The names OpenGL gives itself (GL_RENDERER) when it draws in software.
bool softwareGlName(const std::string& glRenderer);

// Starts the child, before this process's own video starts (its X connection
// must not be shared). Does nothing when started already, headless, or once
// video runs here.
void startRendererProbe();

enum class ProbeAnswer {
    Unknown,      // no probe, or it failed: ask in this process as before
    SoftwareGl,   // the accelerated renderer would be OpenGL in software
    Other,        // a real accelerated renderer (or none at all)
};
// The child's answer, waited for a few seconds at most (then it is ended and
// the answer is Unknown). Kept for the rest of the run.
ProbeAnswer rendererProbeAnswer();
// Ends a child whose answer is not wanted (another display driver) and
// forgets it: later questions get Unknown.
void dropRendererProbe();

// For tests: the answer a child's report gives.
ProbeAnswer answerOfReport(const std::string& report);

}  // namespace plat::detail
