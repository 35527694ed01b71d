// The list of the calculation modules.
#include "shell/modules.h"

#include <algorithm>
#include <iterator>

#include "modules/caixa/caixa.h"
#include "modules/murol/murol.h"
#include "modules/sapil/sapil.h"
#include "modules/tanque/tanque.h"
#include "modules/vibal/vibal.h"
#include "modules/vigal/vigal.h"

namespace shell {

namespace {

// Holds the table of modules and finds a row by its number or its title. The table is constant and
// lasts for the whole program, so the span and the pointers given out stay valid and nobody frees
// them. Row order matters: the menu prints the rows as they stand and runs the first one for a
// choice such as 2.5.
constexpr Module kModules[] = {
    {1, "vigal", "VIGAL viga alavanca", "(1).VIGAL......viga alavanca", vigal::run, false},
    {2, "vibal", "VIBAL viga balcao", "(2).VIBAL......viga balcao", vibal::run, false},
    {3, "sapil", "SAPIL sapata sob pilares", "(3).SAPIL......sapata sob pilares", sapil::run,
     false},
    {4, "caixa", "CAIXA reservatorio superior", "(4).CAIXA......reser.sup.(aberto)", caixa::run,
     false},
    {5, "tanque", "TANQUE reservatorio inferior", "(5).TANQUE.....reser.inf.(aberto)", tanque::run,
     false},
    // The retaining wall ends the program when it is done.
    {6, "murol", "MUROL muro em L", "(6).MUROL......muro em 'L'.(flexivel)", murol::run, true},
};

}  // namespace

std::span<const Module> modules() { return kModules; }

const Module* module_numbered(int number) {
  // Compares the number field, not the position, so 0 or 7 simply finds no row.
  const auto* m = std::find_if(std::begin(kModules), std::end(kModules),
                               [&](const Module& k) { return k.number == number; });
  return m == std::end(kModules) ? nullptr : m;
}

const Module* module_titled(std::string_view title) {
  // The string_view comparison covers the whole text and its case: "VIGAL" alone does not find
  // "VIGAL viga alavanca".
  const auto* m = std::find_if(std::begin(kModules), std::end(kModules),
                               [&](const Module& k) { return title == k.title; });
  return m == std::end(kModules) ? nullptr : m;
}

}  // namespace shell
