// Prints the options of the table of outputs, one a line, in its order: the
// command-line test's list of them (tests/program/cli_test.sh).
#include <iostream>

#include "program/output_table.h"

int main() {
  for (const program::OutputRow& row : program::output_table()) std::cout << row.option << "\n";
  return 0;
}
