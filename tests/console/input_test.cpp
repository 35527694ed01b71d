// The input operation: line editing, item rules and number syntax.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/input_parse.h"
#include "frontends/scripted/scripted.h"

namespace console {
namespace {

// Follows a typed answer from number syntax to stored values, and checks what the console tells
// and shows on the way. The syntax tests call read_number directly, here from the start of the
// text and without its end position. The others feed scripted keys to a console through Typed, run
// one input operation, then look at the variables, the screen cells or the readings an observer
// collected. Questions that refuse an answer find the next one further on in the same keys.
long double num(const std::string& s) {
  std::size_t pos = 0;
  return read_number(s, pos);
}

TEST(NumberSyntax, Table) {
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
  // A broken exponent makes the whole number 0, as in "12E", while a second point only ends it:
  // "1.2.3" gives 1.2. The digit limit counts leading zeros too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The comparison is exact: "12e-1" must give the very value of the literal 1.2L, not one close
    // to it.
    EXPECT_EQ(num(c.text), c.value);
  }
}

TEST(NumberSyntax, ConsumesOnlyTheNumber) {
  // The position goes in as the start and comes out just past the number: 2, at the x, for
  // "12x,5". Text with no number leaves it where it was, which is how a caller can tell "abc" from
  // a typed 0.
  std::size_t pos = 0;
  read_number("12x,5", pos);
  EXPECT_EQ(pos, 2u);
  // Set back by hand, since the call before moved it.
  pos = 0;
  read_number("abc", pos);
  EXPECT_EQ(pos, 0u);
}

// Runs one input operation on a typed line and returns the console after it.
struct Typed {
  // Must stay above con, which takes it in the constructor: members are initialised in the order
  // they are declared.
  frontends::ScriptKeys keys;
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
  for (const auto& c : two) {
    SCOPED_TRACE(c.typed);
    Typed t(c.typed);
    // Started at 99, so that a 0 afterwards shows that the input stored it. In "12x,5" the x stops
    // the reading, and the second value becomes 0, not 5.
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
    // The quotes keep the comma in the text and are not stored themselves.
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
  // 60.3 has no exact binary form, so this holds only if the value was rounded to float.
  EXPECT_EQ(p.f(), 60.3f);
}

// Keeps the readings the console tells.
struct Readings : Observer {
  // In the order told; an answer that needs no warning adds a reading too, with empty texts.
  std::vector<Reading> got;
  void notify(Event, const Console&) override {}
  void answer_read(const Console&, const Reading& r) override { got.push_back(r); }
};

TEST(InputReading, AnAnswerReadOtherwiseThanItLooksIsToldWithHowToTypeIt) {
  // kinds: "n" one number, "nn" two, "t" one text. The screen and the values
  // are those of the item rules; only the warning is added.
  struct Case {
    const char* kinds;
    const char* typed;
    const char* read;     // what a warning says it was read as
    const char* warning;  // "" when the answer reads as it looks
  } cases[] = {
      {"n", "4.5", "4.5", ""},
      {"n", "  7", "7", ""},
      {"n", "0", "0", ""},  // a typed 0 is a 0
      {"n", "0.00", "0", ""},
      {"nn", "40,30", "40 e 30", ""},
      {"nn", "40 30", "40 e 30", ""},
      {"t", "VIGA V1", "VIGA V1", ""},
      {"t", "\"VIGA V1, lado A\"", "VIGA V1, lado A", ""},
      {"t", "", "", ""},  // an empty name is a name
      {"n", "4,5", "4", "4,5 foi lido como 4: decimais com ponto, 4.5"},
      {"n", "-12,75", "-12", "-12,75 foi lido como -12: decimais com ponto, -12.75"},
      {"n", "1.000,5", "1", "1.000,5 foi lido como 1: decimais com ponto, sem ponto de milhar, 1000.5"},
      {"n", "1 000", "1", "1 000 foi lido como 1: numero sem espacos, 1000"},
      {"n", "a", "0", "a foi lido como 0: a nao e numero; use algarismos e ponto, como 4.5"},
      {"nn", "12x,5", "12 e 0", "12x,5 foi lido como 12 e 0: x nao e numero; use algarismos e ponto, como 4.5"},
      {"n", "", "0", "resposta em branco lida como 0: digite o valor"},
      {"nn", "  ", "0 e 0", "resposta em branco lida como 0 e 0: digite os valores"},
      {"nn", "40", "40 e 0", "40 foi lido como 40 e 0: a pergunta pede 2 valores, separados por virgula"},
      {"nn", "1,2,3", "1 e 2", "1,2,3 foi lido como 1 e 2: 3 ignorado; a pergunta pede 2 valores"},
      {"n", "12E", "0", "12E foi lido como 0: 12E vale 0 como numero; escreva como 12, 1.2E3 ou 1.2E-3"},
      {"n", "1E-50", "0", "1E-50 foi lido como 0: 1E-50 vale 0 como numero; escreva como 12, 1.2E3 ou 1.2E-3"},
      {"n", "7 metros", "7", "7 metros foi lido como 7: metros ignorado"},
      {"t", "VIGA V1, lado A", "VIGA V1",
       "VIGA V1, lado A foi lido como VIGA V1: com virgula, entre aspas: \"VIGA V1, lado A\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Typed t(std::string(c.typed) + "\n");
    Readings readings;
    t.con.add_observer(&readings);
    Real a, b;
    std::string s;
    const std::string kinds = c.kinds;
    // The kind decides how many values the question asks for, and the warning depends on that:
    // "40" is a full answer to one number but falls short for two.
    if (kinds == "n") t.con.input({a});
    if (kinds == "nn") t.con.input({a, b});
    if (kinds == "t") t.con.input({s});
    ASSERT_EQ(readings.got.size(), 1u);
    // The line and the values come with a warning only.
    const bool warned = *c.warning != '\0';
    EXPECT_EQ(readings.got[0].typed, warned ? c.typed : "");
    EXPECT_EQ(readings.got[0].read, warned ? c.read : "");
    EXPECT_EQ(readings.got[0].warning, c.warning);
    EXPECT_LE(readings.got[0].warning.size(), 100u);
  }
}

TEST(InputReading, ALongAnswerIsQuotedShort) {
  // 200 digits are past the 18 a number may have, so the value is 0. The quote is cut to 27 digits
  // and "...", 30 characters in all.
  Typed t(std::string(200, '9') + ",5\n");
  Readings readings;
  t.con.add_observer(&readings);
  Real a;
  t.con.input({a});
  ASSERT_EQ(readings.got.size(), 1u);
  // rfind from position 0 matches only at the start, so the rest of the warning is left open.
  EXPECT_EQ(readings.got[0].warning.rfind(std::string(27, '9') + "... foi lido como 0:", 0), 0u)
      << readings.got[0].warning;
}

TEST(InputEditing, BackspaceLeftEscAndEcho) {
  // The backspace takes out the 2, leaving 1 and 3.
  Typed t(std::string("12\b3") + "\n");
  Real a;
  t.con.input("x", {a});
  EXPECT_EQ(a.f(), 13.0f);
  EXPECT_EQ(screen_text(t.con).substr(0, 5), "x? 13");

  // The escape stands in its own literal: written as "\x1b42", the hex escape would take in the
  // digits after it.
  Typed esc(std::string("999") + "\x1b" + "42\n");
  Real b;
  esc.con.input({b});
  EXPECT_EQ(b.f(), 42.0f);
  // The prompt "? " fills columns 1 and 2, so the answer starts at column 3. Column 5 held the
  // third 9 until Esc blanked it.
  EXPECT_EQ(esc.con.cell(1, 3), '4');
  EXPECT_EQ(esc.con.cell(1, 5), ' ');
}

TEST(InputEditing, LineHoldsAtMost255Characters) {
  Typed t(std::string(300, '7') + "\n");
  std::string s;
  t.con.input({s});
  EXPECT_EQ(s.size(), 255u);
}

TEST(InputEditing, EchoAcrossARowIsErasedBack) {
  // 78 characters typed after "? " fill two rows; Esc blanks them all.
  Typed t(std::string(90, 'a') + "\x1b" + "5\n");
  Real a;
  t.con.input({a});
  EXPECT_EQ(a.f(), 5.0f);
  EXPECT_EQ(t.con.cell(1, 3), '5');
  // Row 1 takes 78 of the letters after the prompt and row 2 the other 12; this cell held the
  // first of those.
  EXPECT_EQ(t.con.cell(2, 1), ' ');
}

TEST(InputOverflow, ANumberBeyondSinglePrecisionIsAskedAgain) {
  // 1E39 is good number syntax, below the 1E307 that reads as 0, but it does not fit a float. The
  // refused line is used up and 45 answers the repeated question.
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
  // The check takes no argument: it reads a, so the answer must be stored before the check runs,
  // even one it refuses.
  t.con.ask_checked(
      "carga (t)", [&] { return a > 0 ? std::string() : "carga deve ser maior que zero"; }, a);
  EXPECT_EQ(a.f(), 4.0f);
  EXPECT_EQ(screen_text(t.con).substr(0, 58),
            "carga (t)? -3\ncarga deve ser maior que zero\ncarga (t)? 4\n\n");
}

TEST(Pause, OnlyTheSpaceBarEndsIt) {
  // The pause drops a, b, Enter and x, takes the space and reads no further, so y is left for the
  // next reader.
  Typed t("ab\nx y");
  t.con.pause();
  EXPECT_EQ(t.keys.read_key(), 'y');
}

}  // namespace
}  // namespace console
