// The structural model of the balcony beam, built from the answers.
#include "modules/vibal/model.h"

#include "console/numtext.h"

namespace vibal {

void size_tables(Model& m, std::int32_t N) {
  m.N = N;
  m.x.assign(N + 1, Real());
  m.y.assign(N + 1, Real());
  m.P.assign(N + 1, Real());
  m.ID.assign(N + 1, {});
  m.cx.assign(N + 1, Real());
  m.cy.assign(N + 1, Real());
  m.L.assign(N, Real());
  m.MC.assign(N, {});
}

void number_equations(Model& m) {
  const std::int32_t N = m.N;
  for (int k = 1; k <= 3; ++k) {
    m.ID[1][k] = 1;
    m.ID[N][k] = 1;
  }
  // One pass: a mark means restrained (code 0), a free one takes the next number.
  m.neq = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    for (int k = 1; k <= 3; ++k) {
      if (m.ID[i][k] == 0) {
        ++m.neq;
        m.ID[i][k] = m.neq;
      } else {
        m.ID[i][k] = 0;
      }
    }
  }
}

void build_members(Model& m) {
  for (std::int32_t j = 1; j <= m.N - 1; ++j) {
    const std::int32_t a = j, b = j + 1;
    const Real dx = m.x[b] - m.x[a];
    const Real dy = m.y[b] - m.y[a];
    m.L[j] = console::sqrt(console::sq(dx) + console::sq(dy));
    m.cx[j] = dx / m.L[j];
    m.cy[j] = dy / m.L[j];
    for (int k = 1; k <= 3; ++k) {
      m.MC[j][k] = m.ID[a][k];
      m.MC[j][k + 3] = m.ID[b][k];
    }
  }
}

Section section_of(Real B_cm, Real H_cm) {
  Section s;
  s.B = B_cm / 100;
  s.H = H_cm / 100;
  // The factor of I is 0.083, a little below 1/12.
  s.J = (s.H * 0.23) * (Ext(s.B) * s.B * s.B);
  s.I = (s.B * 0.083) * (Ext(s.H) * s.H * s.H);
  return s;
}

void section_constants(Model& m) {
  m.B_text = console::string_form(m.B);
  m.H_text = console::string_form(m.H);
  const Section s = section_of(m.B, m.H);
  m.B = s.B;
  m.H = s.H;
  m.J = s.J;
  m.I = s.I;
}

void build_loads(const Model& m, std::vector<Real>& F) {
  for (std::int32_t i = 2; i <= m.N - 1; ++i) {
    F[m.ID[i][1]] = 0;
    F[m.ID[i][2]] = 0;
    F[m.ID[i][3]] = m.P[i];
  }
}

}  // namespace vibal
