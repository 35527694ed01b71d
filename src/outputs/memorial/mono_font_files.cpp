// The monospaced font from the files that come with the program, in the
// folder `fonts` beside it (the Windows zip): DejaVuSansMono.ttf and
// DejaVuSansMono-Bold.ttf, the same files as Debian's fonts-dejavu-core, so
// that the memorial has the same text and pages as on Linux. The files are
// read whole through the platform's file names (a folder in any language)
// and handed to FreeType from memory; they stay loaded to the end of the
// run. When a file is missing, the font is asked for by name, as on Linux.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo-ft.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "outputs/memorial/mono_font.h"
#include "platform/files.h"
#include "platform/image.h"

namespace outputs {
namespace {

// One face of the font, loaded on first use; nullptr when its file is not
// there or FreeType cannot read it.
cairo_font_face_t* load_face(const char* file_name) {
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
  const auto path = platform::executable_path().parent_path() / "fonts" / file_name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto* bytes = new std::vector<FT_Byte>(std::istreambuf_iterator<char>(in), {});
  FT_Face face = nullptr;
  if (bytes->empty() ||
      FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0) {
    delete bytes;
    return nullptr;
  }
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

void select_mono_font(cairo_t* cr, bool bold) {
  static cairo_font_face_t* const normal_face = load_face("DejaVuSansMono.ttf");
  static cairo_font_face_t* const bold_face = load_face("DejaVuSansMono-Bold.ttf");
  cairo_font_face_t* face = bold ? bold_face : normal_face;
  if (face) {
    cairo_set_font_face(cr, face);
  } else {
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
}

}  // namespace outputs
