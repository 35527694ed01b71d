// The elevated tank's independent checks. Units of calculation.h: tm/m, t/m.
#include "modules/caixa/checks.h"

#include <array>
#include <string>

#include "modules/engineering/tank_face_checks.h"

namespace caixa {

namespace {

constexpr char kBendingMethod[] =
    "flexo-tracao, Nd = 1.4 T; bloco 0.8x a 0.85fcd (NBR 6118), gama f 1.4";
constexpr char kCrackMethod[] =
    "wk = min(w1, w2), NBR 6118 17.3.3.2; estadio II, M e T sem majorar";

}  // namespace

std::size_t inner_position(std::size_t i) {
  if (i < 2) return 0;  // portico 1
  if (i < 4) return 2;  // portico 2
  return 4;             // the ring
}

void add_checks(engineering::Checks& rows, const Answers& in, const Results& res) {
  const engineering::Material& m = in.material;
  // the face each position's moment puts in tension, and whether it is the inside
  struct Face {
    std::size_t bars;  // the position whose bars lie there
    bool inside;
  };
  std::array<Face, 7> faces;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const bool corner = inner_position(i) == i;
    const bool negative = res.cases[i].M < 0;
    // a corner's moment is never negative in these frames (both its fixed-end moments are not)
    faces[i].inside = corner != negative;
    faces[i].bars = negative && !corner ? inner_position(i) : i;
  }

  for (std::size_t i = 0; i < faces.size(); ++i) {
    const DesignCase& c = res.cases[i];
    const std::string label = "n" + std::to_string(i + 1);
    const Position& own = res.positions[i];
    const engineering::SlabBars b = engineering::slab_bars(res.positions[faces[i].bars]);
    if (faces[i].bars == i) {
      // a position that needed compression steel has its bars at both faces
      const Ext As2 = b.As && own.section.As2 > 0 ? *b.As : Ext(0);
      rows.push_back(engineering::face_bending_check(m, label, in.EL, in.CF, c.M, c.T, b.As, As2,
                                                     kBendingMethod));
    } else {
      rows.push_back(engineering::face_bending_check(
          m, label + " negativo, ferros n" + std::to_string(faces[i].bars + 1), in.EL, in.CF,
          -Ext(c.M), c.T, b.As, 0, kBendingMethod));
    }
  }

  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (!faces[i].inside) continue;  // the outside is dry
    const DesignCase& c = res.cases[i];
    const engineering::SlabBars b = engineering::slab_bars(res.positions[faces[i].bars]);
    if (!b.As) continue;  // no bar: the bending row already says so
    rows.push_back(engineering::crack_check(
        m, "abertura de fissuras n" + std::to_string(i + 1) + ", face interna (mm)", in.EL, in.CF,
        fabs(Ext(c.M)), c.T, b.name, b.bar_area, *b.As, kCrackMethod));
  }
}

void verify(console::Console& con, const Answers& in, const Results& res) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, in, res); });
}

}  // namespace caixa
