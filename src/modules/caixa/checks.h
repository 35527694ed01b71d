// The elevated tank's independent checks: each of the seven positions'
// moment under its tension, both factored, against the bars of the face the
// moment puts in tension, and the crack width at the water's face, inside.
//
// The faces, as the sketch lays the bars: n1 runs along the inside of
// portico 1 (up a wall, across the bottom, up the other wall), n2 along its
// outside; n3 and n4 the same in portico 2; n5 is a closed ring inside, n6 and
// n7 the ring's spans outside. A corner moment (n1, n3, n5) puts the inside in
// tension; a span moment (n2, n4, n6, n7) the outside, and where it is
// negative the inside, whose bars are those of the corner of its frame.
#pragma once

#include <cstddef>

#include "console/console.h"
#include "modules/caixa/calculation.h"
#include "modules/engineering/verification.h"

namespace caixa {

// The position (0 for n1) whose bars lie inside where position i lies: its
// frame's corner position.
std::size_t inner_position(std::size_t i);

// The bending rows n1 to n7, then the crack width of every position whose
// moment puts the inside in tension. Throws console::Fatal on an arithmetic
// fault.
void add_checks(engineering::Checks& rows, const Answers& in, const Results& res);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Answers& in, const Results& res);

}  // namespace caixa
