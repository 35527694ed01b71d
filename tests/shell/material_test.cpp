// The material data dialogue.
#include "shell/material.h"

#include <gtest/gtest.h>

#include "frontends/scripted/scripted.h"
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

}  // namespace
}  // namespace shell
