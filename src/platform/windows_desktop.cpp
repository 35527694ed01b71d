// The desktop's start on Windows: a console of the program's own, the known
// folders and a message box.
#include "platform/desktop.h"

#include <windows.h>

#include <cstdint>

#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/windows_text.h"

namespace platform {

bool started_from_desktop() {
  // A program double-clicked in Explorer gets a new console window, with
  // itself as its only process; typed into a console, it shares that console
  // with the shell it was typed into. A console with no window in sight (a
  // terminal of another system that Wine's console speaks to) is never the
  // desktop's.
  DWORD processes[2];
  const HWND window = GetConsoleWindow();
  return GetConsoleProcessList(processes, 2) == 1 && window != nullptr && IsWindowVisible(window);
}

// A Windows session always has its desktop; a service's has none, but no
// one starts the window from a service.
bool graphic_desktop_present() { return true; }

void leave_console() { FreeConsole(); }

std::filesystem::path documents_folder() {
  PWSTR path = nullptr;
  std::filesystem::path folder;
  if (SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path) == S_OK) folder = path;
  CoTaskMemFree(path);
  return folder;
}

void tell_on_desktop(const std::string& title, const std::string& text) {
  MessageBoxW(nullptr, windows::wide(text).c_str(), windows::wide(title).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

bool open_in_browser(const std::string& address) {
  // The shell may hand the address to an extension of its own, which wants
  // COM ready in the calling thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // ShellExecute's answer above 32 is success, the other values its errors.
  const HINSTANCE r = ShellExecuteW(nullptr, L"open", windows::wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (SUCCEEDED(com)) CoUninitialize();
  return reinterpret_cast<std::intptr_t>(r) > 32;
}

}  // namespace platform
