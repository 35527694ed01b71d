// The lines shown beside the screen, written out in tests with their kind
// (not_met("ATENCAO a"), remedy("  para atender: A"), ...), and printed
// with it when an expectation fails.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "outputs/checks_text.h"

namespace outputs {

inline void PrintTo(const SideLine& line, std::ostream* os) {
  const char* kind = "?";
  switch (line.kind) {
    case SideKind::kNotMet: kind = "not_met"; break;
    case SideKind::kRemedy: kind = "remedy"; break;
    case SideKind::kMore: kind = "more"; break;
    case SideKind::kNote: kind = "note"; break;
    case SideKind::kHint: kind = "hint"; break;
    case SideKind::kWarning: kind = "warning"; break;
  }
  *os << kind << "(\"" << line.text << "\")";
}

}  // namespace outputs

namespace support {

inline outputs::SideLine not_met(std::string text) { return {std::move(text), outputs::SideKind::kNotMet}; }
inline outputs::SideLine remedy(std::string text) { return {std::move(text), outputs::SideKind::kRemedy}; }
inline outputs::SideLine more(std::string text) { return {std::move(text), outputs::SideKind::kMore}; }
inline outputs::SideLine note(std::string text) { return {std::move(text), outputs::SideKind::kNote}; }
inline outputs::SideLine hint(std::string text) { return {std::move(text), outputs::SideKind::kHint}; }
inline outputs::SideLine warning(std::string text) { return {std::move(text), outputs::SideKind::kWarning}; }

}  // namespace support
