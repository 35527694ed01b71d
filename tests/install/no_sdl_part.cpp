// A window part whose library is not there when the program runs: it links
// a stand-in for SDL2 (libSDL2-absent.so) that the test does not copy, so
// that loading it fails as it does on a machine without SDL2.
extern "C" int prumo_sdl_stand_in();
extern "C" int prumo_window_open() { return prumo_sdl_stand_in(); }
