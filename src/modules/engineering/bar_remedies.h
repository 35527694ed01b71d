// What would meet a check of bars not met, from the program's bar table
// (bars.h): the stirrups as a bar and a spacing in whole centimetres, and so
// many bars of one size at each face of a beam. Areas in cm2 (per metre for
// stirrups), spacings in cm, moments in t.cm.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/real.h"
#include "modules/engineering/material.h"

namespace engineering {

using console::Ext;

// The least whole number n from `from` to `to` for which met(n), when met is
// false below some value and true from it on (a dimension that meets a row
// once it is large enough); none when not even `to` meets it. By bisection,
// so that a range of any size takes a few dozen trials.
std::optional<Ext> least_whole(Ext from, Ext to, const std::function<bool(Ext)>& met);

// A bar of the table at a spacing.
struct SpacedBar {
  int row;      // 1 to kBarRows
  int spacing;  // whole cm
};

// The thinnest bar of the table whose `legs` legs carry `required` cm2/m at
// a spacing of whole centimetres (cut down, so that it carries at least
// that, and at most 20) not below `min_spacing`; none when even the thickest
// bar must stand closer.
std::optional<SpacedBar> stirrups_for(Ext required, int legs, int min_spacing);

// The remedy line of a stirrup row: "estribos de N ramos 3/8 c/ 12
// (>= 11.41 cm2/m)", or that no bar of the table reaches the area at the
// least spacing.
std::string stirrup_remedy(Ext required, int legs, int min_spacing);

// The thinnest bar of which `count` at each face of a section b wide, d
// deep with the other face's bars at d2 (the same count and size), give a
// resisting moment of at least Msd (t.cm); none past the table.
std::optional<int> bars_each_face_for(const Material& m, Ext b, Ext d, Ext d2, int count, Ext Msd);

// The remedy line of such a section's bending row: "6 ferros de 7/8 em cada
// face", or that no bar of the table is enough.
std::string bars_each_face_remedy(const Material& m, Ext b, Ext d, Ext d2, int count, Ext Msd);

// The thinnest bar of the table, at the largest spacing in whole centimetres
// (at most 20, not below `min_spacing`), whose bars give a slab strip 100 cm
// wide and d deep a resisting moment of at least Msd (t.cm per metre).
std::optional<SpacedBar> slab_bars_for(const Material& m, Ext d, Ext Msd, int min_spacing);

// The remedy line of a slab's bending row: "ferros 1/2 c/ 14", or that no
// bar of the table is enough.
std::string slab_bars_remedy(const Material& m, Ext d, Ext Msd, int min_spacing);

}  // namespace engineering
