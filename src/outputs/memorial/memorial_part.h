// The calculation memorial and the SVG drawings as the program uses them:
// the part prumo-memorial.so, loaded only for --pdf and --svg, and its one
// entry point. Nothing here needs cairo, so the executable itself never
// links it and a run without those options never loads it.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "console/console.h"
#include "outputs/memorial_heading.h"

namespace outputs {

// The factories of outputs/memorial/memorial.h, handed over by the part.
struct MemorialFactories {
  // See make_pdf_memorial.
  std::unique_ptr<console::Observer> (*pdf_memorial)(const std::string& path, const std::string& version,
                                            const MemorialHeading& heading, bool at_every_pause,
                                            std::ostream& messages, std::string& error);
  // See make_svg_exporter.
  std::unique_ptr<console::Observer> (*svg_exporter)(const std::string& dir, std::ostream& messages);
};

}  // namespace outputs

// The part's entry point: its factories, which stay valid while the program
// runs (a part once loaded is never unloaded).
#ifdef _WIN32
// Linked into prumo.exe, and exported from it so that the program finds it
// by name as it finds a part's.
extern "C" __declspec(dllexport) const outputs::MemorialFactories* prumo_memorial_factories();
#else
extern "C" const outputs::MemorialFactories* prumo_memorial_factories();
#endif
using PrumoMemorialFactories = decltype(prumo_memorial_factories);
inline constexpr const char* kPrumoMemorialPart = "memorial";
inline constexpr const char* kPrumoMemorialEntry = "prumo_memorial_factories";
