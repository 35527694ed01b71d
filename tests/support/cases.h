// The end-to-end cases' files (tests/e2e/GROUP/NAME.keys, .out, ...) read by
// name, so that a test types the worked examples' answers as their case
// files hold them and a changed question is changed in one place.
#pragma once

#include <string>

namespace support {

// The folder of the end-to-end cases.
std::string cases_dir();

// The bytes of case NAME's file with extension EXT ("vigal/worked_example",
// ".keys"); a missing or unreadable file ends the test program with its name.
std::string case_file(const std::string& name, const char* ext = ".keys");

// Case NAME's answers: its keys but the last line (the blanks of its last
// pauses and the menu choice that ends the run), each line ending in \n.
std::string case_answers(const std::string& name);

// Key text `keys` with line N (from 1) replaced by `line` (no line end).
std::string with_line(const std::string& keys, int n, const std::string& line);

// Lines FROM to TO (from 1) of key text `keys`, each ending in \n.
std::string lines_of(const std::string& keys, int from, int to);

// Key text `keys` with `lines` (whole lines, each ending in \n) put before
// its line N (from 1).
std::string with_lines_before(const std::string& keys, int n, const std::string& lines);

// The worked example of every module (and the printed and second variants).
inline const char* const kWorkedExamples[] = {
    "vigal/worked_example", "vibal/l_beam",   "sapil/left_of_middle", "caixa/example",
    "tanque/example",       "murol/first_wall", "vibal/l_beam_printed", "murol/second_wall"};

// The continuous footing's worked example (sapil/left_of_middle.keys) named
// S1, as its tests name it: soil 15 t/m2, 100 t and 50 t at 0.5 m and 4 m,
// lv 25 and cf 3.
inline std::string footing_s1() { return with_line(case_file("sapil/left_of_middle"), 2, "S1"); }

// The lines of the lever beam's worked example (vigal/worked_example.keys),
// in the order its dialogue asks them; kEnd holds the pauses' blanks and the
// menu choice that ends the run.
namespace worked_lever {
constexpr const char* kCase = "vigal/worked_example";
enum Line { kMenu = 1, kFck, kGrade, kType, kName, kLoad, kSides, kDistance, kSoil, kEnd };
}  // namespace worked_lever

}  // namespace support
