// The elevated tank's independent checks.
#include "modules/caixa/caixa_checks.h"

#include <string>

#include "modules/engineering/section_checks.h"

namespace caixa {

void add_checks(engineering::Checks& rows, const Answers& in, const Results& res) {
  for (std::size_t i = 0; i < res.positions.size(); ++i)
    rows.push_back(engineering::slab_position_check(in.material, "n" + std::to_string(i + 1),
                                                    in.EL, in.CF, res.cases[i].M,
                                                    res.cases[i].T, res.positions[i]));
}

void verify(console::Console& con, const Answers& in, const Results& res) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, in, res); });
}

}  // namespace caixa
