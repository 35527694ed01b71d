// The window as the desktop starts it (the desktop entry's `prumo --janela`,
// or prumo.exe double-clicked on Windows): the session's memorial and key
// record kept in the user's documents folder under the date and time, and a
// word at the end on where they are (in the window itself, on standard
// output, and in a message box after a double-click).
#pragma once

#include <string>
#include <vector>

#include "frontends/front_end.h"
#include "program/options.h"

namespace program {

// For a program started from the desktop (double-clicked: platform/desktop.h)
// with no option, where the window is built: the command line to run in its
// place, `prumo --janela`. Empty otherwise.
std::vector<std::string> desktop_arguments(const std::vector<std::string>& arguments,
                                           bool window_built);

// In the window the memorial and the key record are kept unless asked
// otherwise: in the user's documents folder, under the run's date and time
// (prumo-2027-01-03-140530-memorial.pdf, -teclas.txt), the folder made when
// missing; the memorial only where its part is there (a default is no reason
// not to start). `desktop` is true when the desktop is known to be there (a
// double-click); otherwise a window without a display is refused at once,
// and nothing is kept or made for it. Returns the files it chose.
std::vector<std::string> keep_in_documents(Options& opt, bool desktop);

// Each of `kept` as the end's word names it, with its path: "memorial
// gravado em" and "teclas gravadas em"; one that is not there (a full disk,
// a folder that refused it) "memorial nao gravado em" or "teclas nao gravadas
// em", so that a window, whose user never sees standard error, says it too.
std::vector<frontends::KeptFile> kept_files(const std::vector<std::string>& kept, const Options& opt);

}  // namespace program
