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
  static constexpr const char* kNames[] = {"not_met", "remedy", "more", "note", "hint", "warning"};
  *os << kNames[static_cast<int>(line.kind)] << "(\"" << line.text << "\")";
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
