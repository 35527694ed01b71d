// The character set: code page 437, UTF-8 and the keys.
#include "console/charset.h"

#include <algorithm>
#include <iterator>

namespace console {

// --- code page 437 ---

namespace {

// Bytes 128 to 255 as the screen shows them.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

}  // namespace

// Not reversible below 32: each control byte becomes a space, so byte 7 comes back from
// cp437_from_unicode as 32.
char32_t cp437_to_unicode(unsigned char c) {
  if (c >= 128) return kHigh[c - 128];
  if (c < 32) return U' ';
  if (c == 127) return U'⌂';
  return c;
}

// Gives the byte from 32 to 126 or from 128 up, or -1 when there is none. The table is searched
// from its start: U'é' stands at index 2, so it gives 130.
int cp437_from_unicode(char32_t u) {
  if (u >= 32 && u < 127) return static_cast<int>(u);
  if (u < 128) return -1;
  const auto* at = std::find(std::begin(kHigh), std::end(kHigh), u);
  return at == std::end(kHigh) ? -1 : 128 + static_cast<int>(at - std::begin(kHigh));
}

std::string cp437_to_utf8(unsigned char c) {
  std::string s;
  append_utf8(s, cp437_to_unicode(c));
  return s;
}

// --- UTF-8 ---

void append_utf8(std::string& out, char32_t u) {
  // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them first keeps the output
  // well formed.
  if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) u = kReplacementChar;
  const auto put = [&](char32_t b) { out += static_cast<char>(b); };
  if (u < 0x80) {
    put(u);
  } else if (u < 0x800) {
    put(0xC0 | (u >> 6));
    put(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    // U'█' is U+2588: 2 goes into the first byte, 0x16 into the second and 8 into the third,
    // giving E2 96 88.
    put(0xE0 | (u >> 12));
    put(0x80 | ((u >> 6) & 0x3F));
    put(0x80 | (u & 0x3F));
  } else {
    put(0xF0 | (u >> 18));
    put(0x80 | ((u >> 12) & 0x3F));
    put(0x80 | ((u >> 6) & 0x3F));
    put(0x80 | (u & 0x3F));
  }
}

// Takes one byte of a sequence that may span several calls: needed_ counts the continuation bytes
// still due, code_ gathers their bits, and lower_ and upper_ bound the next one. c is set except
// on kMore.
Utf8Decoder::Step Utf8Decoder::read(unsigned char byte, char32_t& c) {
  if (needed_ == 0) {
    if (byte < 0x80) {
      c = byte;
      return Step::kChar;
    }
    // The first continuation byte's range rules out the overlong forms
    // (E0, F0), the surrogates (ED) and what lies beyond U+10FFFF (F4).
    if (byte >= 0xC2 && byte <= 0xDF) {
      needed_ = 1;
      code_ = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      needed_ = 2;
      code_ = byte & 0x0F;
      if (byte == 0xE0) lower_ = 0xA0;
      if (byte == 0xED) upper_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      needed_ = 3;
      code_ = byte & 0x07;
      if (byte == 0xF0) lower_ = 0x90;
      if (byte == 0xF4) upper_ = 0x8F;
    } else {
      // 80 to BF only continue a character, C0 and C1 could only begin overlong forms, and F5 to
      // FF lie beyond the range.
      c = kReplacementChar;
      return Step::kChar;
    }
    return Step::kMore;
  }
  // The byte that breaks a sequence is not decoded here, as it may begin a character itself: after
  // E2, a 41 yields the replacement and the "A" is still to be read.
  if (byte < lower_ || byte > upper_) {
    reset();
    c = kReplacementChar;
    return Step::kCutShort;
  }
  // The narrowed range holds for the first continuation byte alone: after E0 comes A0 to BF, then
  // 80 to BF.
  lower_ = 0x80;
  upper_ = 0xBF;
  code_ = (code_ << 6) | (byte & 0x3F);
  if (--needed_ > 0) return Step::kMore;
  c = code_;
  code_ = 0;
  return Step::kChar;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  Utf8Decoder d;
  const auto put = [&](char32_t c) { out += c; };
  for (char b : text) d.feed(static_cast<unsigned char>(b), put);
  // The text may end inside a character, when read has returned only kMore for its bytes.
  d.finish(put);
  return out;
}

// --- keys ---

char key_file_byte(int key) {
  // Left and Backspace share byte 8, which key_of_file_byte reads back as Backspace.
  switch (key) {
    case kKeyEnter: return '\n';
    case kKeyBackspace:
    case kKeyLeft: return 8;
    default: return static_cast<char>(key & 0xFF);
  }
}

namespace {

// The key of one key-file byte, the line ends aside.
int key_of_file_byte(unsigned char byte) {
  switch (byte) {
    case '\n': return kKeyEnter;
    case 8:
    case 127: return kKeyBackspace;
    case 27: return kKeyEsc;
    default: return byte;  // a carriage return alone is 13, Enter
  }
}

}  // namespace

int KeyFileReader::feed(unsigned char byte) {
  if (line_end_.drops(byte)) return kNoKey;
  return key_of_file_byte(byte);
}

// The cast loses nothing, since these cases are all below 128.
int key_from_typed_character(char32_t u) {
  switch (u) {
    case U'\n':
    case U'\r':
    case 8:
    case 127:
    case 27: return key_of_file_byte(static_cast<unsigned char>(u));
    default: return cp437_from_unicode(u);
  }
}

int TypedTextReader::feed(unsigned char byte) {
  int key = kNoKey;
  // The line-end test sees whole characters, not bytes. For "é", C3 returns kNoKey and A9 then
  // returns 130.
  utf8_.feed(byte, [&](char32_t c) {
    if (line_end_.drops(c)) return;
    const int k = key_from_typed_character(c);
    if (k != kNoKey) key = k;
  });
  return key;
}

}  // namespace console
