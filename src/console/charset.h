// The machine's character set and its keys: the code-page-437 byte of every
// screen cell as a Unicode character and back, UTF-8 both ways, and the keys
// as the keyboard delivers them with their bytes in a key file.
//
// Every conversion between the program's bytes and the text of the world
// outside (screen dumps, the terminal, the window, the web page, the
// memorial) goes through here, so that each character has one meaning.
#pragma once

#include <string>
#include <string_view>

namespace console {

// ---------------------------------------------------------------------------
// Code page 437
// ---------------------------------------------------------------------------

constexpr unsigned char kDiameterSign = 237;  // code page 437 small phi

// The Unicode character the screen shows for a code-page-437 byte. The
// control bytes 0 to 31 show as a blank (the program writes none of them on
// the screen), 127 as the house sign and 255 as a no-break space.
char32_t cp437_to_unicode(unsigned char c);

// The code-page-437 byte shown as `u`; -1 when code page 437 has no such
// character and for the control characters (below 32 and 127), which no
// screen cell shows. A blank is 32, never one of the control bytes.
int cp437_from_unicode(char32_t u);

// cp437_to_unicode as UTF-8.
std::string cp437_to_utf8(unsigned char c);

// ---------------------------------------------------------------------------
// UTF-8
// ---------------------------------------------------------------------------

constexpr char32_t kReplacementChar = 0xFFFD;

// Appends the UTF-8 form of `u`. A value that is no Unicode scalar value (a
// surrogate, or beyond U+10FFFF) is written as U+FFFD.
void append_utf8(std::string& out, char32_t u);

// Reads UTF-8 a byte at a time, so that a character may arrive in pieces.
//
// Malformed input: every byte that cannot start a character (a continuation
// byte out of place, C0, C1, F5 to FF), and every start of a character that
// is cut short (by a byte that cannot continue it, or by the end of the
// input), reads as one U+FFFD; a byte that cuts a character short is then
// read afresh. Overlong forms, surrogates and values beyond U+10FFFF are cut
// short at the first byte that shows them to be such (E0 80, ED A0, F0 80,
// F4 90). This is the usual replacement of maximal ill-formed subparts: well
// formed characters around a fault are never lost, and a run of faults
// never gives more replacements than it has bytes.
class Utf8Decoder {
 public:
  // Reads one byte and calls out(char32_t) for each character it ends:
  // none while a character goes on, else the character or U+FFFD; when the
  // byte cuts a character short, U+FFFD for that one comes first.
  template <class Out>
  void feed(unsigned char byte, Out&& out) {
    char32_t c = 0;
    const Step step = read(byte, c);
    if (step == Step::kMore) return;
    out(c);
    if (step == Step::kCutShort && read(byte, c) == Step::kChar) out(c);
  }
  // The end of the input: U+FFFD when a character was left unfinished.
  template <class Out>
  void finish(Out&& out) {
    if (needed_ == 0) return;
    reset();
    out(kReplacementChar);
  }

 private:
  enum class Step { kMore, kChar, kCutShort };
  Step read(unsigned char byte, char32_t& c);
  void reset() {
    needed_ = 0;
    code_ = 0;
    lower_ = 0x80;
    upper_ = 0xBF;
  }
  char32_t code_ = 0;
  int needed_ = 0;  // continuation bytes still to come
  unsigned char lower_ = 0x80, upper_ = 0xBF;  // the range of the next one
};

// A whole UTF-8 text decoded by Utf8Decoder's rule.
std::u32string decode_utf8(std::string_view text);

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

// Keys as the keyboard delivers them: a printable character is its
// code-page-437 byte; the editing keys have the codes below.
enum Key : int {
  kKeyBackspace = 8,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeySpace = 32,
  kKeyLeft = 0x14B,  // a special key: character 0 followed by scan code 75
};
// No key: a byte or a character that stands for none.
constexpr int kNoKey = -1;

// A key file is a byte stream, one key a byte: a line feed is Enter (a
// carriage return right before it makes one Enter with it; alone, a carriage
// return is Enter too), a blank the space bar, 8 or 127 Backspace, 27 Esc,
// and every other byte that key: a character as its code-page-437 byte, a
// control byte a key that the input line ignores.

// The key-file byte of a console key: Enter a line feed, Backspace and the
// Left arrow (which edits the same way) 8, every other key its byte.
char key_file_byte(int key);

// Where a carriage return and the line feed right after it make one Enter:
// the return gives the Enter at once (nothing waits for the next byte) and
// the line feed is dropped.
class LineEnd {
 public:
  // True when `c` is the line feed right after a carriage return.
  bool drops(char32_t c) {
    const bool drop = c == U'\n' && after_return_;
    after_return_ = c == U'\r';
    return drop;
  }

 private:
  bool after_return_ = false;
};

// The keys of a key file, read a byte at a time.
class KeyFileReader {
 public:
  // The key of the next byte; kNoKey for a dropped line feed.
  int feed(unsigned char byte);

 private:
  LineEnd line_end_;
};

// The key of a character typed as text (a terminal's keys): the editing
// characters as in a key file (line feed and carriage return Enter, 8 and
// 127 Backspace, 27 Esc), a printable character as its code-page-437 byte;
// kNoKey for every other control character and for the characters that
// code page 437 does not have.
int key_from_typed_character(char32_t u);

// The keys of a text typed or pasted as UTF-8 (the web page's keys), read a
// byte at a time: each character as key_from_typed_character gives it, with
// the line ends of a key file; malformed UTF-8 (U+FFFD) is no key.
class TypedTextReader {
 public:
  // The key that the byte completes, or kNoKey. (A byte that cuts a
  // character short completes at most one key: the U+FFFD before it is none.)
  int feed(unsigned char byte);

 private:
  Utf8Decoder utf8_;
  LineEnd line_end_;
};

}  // namespace console
