// The report's bars read back as areas.
#include "modules/engineering/shown_bars.h"


#include "console/input_parse.h"

#include "modules/engineering/bars.h"

namespace engineering {

// Resolves a bar name by exact match against the table and a number by trimming its blanks and
// parsing the rest. The two area functions combine both results and give none as soon as one
// fails.
std::optional<Ext> shown_bar_area(std::string_view name) {
  for (int k = 1; k <= kBarRows; ++k)
    if (name == bar(k).name) return Ext(bar(k).area);
  return std::nullopt;
}

std::optional<Ext> shown_number(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  const std::optional<long double> v = console::whole_number(text);
  if (!v) return std::nullopt;
  return Ext(*v);
}

std::optional<Ext> area_per_metre(std::string_view name, std::string_view spacing, int legs) {
  const auto a = shown_bar_area(name);
  const auto s = shown_number(spacing);
  if (!a || !s || !(*s > 0)) return std::nullopt;
  // 100 / spacing is the number of bars in a metre: "1/2" every 20 cm with one leg gives 1.27 *
  // 100 / 20 = 6.35 cm2/m.
  return Ext(legs) * *a * 100 / *s;
}

std::optional<Ext> area_of_count(std::string_view name, std::string_view count) {
  const auto a = shown_bar_area(name);
  const auto n = shown_number(count);
  if (!a || !n) return std::nullopt;
  return *n * *a;
}

}  // namespace engineering
