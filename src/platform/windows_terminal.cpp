// The console on the standard streams (platform/terminal.h), on Windows:
// the console's input and output modes and code pages are the modes kept and
// put back, an event is the wake-up, and the wait is on the console's input
// and that event together.
#include "platform/terminal.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE input() { return GetStdHandle(STD_INPUT_HANDLE); }
HANDLE output() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// The modes found by save_terminal_modes; written before any handler that
// restores them is installed.
DWORD g_input_mode = 0, g_output_mode = 0;
UINT g_input_code_page = 0, g_output_code_page = 0;
bool g_have_modes = false;
// The wake-up: an event that resets itself when a wait sees it.
HANDLE g_wake = nullptr;

}  // namespace

bool standard_streams_are_terminal() {
  DWORD mode = 0;
  return GetConsoleMode(input(), &mode) && GetConsoleMode(output(), &mode);
}

std::string locale_character_set() {
  const UINT page = GetConsoleOutputCP();
  if (page == 0) return "";
  return page == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(page);
}

bool save_terminal_modes() {
  g_have_modes = GetConsoleMode(input(), &g_input_mode) && GetConsoleMode(output(), &g_output_mode);
  g_input_code_page = GetConsoleCP();
  g_output_code_page = GetConsoleOutputCP();
  return g_have_modes;
}

void restore_terminal_modes() {
  if (!g_have_modes) return;
  SetConsoleMode(input(), g_input_mode);
  SetConsoleMode(output(), g_output_mode);
  if (g_input_code_page != 0) SetConsoleCP(g_input_code_page);
  if (g_output_code_page != 0) SetConsoleOutputCP(g_output_code_page);
}

void write_to_terminal(const char* bytes, std::size_t size) {
  DWORD written = 0;
  if (size > 0) WriteFile(output(), bytes, static_cast<DWORD>(size), &written, nullptr);
}

bool open_wake_up() {
  g_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return g_wake != nullptr;
}

void close_wake_up() {
  if (g_wake != nullptr) CloseHandle(g_wake);
  g_wake = nullptr;
}

void wake_up() {
  const DWORD saved = GetLastError();
  if (g_wake != nullptr) SetEvent(g_wake);
  SetLastError(saved);
}

InputWait wait_for_input() {
  const HANDLE handles[2] = {input(), g_wake};
  switch (WaitForMultipleObjects(g_wake != nullptr ? 2 : 1, handles, FALSE, INFINITE)) {
    case WAIT_OBJECT_0: return InputWait::kInput;
    case WAIT_OBJECT_0 + 1: return InputWait::kWokenUp;
    default: return InputWait::kClosed;
  }
}

}  // namespace platform
