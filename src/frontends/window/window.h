// The interactive front end in a desktop window: the console's 80x25 text
// screen and 640x200 graphics screen shown pixel for pixel.
//
// Rows and columns of the console count from 1, pixels from 0 (x to the
// right, y down); picture coordinates are window pixels from the top left.
// Both screens are one 640x200 picture: the text screen is drawn with the
// program's own 8x8 font, so text and graphics look alike. The pixels of that
// screen are 2.4 times taller than wide, so it is shown as a 4:3 picture.
// Under the picture, outside the program's screen, is a strip of kStripRows
// rows of the 8x8 font on the border: the warning on the last answer when it
// was read otherwise than it looks, until the next answer; once a module has
// reported, the rows of its independent checks that the design does not meet
// (ATENCAO) with a word on where all of them are, until the next module
// starts. The picture with its strip is as large as the window allows,
// centred on a dark grey border: drawn at the least whole scale k that is at
// least that large (640k x 480k, every screen pixel k window pixels wide,
// every 5 screen rows 12k window rows), then reduced to the window by the
// mean light of the pixels each window pixel covers. At a whole scale that is
// every pixel as it is (white or black, no smoothing); between two whole
// scales the edges of a line are grey, never a line lost or doubled. The
// window opens at the largest size that fits the desktop, and can be resized
// down to 640 pixels wide.
// At a space-bar pause the window's title says what to press, until the pause
// ends. Where the session kept its files in the documents folder by default
// (as the desktop starts the window), the strip names them once the session
// has ended from the menu, and the window stays until a key is pressed or
// it is closed.
//
// Keys: printable characters (typed text read as code page 437 where the
// character exists there), Backspace, Left arrow, Esc, Enter and the space
// bar; other keys are ignored. Closing the window, Ctrl-C, SIGINT or SIGTERM
// end the run through console::UserQuit. The cursor is shown as an underline
// while an input line is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/picture_geometry.h"
#include "frontends/window/window_part.h"
#include "outputs/checks_text.h"

namespace frontends {

// The 640x200 screen as the window shows it, row by row from the top, one
// byte per pixel: 1 lit, 0 dark. On the text screen every cell is its glyph;
// on the graphics screen it is the frame buffer. While an input line is read
// the cursor cell has its two bottom pixel rows inverted.
std::vector<std::uint8_t> screen_picture(const console::Console& con);

// The strip under the picture, at scale 1: its rows of 8x8 characters, each
// kStripRowHeight pixels from the last, after a margin of kStripMargin.
constexpr int kStripRows = 5;
constexpr int kStripRowHeight = 10;
constexpr int kStripMargin = 4;
constexpr int kStripHeight = kStripMargin + kStripRows * kStripRowHeight;

// Where the 640x200 screen stands in a window: the picture `width` by
// `height` window pixels (4:3, the width a multiple of 4), the strip of
// strip_height() rows right under it, the two centred together. `scale` is
// the least whole number k with 640k >= width: the whole-scale picture the
// window's picture is reduced from (the same picture when whole()).
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = console::kPictureWidth;
  int height = console::kPictureHeight;
  int scale = 1;
  int strip_y() const { return y + height; }
  // The strip at the picture's size, to the nearest window row.
  int strip_height() const { return (kStripHeight * width + console::kPictureWidth / 2) / console::kPictureWidth; }
  bool whole() const { return width == console::kPictureWidth * scale; }
};
// The largest 4:3 picture, with its strip, that fits a window of the given
// size (640x480 when even that does not fit: the window clips it).
PictureRect picture_rect(int window_width, int window_height);

// The picture and the strip as the window shows them: r.width by
// r.height + r.strip_height() pixels, 0xRRGGBB, row by row from the
// picture's top left. `screen` is screen_picture()'s 640x200 pixels, `strip`
// the strip's lines (strip_lines()) drawn in the 8x8 set on the border, in
// amber the ATENCAO rows and the warning, the other lines in grey.
std::vector<std::uint32_t> window_pixels(const std::vector<std::uint8_t>& screen,
                                         const std::vector<outputs::SideLine>& strip,
                                         const PictureRect& r);

// The strip's lines of text (the warning on the last answer, when it was
// read otherwise than it looks, then what is shown of the ATENCAO rows with
// the note; at most kStripRows), and their characters as the strip draws
// them: code page 437, "?" for a character it does not have.
std::vector<outputs::SideLine> strip_lines(const std::vector<outputs::SideLine>& attention,
                                  const std::string& warning = {},
                                  std::string_view note = outputs::kAttentionNote);
std::string strip_characters(const std::string& utf8);

// The strip's lines at the end, naming the files kept (tell_kept): each on
// one row when it fits the strip's kCols columns, else its name on one row
// and its path on the next, indented, shortened from the left with "..."
// when even that is too long; then the row that says how to close. At most
// kStripRows rows, each at most kCols characters as the strip draws them.
std::vector<std::string> kept_strip_lines(const std::vector<frontends::KeptFile>& files);
inline constexpr const char* kKeptCloseLine = "qualquer tecla fecha a janela";

// The window's title: "PRUMO", and at a pause what to press.
std::string window_title(bool pausing);
// The title while the strip names the kept files.
inline constexpr const char* kKeptTitle = "PRUMO - qualquer tecla: fechar";

// The console key for one printable character typed in the window (its text
// input; the editing keys come as key presses): its code-page-437 byte; -1
// for characters that code page 437 does not have and for control
// characters.
int key_from_printable_character(char32_t u);

class Window : public WindowFrontEnd {
 public:
  // Opens the window on the desktop. Throws std::runtime_error (with a
  // message for the user) when there is no desktop to open it on.
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The console whose screen is shown. Must be called before any key is read.
  void attach(const console::Console& con) override;

  // Shows the screen as it stands, then waits for a key.
  int read_key() override;
  bool key_waiting() override;
  void notify(console::Event event, const console::Console& con) override;
  void key_read(int key) override;
  void attention_note(const std::string& note) override;
  void module_started(std::string_view name) override;
  void verification(const console::Console& con, const console::Verification& check) override;
  void answer_read(const console::Console& con, const console::Reading& reading) override;
  // Names the files in the strip (kept_strip_lines) and waits for a key
  // (one typed after this call) or the window closed. A window that can no
  // longer be drawn ends the wait: standard output names the files too.
  void tell_kept(const std::vector<frontends::KeptFile>& files) override;

 private:
  struct Impl;  // keeps the windowing library out of this header
  std::unique_ptr<Impl> impl_;
};

}  // namespace frontends
