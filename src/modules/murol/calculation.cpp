// The retaining wall calculation: thrust, base search, reinforcement.
#include "modules/murol/calculation.h"

#include <cstdlib>

#include "console/numtext.h"
#include "modules/engineering/steel.h"

namespace murol {

Real degree_factor() {
  // the degree factor is built from 3.1416, not from pi
  const Real rad = Ext(3.1416) / 180;
  return rad;
}

CoulombRoots coulomb_roots(Real rad, Real phi, Real i) {
  return {sin(rad * phi) * sin(rad * (phi - i)), cos(rad * i)};
}

Thrust earth_thrust(const Answers& in) {
  Thrust th;
  th.hp = in.SC / in.gamma + in.H;
  th.rad = degree_factor();
  // Coulomb: vertical back, no wall friction, backfill sloping at i
  const CoulombRoots roots = coulomb_roots(th.rad, in.phi, in.i);
  th.Ka = sq(cos(th.rad * in.phi)) * roots.slope / sq(sqrt(roots.friction) + sqrt(roots.slope));
  // triangular pressure over the equivalent height
  th.Ea = ((in.gamma * th.Ka) * sq(th.hp)) / 2;
  th.M = (th.hp * th.Ea) / 3;
  th.M = floor(100 * th.M + 0.5) / 100;
  // A moment that rounds to nothing (or below) is refused by
  // refusal_of_wall_height before any design; the thickness stays 0 then.
  if (th.M > 0) th.t = sqrt(th.M) / 10 + 0.03;
  th.Cor = floor(100 * th.Ea + 0.5) / 100;
  return th;
}

Base base_search(const Answers& in, const Thrust& th) {
  Base b;
  b.Lt = in.H / 8;
  b.B = in.H / 2;
  b.Lh = (b.B - b.Lt) - th.t;
  while (b.passes < kMaxPasses) {
    ++b.passes;
    b.Ws = b.Lh * (in.H * in.gamma + cos(in.i * th.rad) * in.SC);
    b.Wst = (th.t * in.H) * 2.5;
    b.Wb = (th.t * b.B) * 2.5;
    b.N = (b.Wst + b.Ws) + b.Wb;
    // the whole vertical load is taken at the middle of the heel
    b.Mr = ((th.t + b.Lt) + b.Lh / 2) * b.N;
    b.ST = floor((b.Mr / th.M) * 100) / 100;
    // friction coefficient 0.4 under the base
    b.SE = floor(((b.N * 0.4) / th.Ea) * 100) / 100;
    if (b.SE < 1.5) {
      // sliding: a longer heel carries more soil; the width follows it
      b.Lh = 0.05 + b.Lh;
      b.B = (b.Lt + b.Lh) + th.t;
      ++b.heel_steps;
      continue;
    }
    b.u = (b.Mr - th.M) / b.N;
    b.e = b.B / 2 - b.u;
    b.Me = b.e * b.N;
    if (b.B / 2 <= b.u) {
      // resultant at or behind the middle: widen the base alone
      b.B = 0.1 + b.B;
      ++b.widen_steps;
      continue;
    }
    b.W = sq(b.B) / 6;
    // The 0.5 is added to the pressure in t/m2 before the scaling by 100; with
    // the whole-number rounding below it rounds the linear pressure up.
    b.sigma1 = floor(100 * ((b.N / b.B + b.Me / b.W) + 0.5)) / 100;
    b.sigma2 = floor(100 * ((b.N / b.B - b.Me / b.W) + 0.5)) / 100;
    if (b.sigma1 > in.sadm) {
      // front pressure too high: a longer toe; the width follows it
      b.Lt = 0.05 + b.Lt;
      b.B = (b.Lt + b.Lh) + th.t;
      ++b.toe_steps;
      continue;
    }
    b.converged = true;
    break;
  }
  if (!b.converged) return b;
  b.sigma1 = floor(0.5 + b.sigma1);
  b.sigma2 = floor(0.5 + b.sigma2);
  // the shown toe reaches to the middle of the stem
  b.L1 = floor(100 * (b.Lt - th.t / 2)) / 100;
  b.PC = floor(100 * th.t) / 100;
  b.L3 = floor(100 * ((b.B - b.L1) - th.t)) / 100;
  b.D = 0.12;
  return b;
}

SectionDesign section_design(const engineering::Material& m, Real Md, Real b, Real h) {
  SectionDesign s;
  s.d = h - kCover;
  s.a = s.d - kCover;
  s.k = ((Md / b) / m.fcd) / sq(s.d);
  if (s.k <= m.mulim) {
    s.single = true;
    s.xi = 1.25 - sqrt(1.5625 - s.k * 3.6765);
    s.z = s.d * (1 - s.xi * 0.4);
    // strain of the tension steel, per mille
    s.eps = ((1 - s.xi) / s.xi) * 3.5;
    s.sigma = engineering::sigma_s(m, s.eps);
    s.As = (Md / s.z) / s.sigma;
    // minimum steel: 0.15 % of the section
    s.Asmin = ((b * 0.15) * h) / 100;
    if (s.Asmin > s.As) s.As = s.Asmin;
  } else {
    s.single = false;
    s.Mlim = ((b * m.mulim) * m.fcd) * sq(s.d);
    s.dM = Md - s.Mlim;
    s.sigma = engineering::sigma_s(m, ((1 - m.xilim) / m.xilim) * 3.5);
    // the limit moment on the concrete lever, the excess on the two layers
    s.As = (s.Mlim / (s.d * m.zetalim)) / s.sigma + (s.dM / s.a) / s.sigma;
  }
  return s;
}

Real shear_stress(Real V, Real b, Real h) { return ((V * 1560) / b) / h; }

Reinforcement reinforce(const engineering::Material& m, const Thrust& th, const Base& base) {
  Reinforcement r;
  const Real b = 100;
  const Real h = 100 * th.t;
  r.n1 = 2.5;
  // stem at its foot, for the moment of the thrust
  r.Md_stem = th.M * 140;
  r.stem = section_design(m, r.Md_stem, b, h);
  r.n2 = floor(100 * r.stem.As + 0.5) / 100;
  r.tau_w = floor(100 * shear_stress(th.Cor, b, h) + 0.5) / 100;
  // toe at the face of the stem, under the front pressure taken as uniform
  r.Md_toe = ((sq(base.Lt) * base.sigma1) / 2) * 140;
  r.toe = section_design(m, r.Md_toe, b, h);
  r.n3 = floor(100 * r.toe.As + 0.5) / 100;
  const Real V = base.Lt * base.sigma1;
  r.tau_b = floor(100 * shear_stress(V, b, h) + 0.5) / 100;
  return r;
}

Results calculate(const Answers& in) {
  Results r;
  r.thrust = earth_thrust(in);
  r.base = base_search(in, r.thrust);
  if (r.base.converged) r.steel = reinforce(in.material, r.thrust, r.base);
  return r;
}


std::string refusal_of_friction_angle(Real phi) {
  if (phi > 0 && phi < 90) return {};
  return "angulo de atrito = " + console::typed_text(phi) + " nao aceito: deve estar entre 0 e 90 graus";
}

std::string refusal_of_concrete(Real fck) {
  if (std::string m = refusal_unless_positive("fck", fck); !m.empty()) return m;
  if (engineering::concrete_design_positive(fck)) return {};
  return "fck = " + console::typed_text(fck) + " nao aceito: fcd fica zero";
}

std::string refusal_of_steel(Real grade) {
  if (std::string m = refusal_unless_positive("aco", grade); !m.empty()) return m;
  if (engineering::steel_design_positive(grade)) return {};
  return "aco = " + console::typed_text(grade) + " nao aceito: fyd ou eyd fica zero";
}

std::string refusal_of_slope(Real i, Real phi) {
  if (i > phi)
    return "inclinacao = " + console::typed_text(i) + " nao aceito: passa do atrito (" +
           console::typed_text(phi) + " graus)";
  if (i <= -90) return "inclinacao = " + console::typed_text(i) + " nao aceito: deve passar de -90 graus";
  // Just above -90 degrees the coefficient may still fail: decided from the
  // very values it takes the roots of, so that every slope accepted here can
  // be computed.
  const CoulombRoots roots = coulomb_roots(degree_factor(), phi, i);
  if (!(roots.slope > 0))
    return "inclinacao = " + console::typed_text(i) + " nao aceito: cos(i) do empuxo nao e positivo";
  if (!(roots.friction >= 0))
    return "inclinacao = " + console::typed_text(i) + " nao aceito: sen(phi - i) do empuxo e negativo";
  return {};
}

std::string refusal_of_steel_type(const std::string& type) {
  if (type == "a" || type == "b") return {};
  // a typed text may be as long as the input line: the message names its
  // beginning, so that it stays on one row
  constexpr std::size_t kShown = 30;
  const std::string shown = type.size() > kShown ? type.substr(0, kShown) + "..." : type;
  return "tipo = " + shown + " nao aceito: deve ser a ou b (minuscula)";
}

std::string refusal_of_wall_height(const Answers& in) {
  const Thrust th = earth_thrust(in);
  bool thick_enough = false;
  if (th.M > 0) {
    // the same effective depth and layer distance as the section design
    const Real h = 100 * th.t;
    const Real d = h - kCover;
    const Real a = d - kCover;
    thick_enough = a > 0;
  }
  if (thick_enough) return {};
  return "altura = " + console::typed_text(in.H) +
         " nao aceito: muro baixo demais (espessura ate 0.10 m)";
}

}  // namespace murol
