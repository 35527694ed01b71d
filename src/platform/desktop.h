// The program as the desktop starts it: double-clicked, with no console or
// terminal that it was typed into.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// True when the program was started from the desktop rather than typed into
// a console or terminal: on Windows, double-clicked (the console it runs in
// was made for it alone); never on POSIX systems, whose desktop entries say
// what to run.
bool started_from_desktop();

// Whether a graphic desktop is there for a window: on Windows always; on
// POSIX systems when a display is named (X or Wayland) or the window's
// library is told which video driver to use.
bool graphic_desktop_present();

// Gives up the console that the system made for a program started from the
// desktop, so that its empty window closes.
void leave_console();

// This user's documents folder; empty when the system will not say.
std::filesystem::path documents_folder();

// Shows `text` in a small window of the desktop titled `title`, and waits
// until the user closes it.
void tell_on_desktop(const std::string& title, const std::string& text);

// Opens `address` (a web page's) in the user's default browser, without
// waiting for it: on Windows; on POSIX systems nothing, the server that asks
// being often on another machine than the browser, its address printed for
// the user to open. False when the system could not open it.
bool open_in_browser(const std::string& address);

}  // namespace platform
