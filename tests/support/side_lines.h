// The lines shown beside the screen, written out in tests with their kind
// (not_met("ATENCAO a"), remedy("  para atender: A"), ...), and printed
// with it when an expectation fails.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "outputs/verifications.h"

namespace console {

inline void PrintTo(const SideLine& line, std::ostream* os) {
  static constexpr const char* kNames[] = {"not_met", "remedy", "more", "note", "hint", "warning"};
  *os << kNames[static_cast<int>(line.kind)] << "(\"" << line.text << "\")";
}

}  // namespace console

namespace support {

inline console::SideLine not_met(std::string text) { return {std::move(text), console::SideKind::kNotMet}; }
inline console::SideLine remedy(std::string text) { return {std::move(text), console::SideKind::kRemedy}; }
inline console::SideLine more(std::string text) { return {std::move(text), console::SideKind::kMore}; }
inline console::SideLine note(std::string text) { return {std::move(text), console::SideKind::kNote}; }
inline console::SideLine hint(std::string text) { return {std::move(text), console::SideKind::kHint}; }
inline console::SideLine warning(std::string text) { return {std::move(text), console::SideKind::kWarning}; }

}  // namespace support
