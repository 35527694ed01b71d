// The smallest C++ program that is a C++ process: it starts the C++ library
// and writes one line through it. bench/startup.sh times a whole scripted
// run of PRUMO against this.
#include <iostream>

int main() {
  std::cout << "prumo\n";
  return 0;
}
