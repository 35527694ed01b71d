// What the web server serves for a request target, and the frames and keys
// of a session, without sockets.
#include <gtest/gtest.h>

#include <string>

#include "frontends/web/web_server.h"
#include "frontends/web/web_session.h"
#include "frontends/scripted/scripted.h"

namespace {

TEST(WebRoute, ServesOnlyItsOwnNamesAndTheSessionsDownloads) {
  // A session id is 32 characters long here; the cases below show that 31 characters, or capital
  // letters, are not taken as one.
  const std::string id(32, 'a');
  struct Case {
    std::string target;
    web::Asset asset;
  } cases[] = {
      {"/", web::Asset::kPage},
      {"/?t=abc", web::Asset::kPage},
      {"/prumo.js", web::Asset::kScript},
      {"/prumo.css?t=x", web::Asset::kStyle},
      {"/fonte.js", web::Asset::kFont},
      {"/icone", web::Asset::kIcon},
      {"/sessao", web::Asset::kSocket},
      {"/sessao/" + id + "/prumo-impressao.txt", web::Asset::kDownload},
      {"/sessao/" + id + "/prumo-desenho.png?t=x", web::Asset::kDownload},
      // Everything else, however it climbs or encodes.
      {"", web::Asset::kNotFound},
      {"/index.html", web::Asset::kNotFound},
      {"/../etc/passwd", web::Asset::kNotFound},
      {"/prumo.js/../../etc/passwd", web::Asset::kNotFound},
      {"/%2e%2e/etc/passwd", web::Asset::kNotFound},
      {"/sessao/", web::Asset::kNotFound},
      {"/sessao/" + id, web::Asset::kNotFound},
      {"/sessao/" + id + "/", web::Asset::kNotFound},
      {"/sessao/" + id + "/../../etc/passwd", web::Asset::kNotFound},
      {"/sessao/" + id + "/impressao.txt", web::Asset::kNotFound},  // the file's own name
      {"/sessao/" + id + "/mensagens.txt", web::Asset::kNotFound},
      {"/sessao/" + std::string(32, 'A') + "/prumo-impressao.txt", web::Asset::kNotFound},
      {"/sessao/" + std::string(31, 'a') + "/prumo-impressao.txt", web::Asset::kNotFound},
      {"/sessao/../" + id + "/prumo-impressao.txt", web::Asset::kNotFound},
  };
  // The target is printed on a failure, since the loop gives every case the same source line.
  for (const Case& c : cases) EXPECT_EQ(web::route(c.target).asset, c.asset) << c.target;
}

// The parameter's name has to match whole, wherever it stands in the query: "tt" does not count as
// "t", and a target without it gives an empty token.
TEST(WebRoute, TheTokenIsTheValueOfT) {
  EXPECT_EQ(web::route("/?t=abc").token, "abc");
  EXPECT_EQ(web::route("/sessao?x=1&t=abc&y=2").token, "abc");
  EXPECT_EQ(web::route("/?tt=abc").token, "");
  EXPECT_EQ(web::route("/").token, "");
  // The name in the address differs from the file's own: r.output is an index into
  // kSessionOutputs, whose path is the name without "prumo-".
  const web::Route r = web::route("/sessao/" + std::string(32, '0') + "/prumo-transcricao.txt");
  EXPECT_EQ(r.session, std::string(32, '0'));
  EXPECT_STREQ(web::kSessionOutputs[r.output].path, "transcricao.txt");
}

// The decoder keeps state between bytes, so the order of these calls matters. A 0 gives -1,
// meaning no key yet, and the byte after it is taken as a scan code: 0 then 75 is the left arrow,
// and the second 0 of a pair completes a key instead of starting another.
TEST(WebKeys, SpecialKeysAndLineEnds) {
  console::KeyDecoder d;
  EXPECT_EQ(d.feed('a'), 'a');
  EXPECT_EQ(d.feed('\n'), console::kKeyEnter);
  EXPECT_EQ(d.feed('\r'), console::kKeyEnter);
  EXPECT_EQ(d.feed(127), console::kKeyBackspace);
  EXPECT_EQ(d.feed(0), -1);
  EXPECT_EQ(d.feed(75), console::kKeyLeft);
  EXPECT_EQ(d.feed(0), -1);
  EXPECT_EQ(d.feed(0), 0x100);  // a special key with scan code 0, ignored by the console
  EXPECT_EQ(d.feed(237), 237);  // code page 437 phi
}

TEST(WebFrame, CellsTextCursorAndPixels) {
  console::ScriptKeys keys("");
  console::Console con(keys);
  con.set_cursor(2, 3);
  con.write_text("AB");
  auto f = console::screen_frame(con, console::Waiting::kPause);
  // The size is asserted first because the checks below index fixed offsets: 6 header bytes, 80 x
  // 25 = 2000 cell bytes, the text's length in two bytes at 2006, then the text from 2008.
  ASSERT_EQ(f.size(), console::kScreenHeader + console::kCellBytes + 2 + console::screen_text(con).size());
  EXPECT_EQ(f[0], 'T');
  EXPECT_EQ(f[1], 0);  // text screen
  EXPECT_EQ(f[2], 1);  // at a pause
  // The cursor's row, then its column: two characters written from column 3 leave it at column 5.
  EXPECT_EQ(f[3], 2);
  EXPECT_EQ(f[4], 5);
  // Cells go row by row, and rows and columns count from 1, so row 2, column 3 is 80 + 2 bytes
  // past the header.
  EXPECT_EQ(f[6 + 80 + 2], 'A');
  EXPECT_EQ(f[6 + 80 + 3], 'B');
  // The length has its low byte first.
  const std::size_t length = f[2006] | f[2007] << 8;
  EXPECT_EQ(std::string(f.begin() + 2008, f.begin() + 2008 + length), console::screen_text(con));

  // On the graphics screen the pixels follow, 8 to a byte, bit 7 leftmost.
  con.select_graphics_screen();
  // Pixels count from 0. Point (9, 1) falls in byte 1 * 80 + 9 / 8 = 81, at bit 7 - 9 % 8 = 6,
  // hence 0x40; (639, 199) is the last bit of the last byte, hence 0x01.
  con.draw_point(9, 1);
  con.draw_point(639, 199);
  f = console::screen_frame(con, console::Waiting::kInput);
  const std::size_t text = 2008 + (f[2006] | f[2007] << 8);
  ASSERT_EQ(f.size(), text + console::kPixelBytes);
  EXPECT_EQ(f[1], 1);
  EXPECT_EQ(f[text + 80 + 1], 0x40);
  EXPECT_EQ(f[text + 199 * 80 + 79], 0x01);
  // Counting the set bits of the whole pixel block shows that nothing but the two points is lit,
  // not even the "AB" written earlier on the text screen.
  int lit = 0;
  for (std::size_t i = text; i < f.size(); ++i) lit += __builtin_popcount(f[i]);
  EXPECT_EQ(lit, 2);
}

TEST(WebFrame, TheModuleFromItsTitle) {
  console::ScriptKeys keys("");
  console::Console con(keys);
  // With no title on the screen the index is 0; once the title line is written, the index picks
  // that module's name from kModuleNames.
  EXPECT_EQ(console::module_shown(con), 0);
  con.line("..........Sapata corrida sob Pilares.............(sapil)");
  EXPECT_STREQ(console::kModuleNames[console::module_shown(con)], "sapil");
}

}  // namespace
