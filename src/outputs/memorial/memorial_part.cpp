// The entry point of the memorial part (prumo-memorial.so).
#include "outputs/memorial/memorial_part.h"

#include "outputs/memorial/memorial.h"

const outputs::MemorialFactories* prumo_memorial_factories() {
  static const outputs::MemorialFactories factories{&outputs::make_pdf_memorial,
                                                    &outputs::make_svg_exporter};
  return &factories;
}
