/*
 * Holds the two shared volume factors, zero until set elsewhere.
 */
#include "frontend/volume_factors.h"

float soundVolumeFactor = 0;
float musicVolumeFactor = 0;
