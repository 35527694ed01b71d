// The 8x8 character set of the graphics screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/framebuffer.h"

namespace console {
namespace {

bool dark(const std::array<std::uint8_t, 8>& g) {
  for (auto row : g)
    if (row != 0) return false;
  return true;
}

// Every character the program writes: printable ASCII and the Greek letters
// of the retaining-wall screen (small sigma, small tau, small phi, which is
// also the diameter sign), with the degree sign.
std::string written_chars() {
  std::string s;
  for (int c = 33; c <= 126; ++c) s += static_cast<char>(c);
  s += "\xE5\xE7\xED\xF8";
  return s;
}

TEST(Font, EveryWrittenCharacterHasItsOwnGlyph) {
  std::map<std::array<std::uint8_t, 8>, unsigned char> seen;
  for (char ch : written_chars()) {
    const auto c = static_cast<unsigned char>(ch);
    SCOPED_TRACE(c);
    ASSERT_FALSE(dark(glyph(c)));
    // Two characters with one bitmap would be misread on the screen (0 and O,
    // 1 and l are the usual suspects).
    const auto [it, fresh] = seen.emplace(glyph(c), c);
    EXPECT_TRUE(fresh) << "same glyph as " << static_cast<int>(it->second);
  }
}

TEST(Font, BlankAndUndrawnCodesAreDarkCells) {
  for (int c : {0, 1, 31, 32, 200, 255}) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(dark(glyph(static_cast<unsigned char>(c))));
  }
}

TEST(Font, CharactersLeaveRoomForTheirNeighbours) {
  // The rightmost column stays dark so that a word does not run together,
  // and the bottom row too except for descenders, so that rows of text stay
  // apart; the underscore is meant to join its neighbours.
  const std::string descenders = "gjpqy,;_\xE6\xE1\xED";
  for (char ch : written_chars()) {
    const auto c = static_cast<unsigned char>(ch);
    SCOPED_TRACE(c);
    const auto& g = glyph(c);
    if (c != '_') {
      for (int r = 0; r < 8; ++r) EXPECT_EQ(g[r] & 1, 0) << "row " << r;
    }
    if (descenders.find(ch) == std::string::npos) {
      EXPECT_EQ(g[7], 0);
    }
  }
}

TEST(Font, LineCharactersJoinTheirNeighbours) {
  // Horizontal line: both edge columns lit on the same row; vertical line:
  // top and bottom rows lit in the same columns.
  const auto& h = glyph(196);
  const auto& v = glyph(179);
  int joined_row = -1;
  for (int r = 0; r < 8; ++r)
    if (h[r] == 0xFF) joined_row = r;
  EXPECT_GE(joined_row, 0);
  EXPECT_NE(v[0], 0);
  EXPECT_EQ(v[0], v[7]);
}

}  // namespace
}  // namespace console
