// Every refusal of every module stays on one screen row, also with the
// widest value it can name: a typed number is at most 16 characters in the
// typed form ("-999999900000000"; beyond 1E15 the exponent form is shorter),
// a typed text is named by its first 30 characters. A message that wrapped
// would push its end onto the next row, under the question asked again.
// And every refusal brings its question back whole: the row after the
// message is the question's row as it was first asked (a node's number, a
// load's label with it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/numtext.h"
#include "frontends/scripted/scripted.h"
#include "modules/vibal/dialogue.h"
#include "modules/vibal/model.h"
#include "support/run_keys.h"

namespace {

using Answers = std::vector<std::string>;

// The widest typed numbers: negative and positive, and the widest below 1E-3.
const std::string kWideNegative = "-999999900000000";
const std::string kWidePositive = "999999900000000";
const std::string kWideSmall = "0.00012345679";

// A number as the messages name it (-999999900000000 is -999999919882240).
std::string shown(const std::string& typed) {
  return console::typed_text(console::Real(std::strtof(typed.c_str(), nullptr)));
}

// The answers of a run, and the answer (from 0) whose question a refusal
// brings back: -1 when none comes back.
struct Keys {
  Answers answers;
  int asked = -1;
  Keys(Answers a, int at) : answers(std::move(a)), asked(at) {}
  Keys(std::initializer_list<std::string> a) : answers(a) {}  // none asked again
};

// `answers` with `bad` typed first at answer `at`: refused, then the answer
// that was there, to the question asked again.
Keys typed_first(Answers answers, std::size_t at, const std::string& bad) {
  answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(at), bad);
  return {std::move(answers), static_cast<int>(at)};
}

// The same answers, with the question of answer `at` brought back.
Keys again(Keys k, int at) {
  k.asked = at;
  return k;
}

std::string keys(const Answers& answers) {
  std::string k;
  for (const std::string& a : answers) k += a + "\n";
  return k;
}

// A screen row that is `want`, where a '*' in `want` stands for a computed
// value.
bool matches(const std::string& row, const std::string& want) {
  const std::size_t star = want.find('*');
  if (star == std::string::npos) return row == want;
  const std::string head = want.substr(0, star), tail = want.substr(star + 1);
  return row.size() >= head.size() + tail.size() + 1 && row.compare(0, head.size(), head) == 0 &&
         row.compare(row.size() - tail.size(), tail.size(), tail) == 0;
}

bool has_row(const std::string& out, const std::string& want) {
  std::istringstream rows(out);
  for (std::string row; std::getline(rows, row);)
    if (matches(row, want)) return true;
  return false;
}

const Answers kVigal = {"1", "200", "50", "a", "V1", "60", "40,30", "5", "20"};
const Answers kSapil = {"3", "S1", "200", "50", "a", "15", "2", "100", "0.5", "50", "4", "25,3"};
const Answers kCaixa = {"4", "150", "50", "a", "2.5,3,5", "12,2.5"};
const Answers kTanque = {"5", "150", "50", "a", "5,3,2.5", "12,2.5"};
const Answers kMurol = {"6", "30", "1.7", "15", "3", "0", "0.5", "150", "50", "a"};
const Answers kVibal = {"2", "n", "VB-L", "3", "0,0", "3,0", "3,3", "20,40", "2"};

struct Case {
  const char* what;
  Keys keys;
  std::string want;
};

// At every input line: the row the question is on (the cursor's, before the
// answer is typed) and the row above it.
class Questions : public console::Observer {
 public:
  void notify(console::Event event, const console::Console& con) override {
    if (event != console::Event::kInput) return;
    std::istringstream rows(console::screen_text(con));
    std::vector<std::string> screen;
    for (std::string row; std::getline(rows, row);) screen.push_back(row);
    asked.push_back({con.row() > 1 ? screen[con.row() - 2] : "", screen[con.row() - 1]});
  }
  struct Asked {
    std::string above, row;
  };
  std::vector<Asked> asked;
};

TEST(RefusalRows, EveryRefusalFitsOneRowWithTheWidestValue) {
  // typed, and as the messages name them
  const std::string tW = kWideNegative, tP = kWidePositive, tS = kWideSmall;
  const std::string W = shown(tW), P = shown(tP), S = shown(tS);
  ASSERT_EQ(W.size(), 16u);
  const std::string long_type = "abcdefghijklmnopqrstuvwxyz0123456789abcdef";
  const Case cases[] = {
      // the console's own: a number beyond single range, named by 30 characters
      // (18 digits at most, and an exponent with leading zeros)
      {"beyond single range", typed_first(kVigal, 5, "-1.00000000000000000E+000000039"),
       "valor -1.00000000000000000E+00000003 nao aceito: passa de 3.4E+38 em modulo"},
      // at questions that a module writes in parts: a node's number before
      // its question, a load's label
      {"beyond single range at a node", typed_first(kVibal, 4, "1E39,0"),
       "valor 1E39 nao aceito: passa de 3.4E+38 em modulo"},
      {"beyond single range at a load", typed_first(kVibal, 8, "3.5E38"),
       "valor 3.5E38 nao aceito: passa de 3.4E+38 em modulo"},
      {"beyond single range at a sapil column", typed_first(kSapil, 7, "-4E38"),
       "valor -4E38 nao aceito: passa de 3.4E+38 em modulo"},
      {"beyond single range at the menu", typed_first(kVigal, 0, "1E40"),
       "valor 1E40 nao aceito: passa de 3.4E+38 em modulo"},
      // material data
      {"fck", typed_first(kVigal, 1, tW), "fck " + W + " kg/cm2 invalido: deve ser maior que zero"},
      {"steel grade", typed_first(kVigal, 2, tW),
       "padrao de aco " + W + " invalido: deve ser maior que zero"},
      // above zero, but fck / 1400 and grade / 24.15 round to zero
      {"fck without fcd", typed_first(kVigal, 1, "9.5E-43"),
       "fck " + shown("9.5E-43") + " kg/cm2 invalido: fcd fica zero"},
      {"grade without eyd", typed_first(kVigal, 2, "1.6E-44"),
       "padrao de aco " + shown("1.6E-44") + " invalido: fyd ou eyd fica zero"},
      // lever beam
      {"vigal load", typed_first(kVigal, 5, tW),
       "carga " + W + " t invalida: deve ser maior que zero"},
      {"vigal side A", typed_first(kVigal, 6, tW + ",30"),
       "lado A " + W + " cm invalido: deve ser maior que zero"},
      {"vigal side A zero in metres", typed_first(kVigal, 6, "6.9E-44,30"),
       "lado A " + shown("6.9E-44") + " cm invalido: em metros fica zero"},
      {"vigal side B", typed_first(kVigal, 6, "40," + tW),
       "lado B " + W + " cm invalido: nao pode ser negativo"},
      // a footing of some 9.5E12 m: Bf in 16 characters
      {"vigal side B past the footing",
       again({"1", "200", "50", "a", "V1", tP, "40," + tP, "5", "1.1E-11"}, 6),
       "lado B " + P + " cm invalido: passa da sapata (Bf = * m)"},
      {"vigal distance", typed_first(kVigal, 7, tW),
       "distancia " + W + " m invalida: deve ser maior que zero"},
      {"vigal distance inside the footing",
       again({"1", "200", "50", "a", "V1", tP, "40,30", tP, "5E-16"}, 7),
       "distancia " + P + " m invalida: nao passa de Bf/2+e = * m"},
      {"vigal soil", typed_first(kVigal, 8, tW),
       "taxa do solo " + W + " t/m2 invalida: deve ser maior que zero"},
      // a load of 0.1 kg: the footing, to the centimetre, is no footing
      {"vigal footing of 0 m",
       again({"1", "200", "50", "a", "V1", "0.0001", "40,30", "5", tP, "20"}, 8),
       "taxa do solo " + P + " t/m2 invalida: a sapata fica com Bf = 0 m"},
      // continuous footing
      {"sapil soil", typed_first(kSapil, 5, tW),
       "taxa do solo " + W + " t/m2 invalida: deve ser maior que zero"},
      {"sapil columns", typed_first(kSapil, 6, tW),
       "numero de colunas " + W + " invalido: deve ser um inteiro de 1 a 10"},
      {"sapil load", typed_first(kSapil, 7, tW),
       "carga " + W + " t invalida: a carga nao pode ser negativa"},
      {"sapil negative distance", typed_first(kSapil, 8, tW),
       "distancia " + W + " m invalida: a distancia nao pode ser negativa"},
      {"sapil distances past the run", typed_first(kSapil, 8, tP),
       "distancia " + P + " m invalida: soma das distancias passa de 1000 m"},
      {"sapil no load", again({"3", "S1", "200", "50", "a", "15", "2", "0", "0.5", "0", "4"}, 6),
       "carga total 0 t: ao menos uma coluna deve ter carga maior que zero"},
      {"sapil no spacing",
       again({"3", "S1", "200", "50", "a", "15", "2", "100", "0", "50", "0"}, 6),
       "distancias todas 0 m: ao menos uma distancia deve ser maior que zero"},
      {"sapil footing shorter than a station",
       again({"3", "S1", "200", "50", "a", "15", "1", "10", "0.04"}, 6),
       "sapata de * m sem esforco nas estacoes de 0.1 m: forneca de novo"},
      {"sapil forces past the diagram",
       again({"3", "S1", "200", "50", "a", "15", "2", tP, "0.5", tP, "4"}, 6),
       "esforco maximo * (tm ou t) acima de 10000: forneca de novo"},
      {"sapil beam width", typed_first(kSapil, 11, tW + ",3"),
       "lv " + W + " cm invalido: a largura da viga deve ser maior que zero"},
      // a slab some 2E13 cm wide
      {"sapil beam past the slab",
       again({"3", "S1", "200", "50", "a", "1.5E-10", "2", "100", "0.5", "50", "4", tP + ",3"}, 11),
       "lv " + P + " cm invalido: passa da sapata (bs=* cm)"},
      {"sapil cover", typed_first(kSapil, 11, "25," + tW),
       "cf " + W + " cm invalido: o cobrimento nao pode ser negativo"},
      {"sapil cover past half the beam", typed_first(kSapil, 11, "25," + tP),
       "cf " + P + " cm invalido: deve ser menor que a metade de lv"},
      // elevated and buried tanks
      {"caixa length", typed_first(kCaixa, 4, "2.5,3," + tW),
       "C = " + W + " nao aceito: deve ser maior que zero"},
      {"caixa thickness", typed_first(kCaixa, 5, tW + ",2.5"),
       "EL = " + W + " nao aceito: deve ser maior que zero"},
      {"caixa cover", typed_first(kCaixa, 5, "12," + tW),
       "CF = " + W + " nao aceito: deve ser maior que zero"},
      {"caixa cover past half the slab", typed_first(kCaixa, 5, tP + "," + tP),
       "CF = " + P + " nao aceito com EL = " + P + ": EL - 2 CF <= 0"},
      {"tanque depth", typed_first(kTanque, 4, "5,3," + tW),
       "Prof = " + W + " nao aceito: deve ser maior que zero"},
      {"tanque cover past half the slab", typed_first(kTanque, 5, tP + "," + tP),
       "CF = " + P + " nao aceito com EL = " + P + ": EL - 2 CF <= 0"},
      // retaining wall
      {"murol friction", typed_first(kMurol, 1, tW),
       "angulo de atrito = " + W + " nao aceito: deve estar entre 0 e 90 graus"},
      {"murol unit weight", typed_first(kMurol, 2, tW),
       "peso especifico = " + W + " nao aceito: deve ser maior que zero"},
      {"murol soil", typed_first(kMurol, 3, tW),
       "taxa admissivel = " + W + " nao aceito: deve ser maior que zero"},
      {"murol height", typed_first(kMurol, 4, tW),
       "altura = " + W + " nao aceito: deve ser maior que zero"},
      {"murol slope past the friction", again({"6", tS, "1.7", "15", "3", tP}, 5),
       "inclinacao = " + P + " nao aceito: passa do atrito (" + S + " graus)"},
      {"murol slope at -90", typed_first(kMurol, 5, tW),
       "inclinacao = " + W + " nao aceito: deve passar de -90 graus"},
      {"murol slope cosine", typed_first(kMurol, 5, "-89.9999"),
       "inclinacao = -89.9999 nao aceito: cos(i) do empuxo nao e positivo"},
      {"murol slope sine", again({"6", "89.9999", "1.7", "15", "3", "-89.9997"}, 5),
       "inclinacao = -89.9997 nao aceito: sen(phi - i) do empuxo e negativo"},
      {"murol wall too low", again({"6", "30", "1.7", "15", tS, "0", "0.5", "3"}, 4),
       "altura = " + S + " nao aceito: muro baixo demais (espessura ate 0.10 m)"},
      {"murol fck", typed_first(kMurol, 7, tW),
       "fck = " + W + " nao aceito: deve ser maior que zero"},
      {"murol steel", typed_first(kMurol, 8, tW),
       "aco = " + W + " nao aceito: deve ser maior que zero"},
      {"murol fck without fcd", typed_first(kMurol, 7, "9.5E-43"),
       "fck = " + shown("9.5E-43") + " nao aceito: fcd fica zero"},
      {"murol grade without eyd", typed_first(kMurol, 8, "1.6E-44"),
       "aco = " + shown("1.6E-44") + " nao aceito: fyd ou eyd fica zero"},
      {"murol steel type", again(typed_first(kMurol, 9, long_type), 7),
       "tipo = " + long_type.substr(0, 30) + "... nao aceito: deve ser a ou b (minuscula)"},
      {"murol base search",
       {"6", "30", "1.7", tS, "3", "0", "0.5", "150", "50", "a"},
       "taxa admissivel = " + S + " t/m2 nao atendida nem alargando a base"},
      // balcony beam
      {"vibal node count", typed_first(kVibal, 3, tW),
       "numero de nos = " + W + " nao aceito: deve ser inteiro de 3 a " +
           std::to_string(vibal::kMaxNodes)},
      {"vibal node off the plan", typed_first(kVibal, 5, tW + ",0"),
       "no 2 (" + W + " , 0) nao aceito: fora do desenho"},
      {"vibal node repeated", typed_first(kVibal, 5, "0,0"),
       "no 2 (0 , 0) nao aceito: igual ao no 1"},
      {"vibal width", typed_first(kVibal, 7, tW + ",40"),
       "base B = " + W + " nao aceito: deve ser maior que zero"},
      {"vibal height", typed_first(kVibal, 7, "20," + tW),
       "altura H = " + W + " nao aceito: deve ser maior que zero"},
      // I = (B 0.083) H^3 rounds to zero
      {"vibal section without stiffness", typed_first(kVibal, 7, tP + ",1E-20"),
       "secao " + P + " x 1E-20 cm nao aceita: J ou I fica zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Questions questions;
    const support::ScriptResult r = support::run_keys(keys(c.keys.answers), true, {&questions});
    EXPECT_NE(r.status, 1) << "a fatal error instead of the question again";
    EXPECT_TRUE(has_row(r.out, c.want)) << "no row reads: " << c.want << "\n" << r.out;
    if (c.keys.asked < 0) continue;
    // The first question asked under the message is the one first asked
    // for answer `asked`, the same row again.
    const auto& asked = questions.asked;
    ASSERT_LT(static_cast<std::size_t>(c.keys.asked), asked.size());
    const auto again_at =
        std::find_if(asked.begin() + c.keys.asked + 1, asked.end(),
                     [&](const Questions::Asked& a) { return matches(a.above, c.want); });
    ASSERT_NE(again_at, asked.end()) << "no question right under the message";
    EXPECT_EQ(again_at->row, asked[c.keys.asked].row);
  }
}

// The balcony beam's node messages name the node number, up to the largest
// count, which no test can afford to type in: written as the console writes
// any refusal, each must leave the next row free.
TEST(RefusalRows, NodeMessagesFitOneRowAtTheLargestNodeNumber) {
  const console::Real wide = std::stof(kWideNegative);
  const console::Real in_plan = -0.00012345679f;  // the widest inside the sketch
  const std::string messages[] = {
      vibal::node_off_plan(vibal::kMaxNodes, wide, wide),
      vibal::node_repeated(vibal::kMaxNodes, in_plan, in_plan),
  };
  ASSERT_EQ(console::typed_text(wide).size(), 16u);
  for (const std::string& m : messages) {
    SCOPED_TRACE(m);
    frontends::ScriptKeys none("");
    console::Console con(none);
    con.message(m);
    std::istringstream rows(console::screen_text(con));
    std::string first, second;
    std::getline(rows, first);
    std::getline(rows, second);
    EXPECT_EQ(first, m);
    EXPECT_EQ(second, "");
    EXPECT_EQ(con.row(), 2);
  }
}

}  // namespace
