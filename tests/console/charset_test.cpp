// The character set: code page 437 to Unicode and back, UTF-8 both ways with
// the replacement rule for malformed bytes, and the keys of key files and of
// typed text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/charset.h"

namespace console {
namespace {

// Drives the character conversions and the key readers with tables of literal cases, where a trace
// around each row's checks makes a failure name the row. Conversions are tried in both directions,
// because neither is a full inverse of the other. Decoder and readers take one byte at a time and
// remember what came before, so every row starts with a fresh one. The readers answer kNoKey for a
// byte that completes no key, and the loops collect the rest.
std::string hex(std::string_view bytes) {
  std::string out;
  // Exactly two hex digits, a blank and the terminator. The loop variable must stay unsigned, or a
  // byte such as C3 could be extended to FFFFFFC3 and be cut off.
  char buf[4];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  return out;
}

TEST(Cp437, ScreenCharactersAndBack) {
  struct Case {
    unsigned char byte;
    char32_t shown;
    // An int, because -1 stands for no byte. It differs from the byte where several codes share
    // one picture: 0, 27 and 31 are shown as a blank, which comes back as 32.
    int back;  // cp437_from_unicode(shown)
  };
  const Case cases[] = {
      {0, U' ', 32},    {27, U' ', 32},   {31, U' ', 32},        {32, U' ', 32},
      {'A', U'A', 'A'}, {'~', U'~', '~'}, {127, U'⌂', -1},       {128, U'Ç', 128},
      {130, U'é', 130}, {160, U'á', 160}, {179, U'│', 179},      {205, U'═', 205},
      {224, U'α', 224}, {237, U'φ', 237}, {248, U'°', 248},      {249, U'∙', 249},
      {250, U'·', 250}, {254, U'■', 254}, {255, U'\u00A0', 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(cp437_to_unicode(c.byte), c.shown);
    EXPECT_EQ(cp437_from_unicode(c.shown), c.back);
  }
}

TEST(Cp437, EveryPrintableByteComesBackFromItsCharacterAndItsUtf8) {
  for (int c = 32; c < 256; ++c) {
    if (c == 127) continue;  // the house sign is shown, never typed: 127 is Backspace
    SCOPED_TRACE(c);
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_EQ(cp437_from_unicode(cp437_to_unicode(byte)), c);
    EXPECT_EQ(decode_utf8(cp437_to_utf8(byte)), std::u32string(1, cp437_to_unicode(byte)));
  }
}

TEST(Cp437, CharactersItDoesNotHave) {
  // The house sign is refused although byte 127 shows it, and so is the replacement character, so
  // that malformed input cannot turn into a key.
  for (char32_t u : {U'\0', U'\t', U'\n', char32_t{127}, char32_t{0x85}, U'ã', U'€', U'⌂',
                     kReplacementChar, char32_t{0x1F600}})
    EXPECT_EQ(cp437_from_unicode(u), -1) << static_cast<unsigned>(u);
}

TEST(Utf8, EncodesEveryLengthAndReplacesWhatIsNoScalarValue) {
  struct Case {
    char32_t u;
    // A std::string rather than a literal pointer, so that the zero character counts as one byte
    // instead of an empty text.
    std::string bytes;
  };
  // The values sit on both sides of each change of length. For example 0x7FF is eleven one bits,
  // split five and six into DF BF, the last two-byte form, and 0x800 needs three.
  const Case cases[] = {
      {0, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xD800, "\xEF\xBF\xBD"},  // a surrogate
      {0xDFFF, "\xEF\xBF\xBD"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x110000, "\xEF\xBF\xBD"},  // beyond Unicode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.u));
    std::string out;
    append_utf8(out, c.u);
    EXPECT_EQ(hex(out), hex(c.bytes));
    // Rows that expect the replacement bytes are left out here, since they decode to U+FFFD and
    // not to the value that went in.
    if (c.bytes != "\xEF\xBF\xBD") {
      EXPECT_EQ(decode_utf8(out), std::u32string(1, c.u));
    }
  }
}

TEST(Utf8, MalformedBytesEachMaximalBadPartOneReplacement) {
  constexpr char32_t R = kReplacementChar;
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string chars;
  };
  // A bad part ends before the first byte that cannot continue it, and that byte is then read
  // afresh. E2 82 is a good beginning, so it gives one replacement and the letter survives; 80 may
  // not follow E0, so E0 80 80 gives three.
  const Case cases[] = {
      {"well formed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"aé€\U0001F600"},
      {"a continuation byte alone", "\x80", {R}},
      {"continuation bytes alone, one each", "\x80\xBF\xBF", {R, R, R}},
      {"a lead byte cut short by a letter, which is kept", "\xC3(", {R, U'('}},
      {"two bytes of three, then a letter", "\xE2\x82(", {R, U'('}},
      {"a lead byte cut short by another character", "\xE2\xC3\xA9", {R, U'é'}},
      {"cut short by the end", "\xF0\x9F\x98", {R}},
      {"C0 and C1 start nothing (overlong)", "\xC0\x80\xC1\xBF", {R, R, R, R}},
      {"overlong three bytes", "\xE0\x80\x80", {R, R, R}},
      {"overlong four bytes", "\xF0\x80\x80\x80", {R, R, R, R}},
      {"a surrogate", "\xED\xA0\x80", {R, R, R}},
      {"the last before the surrogates", "\xED\x9F\xBF", {U'\uD7FF'}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"F5 to FF start nothing", "\xF5\x80\xFF\xFE", {R, R, R, R}},
      {"the hostile key file's menu answer", "\xC3\x28\xFF\xFE\x80\xE9", {R, U'(', R, R, R, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_utf8(c.bytes), c.chars);
  }
}

TEST(Utf8, ACharacterMayArriveInPieces) {
  Utf8Decoder d;
  std::u32string got;
  const auto put = [&](char32_t c) { got += c; };
  d.feed(0xCF, put);
  // 0xCF only announces a two-byte character, so nothing may be delivered until 0x86 completes it.
  EXPECT_EQ(got, U"");
  d.feed(0x86, put);
  EXPECT_EQ(got, U"φ");
  d.feed(0xE2, put);
  // 0xE2 still waits for two more bytes. Only finish can tell that none will come, and without it
  // the cut character would vanish unnoticed.
  d.finish(put);
  EXPECT_EQ(got, U"φ\uFFFD");
}

TEST(Keys, KeyFileBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
  };
  // In the third row the second return swallows the line feed right after it, but the next line
  // feed counts: five bytes, four Enters. The last row gives its length, as its zero byte would
  // otherwise end the text.
  const Case cases[] = {
      {"line feed and carriage return", "a\nb\rc", {'a', kKeyEnter, 'b', kKeyEnter, 'c'}},
      {"a carriage return and line feed are one Enter", "a\r\nb", {'a', kKeyEnter, 'b'}},
      {"only the line feed right after the return goes", "\r\r\n\n\r",
       {kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter}},
      {"editing bytes", "\x08\x7f\x1b ", {kKeyBackspace, kKeyBackspace, kKeyEsc, kKeySpace}},
      {"code page 437 and control bytes are their keys", std::string("\xED\xFF\x80\0\t", 5),
       {237, 255, 128, 0, '\t'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyFileReader r;
    std::vector<int> keys;
    // Compared with kNoKey and not with zero, because byte 0 is a key of its own. The unsigned
    // loop variable keeps 0xED at 237.
    for (unsigned char b : c.bytes)
      if (const int k = r.feed(b); k != kNoKey) keys.push_back(k);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(Keys, EveryKeyReadsBackFromItsKeyFileByte) {
  struct Case {
    // The way back is kept apart because the byte form loses a distinction: Left is written as 8,
    // the same byte as Backspace, and reads back as Backspace.
    int key, byte, back;
  };
  const Case cases[] = {
      {kKeyEnter, '\n', kKeyEnter},     {kKeyBackspace, 8, kKeyBackspace},
      {kKeyLeft, 8, kKeyBackspace},     {kKeyEsc, 27, kKeyEsc},
      {kKeySpace, ' ', kKeySpace},      {'7', '7', '7'},
      {kDiameterSign, 237, kDiameterSign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const char b = key_file_byte(c.key);
    // Where char is signed, 237 would compare as -19 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(b), c.byte);
    EXPECT_EQ(KeyFileReader().feed(static_cast<unsigned char>(b)), c.back);
  }
}

TEST(Keys, TypedText) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<int> keys;
  };
  // Unlike in a key file, zero and tab give no key here. The last text is split into several
  // literals because a letter a or b right after a hex escape would be taken as another of its
  // digits.
  const Case cases[] = {
      {"letters, digits and code page 437 characters", "a7 \xCF\x86\xC3\xA7\xC2\xB0",
       {'a', '7', kKeySpace, 237, 135, 248}},
      {"line ends as in a key file", "a\r\nb\rc\n",
       {'a', kKeyEnter, 'b', kKeyEnter, 'c', kKeyEnter}},
      {"editing characters", "\x08\x7f\x1b", {kKeyBackspace, kKeyBackspace, kKeyEsc}},
      {"other control characters are no key", std::string("\0\t\x01\xC2\x85", 5), {}},
      {"characters code page 437 has not", "\xC3\xA3\xE2\x82\xAC\xE2\x8C\x82", {}},
      {"malformed UTF-8 is no key, the characters around it are",
       "\xC3(\xFF" "a\xE2\x82" "b", {'(', 'a', 'b'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TypedTextReader r;
    std::vector<int> keys;
    // One key per byte is enough even when a byte ends a bad sequence and is a character itself:
    // C3 followed by ( gives a replacement, which is no key, and then the bracket.
    for (unsigned char b : c.text)
      if (const int k = r.feed(b); k != kNoKey) keys.push_back(k);
    EXPECT_EQ(keys, c.keys);
  }
}

}  // namespace
}  // namespace console
