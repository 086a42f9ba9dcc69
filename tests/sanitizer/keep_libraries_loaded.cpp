// Sanitizer builds of the tests only. SDL and the GL loader unload their
// drivers when a window closes; the memory those drivers' globals still held
// then looks leaked, with no library left to name in the report. Keeping
// every library loaded until the process ends (dlclose does nothing) leaves
// those globals in place, so LeakSanitizer reports only what truly leaked.
extern "C" int dlclose(void*) { return 0; }
