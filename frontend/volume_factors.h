// The sound and music volume factors (0, 0.33, 0.66, 1.0 for the levels 0 to 3),
// set only when the volume items' texts are formed; every sound and music player reads them.
#pragma once

extern float soundVolumeFactor;
extern float musicVolumeFactor;
