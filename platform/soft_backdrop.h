// The software frame's backdrop, kept as a promise until something else
// draws, reads or presents (soft_backdrop.cpp).
#pragma once

#include "platform/gfx.h"
#include "platform/soft_raster.h"

namespace plat::detail {

// A copy over the whole target from rows at origin (pitch in pixels) of
// pixels made as serial: kept for later; false when it must be drawn now.
bool deferBackdrop(const SoftTarget& t, const uint32_t* origin, size_t pitch, uint64_t serial, soft::Op op,
                   const soft::Modulation& mod);
// A rectangle over the whole target right after such a backdrop: kept too.
bool deferVeil(const SoftTarget& t, soft::Op op, const soft::Modulation& mod);

}  // namespace plat::detail
