// The balcony beam module through the menu: the dialogue with its refusals,
// the tables on the screen and on the printer, and the plan sketch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/screen_dump.h"
#include "shell/menu.h"
#include "support/at_pause.h"
#include "support/run_keys.h"

namespace {

bool has(const std::string& out, const std::string& block) {
  return out.find(block) != std::string::npos;
}

// From the menu through the three pauses and back to the menu's end.
std::string run_of(const std::string& printer, const std::string& nodes, const std::string& rest) {
  return "2\n" + printer + "\nVB1\n" + nodes + rest + "   7\n";
}
const std::string kLBeam = "3\n0,0\n3,0\n3,3\n";
const std::string kSectionAndLoad = "20,40\n2\n";

std::vector<std::string> lines_of(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t e; (e = text.find(end, at)) != std::string::npos; at = e + end.size())
    lines.push_back(text.substr(at, e - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

TEST(VibalDialogue, OpeningLinesAndQuestionsOfTheLBeam) {
  const auto r = support::run_keys(run_of("N", kLBeam, kSectionAndLoad), true);
  ASSERT_EQ(r.status, 0);
  // Dump 1 is the menu; the first VIBAL dump waits for the printer answer.
  const char* first[] = {
      ".........V I G A   B A L C A O ...............",
      "",
      "www.prumo.example.org",
      "",
      "contato@prumo.example.org",
      "",
      "",
      "..............................................",
      "..(unidades indicadas)..[espaco p/continuar]..",
      "",
      "deseja resultado impresso (S/N)?",
  };
  for (int row = 1; row <= 11; ++row)
    EXPECT_EQ(support::dump_row(r.out, 2, row), first[row - 1]) << "row " << row;
  EXPECT_TRUE(has(r.out,
                  "deseja resultado impresso (S/N)? N\n"
                  "\n"
                  "nome da viga balcao? VB1\n"
                  "\n"
                  ".............................................\n"
                  "\n"
                  "calculo estatico da viga balcao em concreto armado\n"
                  "\n"
                  "informe o numero de nos (posicao das cargas verticais) impostos na viga? 3\n"
                  "\n"
                  "o sistema de coordenadas dos  'nos ' devera ser em metros\n"
                  "\n"
                  "no( 1 )       fornecer  x , y  em (m)? 0,0\n"
                  "no( 2 )       fornecer  x , y  em (m)? 3,0\n"
                  "no( 3 )       fornecer  x , y  em (m)? 3,3\n"
                  "forneca as dimensoes da viga  base B(cm) , altura H(cm)\n"
                  "forneca na forma (B , H) em cm? 20,40\n"
                  "carga (em toneladas) no no' 2 ?\n"));
  EXPECT_TRUE(has(r.out,
                  "=== screen 10 text\n"
                  "...........................................\n"
                  "dados completos: calma,estou pensando\n"
                  "...........................................\n"
                  "\n"
                  "viga balcao.....VB1\n"));
}

TEST(VibalDialogue, RefusedAnswersAreAskedAgainKeepingTheEarlierOnes) {
  const auto r = support::run_keys(
      run_of("N", "2\n2.5\nabc\n-5\n16777216\n3\n0,0\n0,0\n3,0\n3,0\n810,0\n3,-1457\n3,3\n", "0,40\n20,-1\n20,40\n2\n"),
      true);
  ASSERT_EQ(r.status, 0);
  const std::string q = "informe o numero de nos (posicao das cargas verticais) impostos na viga? ";
  const std::string rule = " nao aceito: deve ser inteiro de 3 a 16777215\n";
  EXPECT_TRUE(has(r.out, q + "2\nnumero de nos = 2" + rule + q + "2.5\nnumero de nos = 2.5" + rule +
                             q + "abc\nnumero de nos = 0" + rule + q +
                             "-5\nnumero de nos = -5" + rule));
  // The largest count whose every smaller whole number a single holds exactly.
  EXPECT_TRUE(has(r.out, "\nnumero de nos = 16777216" + rule + q + "3\n"));
  EXPECT_TRUE(has(r.out,
                  "no( 1 )       fornecer  x , y  em (m)? 0,0\n"
                  "no( 2 )       fornecer  x , y  em (m)? 0,0\n"
                  "no 2 (0 , 0) nao aceito: igual ao no 1\n"
                  "no( 2 )       fornecer  x , y  em (m)? 3,0\n"
                  "no( 3 )       fornecer  x , y  em (m)? 3,0\n"
                  "no 3 (3 , 0) nao aceito: igual ao no 2\n"
                  "no( 3 )       fornecer  x , y  em (m)? 810,0\n"));
  // A node the plan sketch could not place is refused before it stops the run.
  const std::string far = " nao aceito: fora do desenho\n";
  EXPECT_TRUE(has(r.out, "no 3 (810 , 0)" + far + "no( 3 )       fornecer  x , y  em (m)? 3,-1457\n" +
                             "no 3 (3 , -1457)" + far + "no( 3 )       fornecer  x , y  em (m)? 3,3\n"));
  EXPECT_TRUE(has(r.out,
                  "forneca na forma (B , H) em cm? 0,40\n"
                  "base B = 0 nao aceito: deve ser maior que zero\n"
                  "forneca na forma (B , H) em cm? 20,-1\n"
                  "altura H = -1 nao aceito: deve ser maior que zero\n"
                  "forneca na forma (B , H) em cm? 20,40\n"));
  // The accepted answers give the L beam's results.
  EXPECT_TRUE(has(r.out, " 2          -0.17       -0.17        0.35       3           0          2.00\n"));
}

TEST(VibalReport, PrinterGetsTheScreenRowsOnlyWhenAskedFor) {
  const struct {
    const char* answer;
    bool printed;
  } cases[] = {{"s", true}, {"S", true}, {"N", false}, {"n", false}, {"", false}, {"sim", false}};
  for (const auto& c : cases) {
    const auto r = support::run_keys(run_of(c.answer, kLBeam, kSectionAndLoad));
    ASSERT_EQ(r.status, 0) << c.answer;
    if (!c.printed) {
      EXPECT_EQ(r.printed, "") << c.answer;
      continue;
    }
    const std::vector<std::string> want = {
        "viga balcao.....VB1",
        "",
        "deslocamento dos nos em (crad e cm)",
        "",
        "no         rotX(crad)  rotY(crad)  desZ(cm)    corX(m)     corY(m)   carga(t)",
        "",
        " 1           0.00        0.00        0.00       0           0          0.00",
        " 2          -0.17       -0.17        0.35       3           0          2.00",
        " 3           0.00        0.00        0.00       3           3          0.00",
        "",
        "barra      torsor(tm)  fletor(tm)  corte(t)",
        "",
        " 1           0.33        2.67       -1.00",
        " 1          -0.33        0.33        1.00",
        " 2          -0.33       -0.33        1.00",
        " 2           0.33       -2.67       -1.00",
    };
    ASSERT_EQ(r.printed.substr(r.printed.size() - 2), "\r\n") << c.answer;
    EXPECT_EQ(lines_of(r.printed, "\r\n"), want) << c.answer;
    // The same rows, column for column, on the screen.
    EXPECT_EQ(support::dump_row(r.out, 1, 7), want[2]) << c.answer;
    EXPECT_EQ(support::dump_row(r.out, 1, 9), want[4]) << c.answer;
    for (int row = 10; row <= 12; ++row)
      EXPECT_EQ(support::dump_row(r.out, 1, row), want[row - 4]) << c.answer << " row " << row;
  }
}

// A printer that cannot get ready the first `refusals` times it is asked,
// as a spool file in a folder the user makes writable meanwhile.
struct RefusingPrinter : console::PrinterPort {
  static constexpr const char* kRow = "impressao em x.txt nao aceita: sem permissao de escrita";
  int refusals = 0;
  int asked = 0;
  std::string bytes;
  void send(std::string_view b) override { bytes.append(b); }
  std::string prepare() override { return ++asked <= refusals ? kRow : ""; }
};

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(VibalDialogue, PrintingAskedAgainWhileThePrinterCannotPrint) {
  const struct {
    int refusals;
    const char* answers;
    int asked;  // times the printer was made ready
    bool printed;
  } cases[] = {
      {0, "n", 0, false},  // not printing: the printer is left alone
      {0, "s", 1, true},
      {1, "s\nn", 1, false},  // refused, then printing given up
      {1, "S\ns", 2, true},   // refused, the folder mended, asked again
      {3, "s\ns\ns\nN", 3, false},
  };
  for (const auto& c : cases) {
    frontends::ScriptKeys keys(run_of(c.answers, kLBeam, kSectionAndLoad));
    console::Console con(keys);
    std::ostringstream out;
    outputs::ScreenDumper dumper(out, true);
    con.add_observer(&dumper);
    RefusingPrinter port;
    port.refusals = c.refusals;
    con.set_printer_port(&port);
    ASSERT_EQ(shell::run_program(con), 0) << c.answers;
    EXPECT_EQ(port.asked, c.asked) << c.answers;
    if (c.printed)
      EXPECT_EQ(port.bytes.rfind("viga balcao.....VB1\r\n", 0), 0u) << c.answers;
    else
      EXPECT_EQ(port.bytes, "") << c.answers;
    // The screen at the name question: each refusal on its row, after the
    // answer and before the same question; the answers typed are kept.
    const std::string dumps = out.str();
    const auto name = dumps.find("nome da viga balcao?");
    const auto dump = dumps.rfind("=== screen", name);
    const std::string at_name = dumps.substr(dump, name - dump);
    EXPECT_EQ(count_of(at_name, "? s\n" + std::string(RefusingPrinter::kRow) +
                                    "\ndeseja resultado impresso (S/N)?") +
                  count_of(at_name, "? S\n" + std::string(RefusingPrinter::kRow) +
                                        "\ndeseja resultado impresso (S/N)?"),
              c.refusals)
        << c.answers;
    EXPECT_TRUE(has(dumps, "viga balcao.....VB1")) << c.answers;
  }
}

TEST(VibalReport, LongCoordinateTextPushesTheNextColumnToTheFollowingRow) {
  // 1.2 is not exact in single precision: its print form runs past column 60.
  const auto r = support::run_keys(run_of("N", "3\n0,0\n1.2,0\n3,0\n", kSectionAndLoad));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(support::dump_row(r.out, 1, 11),
            " 2           0.00       -0.00        0.01       1.200000047683716");
  EXPECT_EQ(support::dump_row(r.out, 1, 12),
            std::string(60, ' ') + "0          2.00");  // corY from column 60 of the next row
  EXPECT_EQ(support::dump_row(r.out, 1, 13),
            " 3           0.00        0.00        0.00       3           0          0.00");
}

// Keeps the screen as it stands at the K-th space-bar pause.
struct Sketch {
  explicit Sketch(const std::string& keys) : source(keys), con(source), at(3) {
    con.add_observer(&at);
    status = shell::run_program(con);
  }
  std::string row(int r) const {
    std::istringstream in(at.text);
    std::string line;
    for (int k = 1; k <= r && std::getline(in, line); ++k) {
    }
    return line;
  }
  frontends::ScriptKeys source;
  console::Console con;
  support::AtPause at;
  int status = -1;
};

TEST(VibalSketch, LBeamAxisDotsLabelsAndCaption) {
  const Sketch s(run_of("N", kLBeam, kSectionAndLoad));
  ASSERT_EQ(s.status, 0);
  ASSERT_TRUE(s.at.pixels);
  EXPECT_EQ(s.at.mode, console::ScreenMode::kGraphics);
  EXPECT_EQ(s.row(1), " 1             2");
  EXPECT_EQ(s.row(8), "               3");
  EXPECT_EQ(s.row(22), "         secao  20 x  40  cm");
  const console::FrameBuffer& fb = *s.at.pixels;
  // The axis runs down column 122 from row 8's cell to pixel 68; the labels
  // cover the top rows of cells.
  for (int y = 64; y <= 68; ++y) EXPECT_TRUE(fb.at(122, y)) << y;
  EXPECT_FALSE(fb.at(122, 69));
  EXPECT_FALSE(fb.at(123, 68));
}

TEST(VibalSketch, DottedTopLineAndBeamAxisOutsideTheLabels) {
  // Node 1 off the grid to the left: its label is not written, the rest is drawn.
  const Sketch s(run_of("N", "3\n-2,5\n4,5\n10,5\n", kSectionAndLoad));
  ASSERT_EQ(s.status, 0);
  const console::FrameBuffer& fb = *s.at.pixels;
  // top = 40.5 * 10 = 405: dots at 1, 11, ..., 401 on row 1.
  for (int x = 0; x < 420; ++x) EXPECT_EQ(fb.at(x, 1), x % 10 == 1 && x <= 401) << x;
  // The axis at y = 22.5 * 5 = 112.5, pixel 112, from x = 0 (clipped) to 405.
  EXPECT_TRUE(fb.at(0, 112));
  EXPECT_TRUE(fb.at(300, 112));
  EXPECT_TRUE(fb.at(405, 112));
  EXPECT_FALSE(fb.at(406, 112));
  // Labels at columns 20 (4 m) and 51 (10 m), row 14 (5 m); the blank of the
  // sign comes first.
  EXPECT_EQ(s.row(14), std::string(20, ' ') + "2" + std::string(30, ' ') + "3");
  EXPECT_EQ(s.row(22), "         secao  20 x  40  cm");
}

TEST(VibalSketch, LabelsOffTheGridAreLeftOut) {
  const struct {
    const char* why;
    std::string nodes;
  } cases[] = {
      {"below the last row", "3\n1,0\n3,0\n3,12\n"},
      {"right of the last column", "3\n1,0\n3,0\n20,0\n"},
      {"negative coordinates, xmax stays 0", "3\n-1,-1\n-3,-1\n-3,-4\n"},
  };
  for (const auto& c : cases) {
    const Sketch s(run_of("N", c.nodes, kSectionAndLoad));
    EXPECT_EQ(s.status, 0) << c.why;
    EXPECT_EQ(s.row(22), "         secao  20 x  40  cm") << c.why;
  }
  const Sketch neg(run_of("N", cases[2].nodes, kSectionAndLoad));
  for (int x = 0; x < 640; ++x) EXPECT_FALSE(neg.at.pixels->at(x, 1)) << x;
  for (int r = 1; r <= 21; ++r) EXPECT_EQ(neg.row(r), "") << r;
}

}  // namespace
