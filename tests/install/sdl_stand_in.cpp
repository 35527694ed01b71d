// The stand-in for SDL2 that no_sdl_part.cpp links (see there).
extern "C" int prumo_sdl_stand_in() { return 0; }
