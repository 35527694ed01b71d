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

// The worked example of every module (and the printed and second variants).
inline const char* const kWorkedExamples[] = {
    "vigal/worked_example", "vibal/l_beam",   "sapil/left_of_middle", "caixa/example",
    "tanque/example",       "murol/first_wall", "vibal/l_beam_printed", "murol/second_wall"};

}  // namespace support
