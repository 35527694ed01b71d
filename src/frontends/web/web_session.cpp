// The session front end: keys from a pipe, screens as frames to another.
#include "frontends/web/web_session.h"

#include "platform/streams.h"

#include "shell/modules.h"

namespace frontends::web {

// Sends the program's console as frames on one stream and turns bytes from another into keys. The
// observer calls mostly just store state (what is waited for, the module, the warning, the check
// rows), and send_if_changed compares it with what was last sent. Input lines are sent from
// read_key, just before it blocks for a byte; other events are sent from notify at once. A failed
// write or the end of the keys leaves as UserQuit.
std::vector<std::uint8_t> screen_frame(const console::Console& con, Waiting waiting, int module) {
  const bool graphics = con.mode() == console::ScreenMode::kGraphics;
  const std::string text = console::screen_text(con);
  std::vector<std::uint8_t> f;
  f.reserve(kScreenHeader + kCellBytes + 2 + text.size() + (graphics ? kPixelBytes : 0));
  f.push_back('T');
  f.push_back(graphics ? 1 : 0);
  f.push_back(static_cast<std::uint8_t>(waiting));
  f.push_back(static_cast<std::uint8_t>(con.row()));
  f.push_back(static_cast<std::uint8_t>(con.col()));
  f.push_back(static_cast<std::uint8_t>(module));
  for (int r = 1; r <= console::kRows; ++r)
    for (int c = 1; c <= console::kCols; ++c) f.push_back(con.cell(r, c));
  // At most 25 * (80 * 3 + 1) = 6025 bytes, so two bytes hold the length: 6025 is 0x1789, sent as
  // 0x89, 0x17.
  f.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
  f.push_back(static_cast<std::uint8_t>(text.size() >> 8));
  f.insert(f.end(), text.begin(), text.end());
  if (graphics) {
    const console::FrameBuffer& fb = con.pixels();
    for (int y = 0; y < console::kHeight; ++y)
      for (int x = 0; x < console::kWidth; x += 8) {
        // Pixels 0 and 7 of a group set give 0x80 | 0x01 = 0x81.
        std::uint8_t b = 0;
        for (int k = 0; k < 8; ++k)
          if (fb.at(x + k, y)) b |= static_cast<std::uint8_t>(0x80 >> k);
        f.push_back(b);
      }
  }
  return f;
}

std::vector<std::uint8_t> warning_frame(const std::string& warning) {
  std::vector<std::uint8_t> f(1 + std::min(warning.size(), kMaxFrame - 1));
  f[0] = 'A';
  std::copy_n(warning.begin(), f.size() - 1, f.begin() + 1);
  return f;
}

std::vector<std::uint8_t> checks_frame(const std::vector<outputs::SideLine>& rows) {
  std::vector<std::uint8_t> f{'V'};
  for (const outputs::SideLine& row : rows) {
    // The two ones are the kind byte and the line feed; the first row that does not fit ends the
    // frame, so no row is cut.
    if (f.size() + 1 + row.text.size() + 1 > kMaxFrame) break;
    f.push_back(row.kind == outputs::SideKind::kRemedy ? 'R' : 'N');
    f.insert(f.end(), row.text.begin(), row.text.end());
    f.push_back('\n');
  }
  return f;
}

// True when buf_[pos_] holds an unread byte. The buffer is refilled only once it is used up, so no
// typed byte is overwritten.
bool SessionFrontEnd::fill(bool wait) {
  if (pos_ < len_) return true;
  if (closed_) return false;
  if (!wait && !platform::input_ready(key_stream_)) return false;
  const std::size_t n = platform::read_some(key_stream_, buf_.data(), buf_.size());
  if (n == 0) {
    closed_ = true;
    return false;
  }
  pos_ = 0;
  len_ = n;
  return true;
}

int SessionFrontEnd::read_key() {
  for (;;) {
    // Bytes already waiting are taken first, so a pasted run of keys does not send a screen for
    // each one.
    if (!fill(false) && con_ != nullptr) send_if_changed(*con_, false);
    if (!fill(true)) throw console::UserQuit{};
    // A byte may complete no key, as the first of a two-byte UTF-8 character; the loop then reads
    // on.
    const int key = typed_.feed(buf_[pos_++]);
    if (key != console::kNoKey) return key;
  }
}

bool SessionFrontEnd::key_waiting() { return fill(false); }

void SessionFrontEnd::notify(console::Event event, const console::Console& con) {
  waiting_ = event == console::Event::kInput   ? Waiting::kInput
             : event == console::Event::kPause ? Waiting::kPause
                                      : Waiting::kNothing;
  // Every pause and the end are sent even when the screen has not changed,
  // so the screens at the pauses are those of a scripted run.
  if (event != console::Event::kInput) send_if_changed(con, true);
}

void SessionFrontEnd::module_started(std::string_view title) {
  if (const shell::Module* m = shell::module_titled(title)) module_ = m->number;
  attention_.module_started();
}

void SessionFrontEnd::verification(const console::Console&, const console::Verification& check) {
  attention_.add(check);
}

void SessionFrontEnd::answer_read(const console::Console&, const console::Reading& reading) {
  warning_ = reading.warning;
}

void SessionFrontEnd::send_if_changed(const console::Console& con, bool always) {
  // Warning and checks go ahead of the screen they belong to, and only when changed, even if
  // `always` is set.
  if (warning_ != warning_sent_) {
    warning_sent_ = warning_;
    send(warning_frame(warning_));
  }
  if (attention_.version() != attention_sent_) {
    attention_sent_ = attention_.version();
    send(checks_frame(attention_.rows()));
  }
  std::vector<std::uint8_t> frame = screen_frame(con, waiting_, module_);
  if (frame == last_ && !always) return;
  last_ = std::move(frame);
  send(last_);
}

void SessionFrontEnd::send(const std::vector<std::uint8_t>& f) {
  std::vector<std::uint8_t> out;
  out.reserve(f.size() + 4);
  const auto n = static_cast<std::uint32_t>(f.size());
  // A frame of 2008 bytes (0x07D8) starts D8 07 00 00.
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(n >> (8 * k)));
  out.insert(out.end(), f.begin(), f.end());
  // The server has gone: nobody sees the screen any more, so the run ends.
  if (!platform::write_all(screen_stream_, out.data(), out.size())) throw console::UserQuit{};
}

}  // namespace frontends::web
