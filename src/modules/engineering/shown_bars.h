// The bars of a report read back as the engineer reads them: a bar named as
// the bar table names it ("1/2", "1 1/8"), a count or a spacing in the
// program's number text (" 14", " 12.5"), and the steel area they give.
// Areas in cm2, spacings in cm.
#pragma once

#include <optional>
#include <string_view>

#include "console/real.h"

namespace engineering {

using console::Ext;

// The area of the bar the report names; none for a name the table lacks.
std::optional<Ext> shown_bar_area(std::string_view name);

// A number as the report writes it (blanks around it allowed); none when the
// text is not one number.
std::optional<Ext> shown_number(std::string_view text);

// Steel area per metre, cm2/m, of a bar named `name` laid every `spacing`
// (the report's texts), with `legs` legs to a stirrup (1 for plain bars).
// None when either text does not read or the spacing is not above zero.
std::optional<Ext> area_per_metre(std::string_view name, std::string_view spacing, int legs);

// Steel area, cm2, of `count` bars named `name` (the report's texts).
std::optional<Ext> area_of_count(std::string_view name, std::string_view count);

}  // namespace engineering
