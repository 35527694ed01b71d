// A part for the loader's tests: one entry point and nothing else.
extern "C" int prumo_probe_answer() { return 42; }
