// The outputs written through cairo: the calculation memorial as a PDF and
// the graphics screens as SVG files. This header keeps cairo out of its
// users; the factories are all they see.
#pragma once

#include <ctime>
#include <memory>
#include <ostream>
#include <string>

#include "console/console.h"
#include "console/drawing.h"
#include "outputs/memorial/memorial_part.h"
#include "outputs/session_log.h"

namespace outputs {

// When the run began: SOURCE_DATE_EPOCH when set (shown in UTC, so that the
// same run gives the same file), otherwise the clock (shown in local time).
struct RunTime {
  std::time_t when = 0;
  bool fixed = false;  // taken from SOURCE_DATE_EPOCH
};
RunTime run_time_now();

// The memorial of the run begun now (run_time_now()), written to `path` when
// the program ends (normally, by a fatal error or an interruption): under a
// temporary name beside it, made at once, so that a path that cannot be
// written is told before the session begins (then the result is empty and
// `error` says why), and given its name once complete, so that `path` is
// never half a memorial. Later failures go to `messages`. `heading` goes
// into every page's header. With `at_every_pause` the memorial of the
// session so far is also put in place at every space-bar pause (the web
// page offers it while the session runs).
std::unique_ptr<console::Observer> make_pdf_memorial(const std::string& path, const std::string& version,
                                            const MemorialHeading& heading, bool at_every_pause,
                                            std::ostream& messages, std::string& error);

// Every graphics screen, at each space-bar pause, as DIR/prumo-K.svg (K as
// the PNG pictures count them), 640x480 user units, white on black. The
// folder is made when missing; when a file cannot be written one message
// goes to `messages` and the run goes on without SVG files.
std::unique_ptr<console::Observer> make_svg_exporter(const std::string& dir, std::ostream& messages);

// One SVG file of a graphics screen. Returns an empty text when written,
// otherwise the reason it was not.
std::string write_svg(const std::string& path, const console::Drawing& drawing);

// The memorial of a session already kept. Returns an empty text when
// written, otherwise the reason it was not.
std::string write_pdf_memorial(const std::string& path, const SessionLog& log,
                               const std::string& version, RunTime when,
                               const MemorialHeading& heading = {});

// Where the memorial puts the drawing of a figure that opens a page under a
// header of two rows, in points from the top left corner of the A4 page: the
// 640x200 screen fills width by height, across the body's 80 columns. Its
// frame is `frame_margin` outside it on every side.
struct PageBox {
  double left, top, width, height;
  double frame_margin;
};
PageBox memorial_first_figure_box();

}  // namespace outputs
