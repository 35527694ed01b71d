// The material data dialogue.
#include "shell/material.h"

#include <gtest/gtest.h>

#include "frontends/scripted/scripted.h"
#include "support/cases.h"
#include "support/run_keys.h"

namespace shell {
namespace {

using engineering::Material;

TEST(Material, DialogTextsAndRepetitionUntilTypeAorB) {
  frontends::ScriptKeys keys("200\n50\nA\n150\n60\nb\n");
  console::Console con(keys);
  Material m;
  material_dialog_until_valid(con, m);
  EXPECT_EQ(m.fck.f(), 150.0f);
  EXPECT_EQ(m.type, "b");
  const std::string s = console::screen_text(con);
  EXPECT_EQ(s.substr(0, s.find("\n\n\n\n\n")),
            "forneca a resistencia caracteristica do concreto (fck em kg/cm2)\n"
            "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? 200\n"
            "\n"
            "forneca o padrao de aco a usar\n"
            "(24 , 32 , 40 , 50 , 60)? 50\n"
            "\n"
            "forneca o tipo de aco\n"
            "aco mole (A) ou aco duro (B)? A\n"
            "forneca a resistencia caracteristica do concreto (fck em kg/cm2)\n"
            "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? 150\n"
            "\n"
            "forneca o padrao de aco a usar\n"
            "(24 , 32 , 40 , 50 , 60)? 60\n"
            "\n"
            "forneca o tipo de aco\n"
            "aco mole (A) ou aco duro (B)? b");
}

// Every design divides by fcd and fyd: fck and the grade are asked again at
// their own question until they are above zero.
TEST(Material, StrengthAndGradeMustBeAboveZero) {
  frontends::ScriptKeys keys("0\n-5\n200\n-50\n50\na\n");
  console::Console con(keys);
  Material m;
  material_dialog_until_valid(con, m);
  EXPECT_EQ(m.fck.f(), 200.0f);
  EXPECT_EQ(m.grade.f(), 50.0f);
  const std::string s = console::screen_text(con);
  EXPECT_NE(s.find("ou outra xxx)? 0\n"
                   "fck 0 kg/cm2 invalido: deve ser maior que zero\n"
                   "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? -5\n"
                   "fck -5 kg/cm2 invalido: deve ser maior que zero\n"
                   "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? 200\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("(24 , 32 , 40 , 50 , 60)? -50\n"
                   "padrao de aco -50 invalido: deve ser maior que zero\n"
                   "(24 , 32 , 40 , 50 , 60)? 50\n"),
            std::string::npos)
      << s;
}

// A capital steel type is refused by every module that asks for the
// material: the whole material dialogue is asked again, and the design is
// made with the second round's answers alone. Each row is a module's worked
// example (its case file) with a first round of other answers and a capital
// type put before its fck.
struct CapitalTypeCase {
  const char* name;
  const char* worked;  // the worked example's case
  int fck_line;        // the line of its keys that answers fck
  const char* shown;   // the rows from the capital type on
  int same_from;       // the first screen dumped as in the worked example
};

// The shared dialogue's type question and its first question again.
constexpr char kSharedAgain[] =
    "aco mole (A) ou aco duro (B)? A\n"
    "forneca a resistencia caracteristica do concreto (fck em kg/cm2)\n";

class CapitalSteelType : public ::testing::TestWithParam<CapitalTypeCase> {};

TEST_P(CapitalSteelType, AsksTheWholeMaterialAgainAndDesignsWithTheSecondRound) {
  const CapitalTypeCase& c = GetParam();
  const std::string keys =
      support::with_lines_before(support::case_file(c.worked), c.fck_line, "300\n60\nA\n");
  const support::ScriptResult dumped = support::run_keys(keys, true);
  EXPECT_NE(dumped.out.find(c.shown), std::string::npos) << dumped.out;
  // The screens shown at the pauses, and the end, as the worked example's:
  // the first round's fck 300 and CA-60 left no trace in the design.
  const support::ScriptResult r = support::run_keys(keys);
  EXPECT_EQ(r.status, 0);
  // The dumps of `out` from the same_from-th on.
  const auto from = [&](const std::string& out) {
    std::size_t at = out.find("=== screen ");
    for (int k = 1; k < c.same_from && at != std::string::npos; ++k)
      at = out.find("=== screen ", at + 1);
    return at == std::string::npos ? std::string() : out.substr(at);
  };
  const std::string want = from(support::case_file(c.worked, ".out"));
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(from(r.out), want);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModule, CapitalSteelType,
    ::testing::Values(
        CapitalTypeCase{"lever_beam", "vigal/worked_example", 2, kSharedAgain, 1},
        CapitalTypeCase{"continuous_footing", "sapil/left_of_middle", 3, kSharedAgain, 1},
        CapitalTypeCase{"elevated_tank", "caixa/example", 2, kSharedAgain, 1},
        // The lower tank's report keeps the dialogue's last row at its top.
        CapitalTypeCase{"lower_tank", "tanque/example", 2, kSharedAgain, 2},
        // The wall asks its own three questions, and tells the refusal.
        CapitalTypeCase{"retaining_wall", "murol/first_wall", 8,
                        "tipo (A/B)? A\n"
                        "tipo = A nao aceito: deve ser a ou b (minuscula)\n"
                        "fck (kg/cm2)? 150\n"
                        "aco (50/60)? 50\n"
                        "tipo (A/B)?\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell
