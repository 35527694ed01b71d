// Realistic answers for each module: the sizes, loads and soils of small
// buildings, typed in the forms the input line accepts.
#include "tools/soak/plans.h"

#include <cmath>
#include <cstdio>

#include "shell/modules.h"

namespace soak {

namespace {

// The short name of the module with menu number `number`, as the shell's
// list gives it (the number is the plan's first answer).
std::string module_name(int number) { return shell::module_numbered(number)->name; }

}  // namespace

std::string Typist::number(double lo, double hi, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double v = std::round(uniform(lo, hi) * scale) / scale;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string text = buf;
  if (decimals > 0 && chance(0.3)) {  // 2.50 typed as 2.5
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (chance(0.05)) {
    // The same value with an exponent: 2.5 as 25E-1 or 0.25D1.
    std::snprintf(buf, sizeof buf, "%.*f%c%d", decimals + 1, v * 10, chance(0.5) ? 'E' : 'd', -1);
    text = buf;
  }
  if (chance(0.1)) text = std::string(integer(1, 3), ' ') + text;
  return text;
}

std::string Typist::list(const std::vector<std::string>& items) {
  static const char* const separators[] = {",", " , ", " ", ", "};
  const char* sep = separators[integer(0, 3)];
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? sep : "") + items[i];
  return out;
}

void Typist::maybe_refuse(const std::vector<std::pair<std::string, std::string>>& bad) {
  if (!chance(0.04)) return;
  if (bad.empty() || chance(0.25)) {
    const std::string huge = chance(0.5) ? "1E39" : "-4.5D40";
    answer(huge);
    expected_.push_back("valor " + huge + " nao aceito: passa de 3.4E+38");
    return;
  }
  const auto& [text, message] = bad[integer(0, static_cast<int>(bad.size()) - 1)];
  answer(text);
  expected_.push_back(message);
}

void Typist::material_dialog() {
  // A capital letter for the steel type brings the whole dialog back.
  const bool capital_first = chance(0.03);
  for (int pass = capital_first ? 0 : 1; pass < 2; ++pass) {
    maybe_refuse({{"0", "fck 0 kg/cm2 invalido: deve ser maior que zero"},
                  {"-150", "fck -150 kg/cm2 invalido: deve ser maior que zero"}});
    static const int fcks[] = {135, 150, 180, 200, 210, 250, 300};
    answer(chance(0.7) ? std::to_string(fcks[integer(0, 6)]) : number(120, 350, 0));
    maybe_refuse({{"0", "padrao de aco 0 invalido: deve ser maior que zero"},
                  {"aco", "padrao de aco 0 invalido: deve ser maior que zero"}});
    static const int grades[] = {24, 32, 40, 50, 60};
    answer(std::to_string(grades[integer(0, 4)]));
    if (pass == 0) {
      answer(chance(0.5) ? "A" : "B");
      expected_.push_back("aco mole (A) ou aco duro (B)? ");
      expected_.back() += keys_[keys_.size() - 2];
      expected_.back() += "\nforneca a resistencia caracteristica do concreto";
    } else {
      answer(chance(0.5) ? "a" : "b");
    }
  }
}

namespace {

// Lever beam: an edge column of a small building, its interior neighbour
// beyond the footing, soil of 10 to 40 t/m2.
Plan vigal(Rng& rng) {
  Typist t(rng);
  t.answer("1");
  t.material_dialog();
  t.answer(t.chance(0.8) ? "V" + std::to_string(t.integer(1, 40))
                         : "VIGA ALAVANCA P" + std::to_string(t.integer(1, 9)));
  const double P = t.uniform(15, 180);
  t.maybe_refuse({{"0", "carga 0 t invalida: deve ser maior que zero"},
                  {"-60", "carga -60 t invalida: deve ser maior que zero"}});
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", P);
  t.answer(buf);
  t.maybe_refuse({{"0,30", "lado A 0 cm invalido: deve ser maior que zero"},
                  {"40,-30", "lado B -30 cm invalido: nao pode ser negativo"}});
  t.answer(t.list({t.number(20, 60, 0), t.number(20, 40, 0)}));
  const double sadm = t.uniform(10, 40);
  // The interior column stands well beyond the footing the load needs.
  const double side = std::sqrt(P / sadm);
  t.maybe_refuse({{"0", "distancia 0 m invalida: deve ser maior que zero"}});
  t.answer(t.number(1.5 * side + 1, 1.5 * side + 6, 2));
  t.maybe_refuse({{"0", "taxa do solo 0 t/m2 invalida: deve ser maior que zero"},
                  {"-5", "taxa do solo -5 t/m2 invalida: deve ser maior que zero"}});
  std::snprintf(buf, sizeof buf, "%.1f", sadm);
  t.answer(buf);
  t.finish();
  return {module_name(1), t.keys(), t.expected()};
}

// One design of the continuous footing: material, soil, columns of 10 to
// 100 t at 2.5 to 5 m (now and then the full 10), beam width and cover.
void sapil_design(Typist& t) {
  t.material_dialog();
  const int n = t.chance(0.1) ? 10 : t.integer(1, 6);
  std::vector<double> loads, gaps;
  double total = 0, length = 0;
  for (int i = 0; i < n; ++i) {
    loads.push_back(std::round(t.uniform(10, 100)));
    gaps.push_back(i == 0 ? (t.chance(0.5) ? 0 : std::round(t.uniform(0, 10)) / 10)
                          : std::round(t.uniform(25, 50)) / 10);
    total += loads.back();
    length += gaps.back();
  }
  // A single column needs a spacing of its own to be centred on.
  if (n == 1 && gaps[0] == 0) gaps[0] = 1, length = 1;
  // A soil that leaves the slab at least 60 cm wide.
  const double sadm = std::min(t.uniform(10, 40), total / (0.6 * (length + 2)));
  t.maybe_refuse({{"0", "taxa do solo 0 t/m2 invalida: deve ser maior que zero"}});
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", sadm);
  t.answer(buf);
  t.maybe_refuse({{"11", "numero de colunas 11 invalido: deve ser um inteiro de 1 a 10"},
                  {"2.5", "numero de colunas 2.5 invalido: deve ser um inteiro de 1 a 10"},
                  {"0", "numero de colunas 0 invalido: deve ser um inteiro de 1 a 10"}});
  t.answer(std::to_string(n));
  for (int i = 0; i < n; ++i) {
    t.maybe_refuse({{"-10", "carga -10 t invalida: a carga nao pode ser negativa"}});
    t.answer(std::to_string(static_cast<int>(loads[i])));
    t.maybe_refuse({{"-1", "distancia -1 m invalida: a distancia nao pode ser negativa"}});
    std::snprintf(buf, sizeof buf, "%g", gaps[i]);
    t.answer(buf);
  }
  t.maybe_refuse({{"0,3", "lv 0 cm invalido: a largura da viga deve ser maior que zero"},
                  {"30,15", "cf 15 cm invalido: deve ser menor que a metade de lv"},
                  {"25,-2", "cf -2 cm invalido: o cobrimento nao pode ser negativo"}});
  t.answer(t.list({t.number(20, 40, 0), t.number(2, 5, 1)}));
  t.keys() += "  ";  // the diagram, then the result (or no bar fits)
}

// The design of the worked footing, which has a solution.
void sapil_known_design(Typist& t) {
  t.answer("200");
  t.answer("50");
  t.answer("a");
  t.answer("15");
  t.answer("2");
  for (const char* a : {"100", "0.5", "50", "4"}) t.answer(a);
  t.answer("25,3");
  t.keys() += "  ";
}

// Elevated tank: 1 to 3 m high, 1.5 to 5 m in plan.
Plan caixa(Rng& rng) {
  Typist t(rng);
  t.answer("4");
  t.material_dialog();
  t.maybe_refuse({{"0,3,5", "A = 0 nao aceito: deve ser maior que zero"},
                  {"2,-3,5", "L = -3 nao aceito: deve ser maior que zero"},
                  {"2,3", "C = 0 nao aceito: deve ser maior que zero"}});
  t.answer(t.list({t.number(1, 3, 2), t.number(1.5, 5, 2), t.number(1.5, 6, 2)}));
  t.maybe_refuse({{"10,5", "CF = 5 nao aceito com EL = 10: EL - 2 CF <= 0"},
                  {"0,2", "EL = 0 nao aceito: deve ser maior que zero"}});
  t.answer(t.list({t.number(8, 20, 0), t.number(1.5, 3, 1)}));
  t.finish();
  return {module_name(4), t.keys(), t.expected()};
}

// Buried tank: 2 to 8 m long, 1.5 to 5 m wide, 1 to 3 m deep.
Plan tanque(Rng& rng) {
  Typist t(rng);
  t.answer("5");
  t.material_dialog();
  t.maybe_refuse({{"0,3,2", "Comp = 0 nao aceito: deve ser maior que zero"},
                  {"5,3,-2", "Prof = -2 nao aceito: deve ser maior que zero"}});
  t.answer(t.list({t.number(2, 8, 2), t.number(1.5, 5, 2), t.number(1, 3, 2)}));
  t.maybe_refuse({{"12,6", "CF = 6 nao aceito com EL = 12: EL - 2 CF <= 0"}});
  t.answer(t.list({t.number(10, 25, 0), t.number(2, 4, 1)}));
  t.finish();
  return {module_name(5), t.keys(), t.expected()};
}

// Retaining wall: sand and clay of 20 to 40 degrees, 2.2 to 5 m high.
Plan murol(Rng& rng) {
  Typist t(rng);
  t.answer("6");
  const double phi = std::round(t.uniform(20, 40));
  t.maybe_refuse({{"0", "angulo de atrito = 0 nao aceito: deve estar entre 0 e 90 graus"},
                  {"95", "angulo de atrito = 95 nao aceito: deve estar entre 0 e 90 graus"}});
  t.answer(std::to_string(static_cast<int>(phi)));
  t.maybe_refuse({{"-1.7", "peso especifico = -1.7 nao aceito: deve ser maior que zero"}});
  t.answer(t.number(1.6, 2.0, 2));
  t.maybe_refuse({{"0", "taxa admissivel = 0 nao aceito: deve ser maior que zero"}});
  t.answer(t.number(10, 40, 0));
  t.maybe_refuse({{"0", "altura = 0 nao aceito: deve ser maior que zero"}});
  // Walls from 2.2 m: a lower one may need a stem thinner than the module designs.
  t.answer(t.number(2.2, 5, 2));
  t.maybe_refuse({{std::to_string(static_cast<int>(phi) + 5),
                   "inclinacao = " + std::to_string(static_cast<int>(phi) + 5) +
                       " nao aceito: passa do atrito"},
                  {"-90", "inclinacao = -90 nao aceito: deve passar de -90 graus"}});
  t.answer(t.chance(0.5) ? "0" : t.number(0, phi - 5, 0));
  t.answer(t.chance(0.4) ? "0" : t.number(0, 2, 1));
  const bool capital = t.chance(0.04);
  for (int pass = capital ? 0 : 1; pass < 2; ++pass) {
    t.maybe_refuse({{"0", "fck = 0 nao aceito: deve ser maior que zero"}});
    t.answer(t.number(150, 300, 0));
    t.maybe_refuse({{"-50", "aco = -50 nao aceito: deve ser maior que zero"}});
    t.answer(t.chance(0.5) ? "50" : "60");
    if (pass == 0) {
      t.answer("A");
      t.expected().push_back("tipo = A nao aceito: deve ser a ou b (minuscula)");
    } else {
      t.answer(t.chance(0.5) ? "a" : "b");
    }
  }
  t.keys() += "  ";  // the result screen; the module ends the program
  return {module_name(6), t.keys(), t.expected()};
}

// Balcony beam: a slab edge in plan, out from the wall, along it and back,
// 4 to 10 nodes over 2 to 9 m, loads of 0.5 to 5 t at the interior nodes,
// printed now and then.
Plan vibal(Rng& rng) {
  Typist t(rng);
  t.answer("2");
  const int printed = t.integer(0, 9);
  t.answer(printed == 0 ? "S" : printed == 1 ? "s" : printed == 2 ? "" : "n");
  t.answer("VB" + std::to_string(t.integer(1, 30)));
  const int n = t.integer(4, 10);
  t.maybe_refuse({{"2", "numero de nos = 2 nao aceito: deve ser inteiro de 3 a "},
                  {"4.5", "numero de nos = 4.5 nao aceito: deve ser inteiro de 3 a "}});
  t.answer(std::to_string(n));
  // Two nodes on the way out, n - 4 along the front, two on the way back.
  const double depth = std::round(t.uniform(8, 25)) / 10;
  const double width = std::round(t.uniform(20, 90)) / 10;
  std::vector<std::pair<double, double>> nodes = {{0, 0}, {0, depth / 2}, {0, depth}};
  const int front = n - 4;
  for (int k = 1; k <= front - 1; ++k) nodes.push_back({width * k / front, depth});
  nodes.push_back({width, depth});
  nodes.push_back({width, 0});
  if (front == 0) nodes.erase(nodes.begin() + 1);  // four nodes: out, across, back
  char buf[64];
  std::string previous;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%.2f", nodes[i].first);
    const std::string x = buf;
    std::snprintf(buf, sizeof buf, "%.2f", nodes[i].second);
    if (i > 0 && t.chance(0.04)) {
      // The previous node again: a member of no length.
      t.answer(previous);
      t.expected().push_back("nao aceito: igual ao no " + std::to_string(i));
    }
    previous = t.list({x, buf});
    t.answer(previous);
  }
  t.maybe_refuse({{"0,40", "base B = 0 nao aceito: deve ser maior que zero"},
                  {"20,-40", "altura H = -40 nao aceito: deve ser maior que zero"}});
  t.answer(t.list({t.number(12, 30, 0), t.number(30, 60, 0)}));
  for (int i = 2; i <= n - 1; ++i) t.answer(t.number(0.5, 5, 2));
  t.finish();
  return {module_name(2), t.keys(), t.expected(), true};
}

}  // namespace

Plan make_sapil_plan(Rng& rng, int designs) {
  Typist t(rng);
  t.answer("3");
  t.answer(t.chance(0.5) ? "SAPATA S" + std::to_string(t.integer(1, 20))
                         : "S" + std::to_string(t.integer(1, 9)));
  for (int i = 1; i <= designs; ++i) {
    if (i == designs && designs > 1)
      sapil_known_design(t);
    else
      sapil_design(t);
  }
  t.finish();
  return {module_name(3), t.keys(), t.expected()};
}

bool has_plan(int choice) { return choice >= 1 && choice <= 6; }

Plan make_plan(int choice, Rng& rng) {
  switch (choice) {
    case 1:
      return vigal(rng);
    case 2:
      return vibal(rng);
    case 3:
      return make_sapil_plan(rng, 1);
    case 4:
      return caixa(rng);
    case 5:
      return tanque(rng);
    case 6:
      return murol(rng);
    default:
      break;
  }
  return {};
}

}  // namespace soak
