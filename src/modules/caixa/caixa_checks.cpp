// The elevated tank's independent checks.
#include "modules/caixa/caixa_checks.h"

#include "modules/engineering/section_checks.h"

namespace caixa {

// Cases and positions share an index, n1 at 0 to n7 at 6, so each position is checked under the
// moment and tension it was designed for.
void add_checks(engineering::Checks& rows, const Answers& in, const Results& res) {
  engineering::add_slab_position_checks(rows, in.material, in.EL, in.CF, res.cases, res.positions);
}

void verify(console::Console& con, const Answers& in, const Results& res) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, in, res); });
}

}  // namespace caixa
