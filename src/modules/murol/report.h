// The retaining wall result screen: the fixed drawing of the wall on the
// graphics screen, the legend of data and results from column 45, and the
// moment and thrust written inside the drawing.
// Rows and columns count from 1; pixels from 0, x to the right, y down.
#pragma once

#include <string>

#include "console/console.h"
#include "modules/murol/calculation.h"

namespace murol {

// Every shown value: the string form of its hundredths cut (cut, not rounded).
std::string value_text(Real v);

// The texts of the legend and of the two values inside the drawing.
struct Legend {
  std::string Hm, i, SC, gamma_s, phi_s;
  std::string PC, D, L1, L2, L3;
  std::string n1, n2, n3;
  std::string ST, SE, sigma1, sigma2;
  std::string ciz_muro, ciz_base;
  std::string Mom, Cor;
};

Legend legend_texts(const Answers& in, const Results& res);

// The drawing of the wall, the same for every wall (the screen already selected).
void draw_wall(console::Console& con);
// Selects the graphics screen and writes the whole result screen.
void show_results(console::Console& con, const Legend& legend);
// The line that says the base search gave up on the allowable soil pressure.
std::string search_failure_text(Real sadm);

}  // namespace murol
