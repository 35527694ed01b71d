// The entry point of the memorial part (prumo-memorial.so).
#include "outputs/memorial/memorial_part.h"

#include "outputs/memorial/memorial.h"

const console::MemorialFactories* prumo_memorial_factories() {
  static const console::MemorialFactories factories{&console::make_pdf_memorial,
                                                    &console::make_svg_exporter};
  return &factories;
}
