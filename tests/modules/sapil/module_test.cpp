// The whole module run from the menu on key strings.
#include <gtest/gtest.h>

#include <string>

#include "modules/sapil/calculation.h"
#include "support/cases.h"
#include "support/run_keys.h"

namespace sapil {
namespace {

// The worked example from its case file (the menu choice, the name, the
// material data, then the rest that runs through every step: soil 15 t/m2,
// 100 t and 50 t at 0.5 m and 4 m, lv 25 and cf 3, both pauses and the end
// of work at the menu), in its parts.
const std::string kWorked = support::case_file("sapil/left_of_middle");
const std::string kMaterial = support::lines_of(kWorked, 3, 5);
const std::string kAfterMaterial = support::lines_of(kWorked, 6, 12);
const std::string kPausesAndEnd = support::lines_of(kWorked, 13, 13);

std::string example_keys(const std::string& name = "S1") {
  return "3\n" + name + "\n" + kMaterial + kAfterMaterial + kPausesAndEnd;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(Module, WorkedExampleReturnsToTheMenu) {
  const support::ScriptResult r = support::run_keys(example_keys());
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(count(r.out, "=== screen "), 3);  // diagram, result screen, menu at the end
  EXPECT_NE(r.out.find("=== screen 1 graphics"), std::string::npos);
  EXPECT_EQ(support::dump_row(r.out, 2, 13).substr(44), "arm.viga= 2x  6 fo.5/8");
  EXPECT_EQ(support::dump_row(r.out, 3, 1), "PRUMO........estruturas de concreto");
  EXPECT_NE(r.out.find("=== screen 3 text"), std::string::npos);
}

// Answers the module refuses: the message, then the same question again, and
// the run goes on with the answer typed next.
TEST(Module, RefusedAnswersAreAskedAgain) {
  const std::string kCount = "entre com o numero de colunas na sapata corrida?";
  const struct {
    const char* where;
    std::string keys;  // from the name on
    std::string message;
    std::string asked_again;
  } cases[] = {
      {"soil pressure", "S1\n" + kMaterial + "0\n" + kAfterMaterial,
       "taxa do solo 0 t/m2 invalida: deve ser maior que zero",
       "forneca a resistencia do solo admissivel..(taxa solo em t/m2)..?"},
      {"count above the tables", "S1\n" + kMaterial + "15\n11\n2\n100\n0.5\n50\n4\n25,3\n",
       "numero de colunas 11 invalido: deve ser um inteiro de 1 a 10", kCount},
      {"count below one", "S1\n" + kMaterial + "15\n0\n2\n100\n0.5\n50\n4\n25,3\n",
       "numero de colunas 0 invalido: deve ser um inteiro de 1 a 10", kCount},
      {"fractional count", "S1\n" + kMaterial + "15\n2.7\n2\n100\n0.5\n50\n4\n25,3\n",
       "numero de colunas 2.7 invalido: deve ser um inteiro de 1 a 10", kCount},
      {"negative load", "S1\n" + kMaterial + "15\n2\n-100\n100\n0.5\n50\n4\n25,3\n",
       "carga -100 t invalida: a carga nao pode ser negativa", "coluna  1  carga (t)?"},
      {"negative spacing", "S1\n" + kMaterial + "15\n2\n100\n0.5\n50\n-4\n4\n25,3\n",
       "distancia -4 m invalida: a distancia nao pode ser negativa",
       "dist.carga aplicada anteriormente em (m)?"},
      // Columns farther apart than the station sum can follow.
      {"far column", "S1\n" + kMaterial + "15\n2\n100\n0.5\n50\n500000\n4\n25,3\n",
       "distancia 500000 m invalida: soma das distancias passa de 1000 m",
       "dist.carga aplicada anteriormente em (m)?"},
      {"far from the first", "S1\n" + kMaterial + "15\n2\n100\n0.5\n50\n999.6\n4\n25,3\n",
       "distancia 999.6 m invalida: soma das distancias passa de 1000 m",
       "dist.carga aplicada anteriormente em (m)?"},
      // Columns of 100 000 t and 50 000 t 4 m apart: forces far above 10 000.
      {"forces beyond the diagram", "S1\n" + kMaterial + "15\n2\n100000\n0.5\n50000\n4\n" +
       "2\n100\n0.5\n50\n4\n25,3\n",
       " (tm ou t) acima de 10000: forneca de novo", kCount},
      {"zero total load", "S1\n" + kMaterial + "15\n2\n0\n0.5\n0\n4\n" + "2\n100\n0.5\n50\n4\n25,3\n",
       "carga total 0 t: ao menos uma coluna deve ter carga maior que zero", kCount},
      {"all spacings zero", "S1\n" + kMaterial + "15\n2\n100\n0\n50\n0\n" + "2\n100\n0.5\n50\n4\n25,3\n",
       "distancias todas 0 m: ao menos uma distancia deve ser maior que zero", kCount},
      // one column at 0.04 m: a footing of 0.08 m has a single station, at 0
      {"footing shorter than a station", "S1\n" + kMaterial + "15\n1\n10\n0.04\n" +
       "2\n100\n0.5\n50\n4\n25,3\n",
       "sapata de 0.08 m sem esforco nas estacoes de 0.1 m: forneca de novo", kCount},
      {"beam width", "S1\n" + kMaterial + kAfterMaterial.substr(0, kAfterMaterial.size() - 5) +
       "0,3\n25,3\n",
       "lv 0 cm invalido: a largura da viga deve ser maior que zero",
       "forneca na forma (LV , CF) em cm?"},
      {"beam wider than the slab", "S1\n" + kMaterial +
       kAfterMaterial.substr(0, kAfterMaterial.size() - 5) + "189,3\n25,3\n",
       "lv 189 cm invalido: passa da sapata (bs= 188 cm)",
       "forneca na forma (LV , CF) em cm?"},
      {"stirrup wider than the beam", "S1\n" + kMaterial +
       kAfterMaterial.substr(0, kAfterMaterial.size() - 5) + "25,12.5\n25,3\n",
       "cf 12.5 cm invalido: deve ser menor que a metade de lv", "forneca na forma (LV , CF) em cm?"},
      {"cover", "S1\n" + kMaterial + kAfterMaterial.substr(0, kAfterMaterial.size() - 5) +
       "25,-1\n25,3\n",
       "cf -1 cm invalido: o cobrimento nao pode ser negativo", "forneca na forma (LV , CF) em cm?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const support::ScriptResult r = support::run_keys("3\n" + c.keys + kPausesAndEnd, true);
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(c.message + "\n" + c.asked_again), std::string::npos);
    // The design then goes on to the example's result.
    EXPECT_NE(r.out.find("arm.viga= 2x  6 fo.5/8"), std::string::npos);
    EXPECT_NE(r.out.find("LV= 1.33+ 4+ 0= 5.33  m"), std::string::npos);
  }
}

TEST(Module, NoSolutionRestartsFromTheMaterialDialog) {
  // 100 t at 0.5 m and 100 t 12 m further, soil 100 t/m2: the slab takes the
  // minimum width, and the beam needs more than six bars of 1 1/4 in.
  Footing f;
  add_column(f, 100, 0.5f);
  add_column(f, 100, 12);
  centre(f);
  engineering::Material m;
  m.fck = 200;
  m.grade = 50;
  m.type = "a";
  engineering::derive_constants(m);
  const Maxima mx = maxima(f);
  const Dimensions dim =
      footing_dimensions(f.Ptot, 100, f.L, 25, 3, deflection_height(f.Lmax, f.qv, 25));
  const Reinforcement re = reinforce(m, mx, dim, 25, 3);
  ASSERT_FALSE(re.solved);
  ASSERT_FALSE(re.slab_bar.empty());          // the slab found its bars
  ASSERT_GT(re.section.Ar.f(), 6 * 7.92f);    // the beam did not, by count
  EXPECT_EQ(re.hv.f(), dim.hv.f());           // before any height increase

  // Keys of the failing design, with the diagram's pause and the pause of
  // the message.
  const std::string failing = "100\n2\n100\n0.5\n100\n12\n25,3\n";
  const support::ScriptResult r = support::run_keys(
      "3\nS1\n" + kMaterial + failing + "  " + kMaterial + kAfterMaterial + kPausesAndEnd, true);
  ASSERT_EQ(r.status, 0);
  // The message on the cleared graphics screen, waiting for the space bar.
  const auto at = r.out.find("sem solucao....alterar parametros de calculo...espaco p/ continuar");
  ASSERT_NE(at, std::string::npos);
  const auto header = r.out.rfind("=== screen", at);
  const std::string header_line = r.out.substr(header, r.out.find('\n', header) - header);
  EXPECT_EQ(header_line.substr(header_line.size() - 9), " graphics");
  // Then the text screen, cleared, with the material data dialog on row 1;
  // the heading and the name question are not shown again.
  EXPECT_NE(r.out.find("text\nforneca a resistencia caracteristica do concreto (fck em kg/cm2)\n", at),
            std::string::npos);
  EXPECT_EQ(r.out.find("sapata sob pilares....nome", at), std::string::npos);
  // The result screen of the second design shows an empty name.
  const std::string result_row1 = "\n" + std::string(44, ' ') + "tensao no solo adm 15   t/m2\n";
  EXPECT_NE(r.out.find(result_row1, at), std::string::npos);
  EXPECT_NE(r.out.find("arm.viga= 2x  6 fo.5/8", at), std::string::npos);
}

}  // namespace
}  // namespace sapil
