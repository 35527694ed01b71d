// The input operation: line editing, item rules and number syntax.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/input_parse.h"
#include "frontends/scripted/scripted.h"

namespace console {
namespace {

// Plays prepared keystrokes into the console's input operation and checks the stored values, the
// echo on the screen and the keys left unread; the number syntax is also tried alone. The whole
// script exists before the operation starts, so it has to hold the Enter for each line and an
// answer for each repeated question.
long double num(const std::string& s) {
  std::size_t pos = 0;
  return read_number(s, pos);
}

TEST(NumberSyntax, Table) {
  // Text that breaks a rule reads as zero instead of failing: an exponent without digits, more
  // than 18 digits with leading zeros counted, or a size such as 1E307. A second point merely ends
  // the number, so 1.2.3 gives 1.2.
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      {"12", 12},         {"-0.5", -0.5L},     {".5", 0.5L},       {"+3", 3},
      {"12E2", 1200},     {"12e-1", 1.2L},     {"1.5D2", 150},     {"1.5d+1", 15},
      {"12E", 0},         {"12E+", 0},         {"abc", 0},         {"-", 0},
      {".", 0},           {"&H1F", 31},        {"&o17", 15},       {"&B101", 5},
      {"1E306", 1e306L},  {"1E307", 0},        {"1E-306", 1e-306L}, {"1E-307", 0},
      {"123456789012345678", 123456789012345678.0L},  // 18 digits
      {"1234567890123456789", 0},                     // 19 digits
      {"0.000000000000000001E300", 0},                // 19 digits with the zeros
      {"1.2.3", 1.2L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(num(c.text), c.value);
  }
}

TEST(NumberSyntax, ConsumesOnlyTheNumber) {
  std::size_t pos = 0;
  read_number("12x,5", pos);
  EXPECT_EQ(pos, 2u);
  pos = 0;
  read_number("abc", pos);
  // An unmoved position tells the caller that no number was there.
  EXPECT_EQ(pos, 0u);
}

// Runs one input operation on a typed line and returns the console after it.
struct Typed {
  // Must precede con, whose constructor takes it.
  ScriptKeys keys;
  Console con;
  explicit Typed(const std::string& k) : keys(k), con(keys) {}
};

TEST(InputItems, EdgeCases) {
  struct Case {
    const char* typed;
    float a, b;
  } two[] = {
      {"45,25\n", 45, 25},   {"45 25\n", 45, 25}, {"45 , 25\n", 45, 25},
      {"abc,5\n", 0, 0},     {"12x,5\n", 12, 0},  {"\n", 0, 0},
      {"  7\n", 7, 0},       {"1,5\n", 1, 5},
  };
  // An item that is not wholly a number spoils those after it: 12x,5 keeps the 12, but the second
  // value becomes 0 and not 5.
  for (const auto& c : two) {
    SCOPED_TRACE(c.typed);
    Typed t(c.typed);
    // Starting at 99 tells a stored zero from a variable left untouched.
    Real a = 99, b = 99;
    t.con.input({a, b});
    EXPECT_EQ(a.f(), c.a);
    EXPECT_EQ(b.f(), c.b);
  }
}

TEST(InputItems, OneNumberUsesTheFirstItem) {
  Typed t("1,5\n");
  Real a;
  t.con.input({a});
  EXPECT_EQ(a.f(), 1.0f);
}

TEST(InputItems, ThreeNumbersFromAnEmptyLine) {
  Typed t("\n");
  Real a = 1, b = 2, c = 3;
  t.con.input({a, b, c});
  EXPECT_EQ(a.f(), 0);
  EXPECT_EQ(b.f(), 0);
  EXPECT_EQ(c.f(), 0);
}

TEST(InputItems, TextUpToCommaOrQuoted) {
  {
    Typed t("VIGA V1, lado A\n");
    std::string s = "x";
    t.con.input({s});
    EXPECT_EQ(s, "VIGA V1");
  }
  {
    // Inside quotes the comma is part of the text; the quotes themselves are dropped.
    Typed t("\"VIGA V1, lado A\"\n");
    std::string s;
    t.con.input({s});
    EXPECT_EQ(s, "VIGA V1, lado A");
  }
  {
    Typed t("V1 , 5\n");  // blanks before the comma belong to the text
    std::string s;
    Real n;
    t.con.input({s, n});
    EXPECT_EQ(s, "V1 ");
    EXPECT_EQ(n.f(), 5.0f);
  }
}

TEST(InputItems, StoredInSinglePrecision) {
  Typed t("60.3\n");
  Real p;
  t.con.input({p});
  EXPECT_EQ(p.f(), 60.3f);
}

TEST(InputEditing, BackspaceLeftEscAndEcho) {
  Typed t(std::string("12\b3") + "\n");
  Real a;
  t.con.input("x", {a});
  EXPECT_EQ(a.f(), 13.0f);
  EXPECT_EQ(screen_text(t.con).substr(0, 5), "x? 13");

  // The pieces are joined at run time because 42 directly after the escape would be read as more
  // hex digits.
  Typed esc(std::string("999") + "\x1b" + "42\n");
  Real b;
  esc.con.input({b});
  EXPECT_EQ(b.f(), 42.0f);
  // The prompt takes columns 1 and 2, so the answer starts in 3. A blank in column 5 shows that
  // the third 9 was wiped.
  EXPECT_EQ(esc.con.cell(1, 3), '4');
  EXPECT_EQ(esc.con.cell(1, 5), ' ');
}

TEST(InputEditing, LineHoldsAtMost255Characters) {
  Typed t(std::string(300, '7') + "\n");
  std::string s;
  t.con.input({s});
  // Surplus characters are ignored, yet Enter still ends the line.
  EXPECT_EQ(s.size(), 255u);
}

TEST(InputEditing, EchoAcrossARowIsErasedBack) {
  // 78 characters typed after "? " fill two rows; Esc blanks them all.
  Typed t(std::string(90, 'a') + "\x1b" + "5\n");
  Real a;
  t.con.input({a});
  EXPECT_EQ(a.f(), 5.0f);
  EXPECT_EQ(t.con.cell(1, 3), '5');
  EXPECT_EQ(t.con.cell(2, 1), ' ');
}

TEST(InputOverflow, ANumberBeyondSinglePrecisionIsAskedAgain) {
  // 1E39 is valid number syntax; it fails only because single precision ends near 3.4E+38.
  Typed t("1E39\n45\n");
  Real a;
  t.con.ask("carga", a);
  EXPECT_EQ(a.f(), 45.0f);
  const std::string screen = screen_text(t.con);
  EXPECT_NE(screen.find("carga? 1E39\nvalor 1E39 nao aceito: passa de 3.4E+38 em modulo\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\ncarga? 45\n"), std::string::npos) << screen;
}

TEST(InputChecked, RejectedAnswerShowsMessageAndAsksAgain) {
  Typed t("-3\n4\n");
  Real a;
  // The check reads the variable itself, so it runs after the answer is stored. An empty text
  // accepts; any other is shown and the question repeated.
  t.con.ask_checked(
      "carga (t)", [&] { return a > 0 ? std::string() : "carga deve ser maior que zero"; }, a);
  EXPECT_EQ(a.f(), 4.0f);
  EXPECT_EQ(screen_text(t.con).substr(0, 58),
            "carga (t)? -3\ncarga deve ser maior que zero\ncarga (t)? 4\n\n");
}

TEST(Pause, OnlyTheSpaceBarEndsIt) {
  Typed t("ab\nx y");
  t.con.pause();
  // The letters, the Enter and the blank are all used up, so y is the next key.
  EXPECT_EQ(t.keys.read_key(), 'y');
}

}  // namespace
}  // namespace console
