// The console's fatal errors: their codes, the exception that carries one to
// the shell, and the calls that raise them at the failing statement.
#pragma once

namespace console {

// Fatal error codes of the console.
enum FatalCode : int {
  kInvalidOperation = 5,  // also a cursor position off the screen
  kOverflow = 6,
  kDivisionByZero = 11,
  kPrinterTimeout = 24,
  kPrinterOutOfPaper = 27,
  kPrinterError = 57,
};

// Thrown by a fatal error; the shell writes the "Error" line, explains it and
// goes back to the menu.
struct Fatal {
  int code;
  unsigned long pgm_ctr;  // offset of the failing call inside the program image
  bool off_screen = false;  // code 5 raised by a cursor set off the screen
};

// Raises fatal error `code`, located at the caller of the function that calls
// it (pass __builtin_return_address(0) from a non-inlined checked operation).
[[noreturn]] void fatal(int code, const void* return_address, bool off_screen = false);
// Raises fatal error `code` located at the immediate caller.
[[noreturn]] void fatal_here(int code);

}  // namespace console
