// The entry point of the memorial part (prumo-memorial.so).
#include "console/memorial_part.h"

#include "console/memorial.h"

const console::MemorialFactories* prumo_memorial_factories() {
  static const console::MemorialFactories factories{&console::make_pdf_memorial,
                                                    &console::make_svg_exporter};
  return &factories;
}
