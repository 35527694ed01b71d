// The elevated tank's loads, frames, weights and positions, without a console.
#include "modules/caixa/calculation.h"

#include <gtest/gtest.h>

#include "console/numtext.h"

namespace caixa {
namespace {

Answers answers(float A, float L, float C, float EL, float CF) {
  Answers in;
  in.material.fck = 150;
  in.material.grade = 50;
  in.material.type = "a";
  // Comes after fck, grade and type are set, because it works on the material as it stands; the
  // later fields are no part of it. Nothing here goes through the console, so its rejection of bad
  // dimensions does not apply and callers must pass usable ones.
  engineering::derive_constants(in.material);
  in.A = A;
  in.L = L;
  in.C = C;
  in.EL = EL;
  in.CF = CF;
  return in;
}

// The worked example: A = 2.5, L = 3, C = 5 m, EL = 12, CF = 2.5 cm, fck 150, CA 50 "a".
class CaixaExample : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the calculation runs again each time and no
  // test can disturb another's figures.
  const Results r = calculate(answers(2.5, 3, 5, 12, 2.5));
};

TEST_F(CaixaExample, LoadSharing) {
  // The estimate is in metres and is compared as whole centimetres rounded half up: 0.155 up to
  // just under 0.165 gives 16.
  EXPECT_EQ(floor(100 * r.estimate.estimate + 0.5), 16);
  EXPECT_NEAR(r.shares.kL.f(), 0.939, 5e-4);
  EXPECT_EQ(r.shares.rC.f(), 1.0f);
  EXPECT_EQ(r.shares.kC.f(), 2.0f / 3);  // rC = 1 exactly
  EXPECT_NEAR(r.shares.kB.f(), 0.885, 5e-4);
  EXPECT_FLOAT_EQ(r.q.f(), 2.8f);
  EXPECT_EQ(r.shares.kL1.f(), 1 - r.shares.kL.f());
}

TEST_F(CaixaExample, Frames) {
  const struct {
    const char* name;
    Real value;
    double expected;
  } cases[] = {
      {"T1", r.T1, 1.042},  {"Mc1", r.Mc1, 1.364}, {"Ms1", r.Ms1, 1.425},
      {"T2", r.T2, 0.190},  {"Mc2", r.Mc2, 0.414}, {"Ms2", r.Ms2, 0.590},
      {"TL", r.TL, 4.167},  {"TC", r.TC, 3.522},   {"Tq", r.Tq, 3.844},
      {"Mq", r.Mq, 2.617},  {"MsL", r.MsL, 0.025}, {"MsC", r.MsC, 2.592},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Half a unit in the third decimal, the precision to which the expected figures are written.
    EXPECT_NEAR(c.value.f(), c.expected, 5e-4);
  }
}

TEST_F(CaixaExample, WeightsAndWallBeams) {
  // As the report rounds them to hundredths.
  auto shown = [](Real x) { return floor(100 * x + 0.5) / 100; };
  // The expected texts keep a blank in the place of the sign and drop the zero before the point,
  // so 0.75 reads " .75".
  EXPECT_EQ(console::number_text(shown(r.Gv)), " 17.45");
  EXPECT_EQ(console::number_text(shown(r.Gc)), " 54.95");
  EXPECT_EQ(console::number_text(shown(r.Pw1)), " 1.57");
  EXPECT_EQ(console::number_text(shown(r.Pw2)), " 4.62");
  EXPECT_EQ(console::number_text(shown(r.Pc)), " 13.74");
  EXPECT_EQ(console::number_text(console::hundredths_cut(r.asl)), " .75");
  EXPECT_EQ(console::number_text(console::hundredths_cut(r.asc)), " 6.19");
}

TEST_F(CaixaExample, SevenPositions) {
  const struct {
    const char *area, *distribution, *moment;
    float length;
  } rows[] = {
      {" 5.4", "3/8c/ 12", " 1.32", 895},   {" 5.69", "3/8c/ 12", " 1.38", 847},
      {" 1.79", "1/4c/ 12", " .4", 1095},   {" 2.13", "1/4c/ 12", " .58", 1047},
      {" 12.14", "5/8c/ 12", " 2.48", 1792}, {" 1.79", "1/4c/ 12", "-.13", 338},
      {" 12", "5/8c/ 12", " 2.46", 538},
  };
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(testing::Message() << "n" << i + 1);
    const Position& p = r.positions[i];
    EXPECT_EQ(p.area.area_text, rows[i].area);
    EXPECT_EQ(p.bar.distribution(), rows[i].distribution);
    // Dividing by 1.4 takes the load factor out of Md, and by 100 turns hundredths into tm/m. The
    // figures fit a moment reduced by the tension times 3.5 cm (12 / 2 - 2.5): for n6, 0.025 -
    // 4.167 * 0.035 = -0.121. floor goes towards minus infinity, so this reads -.13 and not -.12.
    EXPECT_EQ(console::number_text(floor(p.section.Md / 1.4) / 100), rows[i].moment);
    EXPECT_EQ(r.cut_length[i].f(), rows[i].length);
  }
}

TEST(CaixaCalc, SquarePlanSplitsTheBottomEvenly) {
  const Results r = calculate(answers(2, 4, 4, 15, 2.5));
  // With L = C both directions must go through the same arithmetic, so exact equality is asked,
  // with no tolerance.
  EXPECT_EQ(r.shares.kB.f(), 0.5f);
  EXPECT_EQ(r.qL.f(), r.qC.f());
  EXPECT_EQ(r.shares.kL.f(), r.shares.kC.f());
}

TEST(CaixaCalc, LongCWallsGiveANegativeLWallSpanMoment) {
  // The ring corner moment of the long C-walls exceeds the L-walls' own span moment.
  const Results r = calculate(answers(3, 2, 6, 12, 2.5));  // MsL about -2 tm/m
  EXPECT_LT(r.MsL.f(), 0.0f);
  // Index 5 is position n6. The sign has to survive from the frame to the design section, since
  // the independent checks turn to the inner bars of n5 when this moment is negative.
  EXPECT_EQ(r.cases[5].M.f(), r.MsL.f());
  EXPECT_LT(r.positions[5].section.Md.f(), 0.0f);
}

}  // namespace
}  // namespace caixa
