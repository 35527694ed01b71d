// The number text as the program first wrote it, on the C library's printf
// of extended values: the reference that the fast number text in
// src/console/numtext.cpp is checked against, digit for digit.
#pragma once

#include <string>

namespace numtext_reference {

std::string number_text(long double x);
std::string fixed_field(long double x);

}  // namespace numtext_reference
