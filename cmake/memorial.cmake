# The calculation memorial (--pdf) and the SVG drawings (--svg): every use of
# cairo is in the prumo_memorial library, behind console/memorial.h, built
# when cairo is found. Without cairo the program builds as before and the
# options say that they are not available.
option(PRUMO_MEMORIAL "Build the PDF memorial and SVG drawings when cairo is found" ON)

if(PRUMO_MEMORIAL)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(PRUMO_CAIRO QUIET IMPORTED_TARGET cairo)
  endif()
endif()

if(PRUMO_CAIRO_FOUND)
  add_library(prumo_memorial STATIC
              ${PROJECT_SOURCE_DIR}/src/console/drawing_render.cpp
              ${PROJECT_SOURCE_DIR}/src/console/memorial_pdf.cpp
              ${PROJECT_SOURCE_DIR}/src/console/svg_writer.cpp)
  target_link_libraries(prumo_memorial PUBLIC prumo_core PRIVATE PkgConfig::PRUMO_CAIRO)
  target_compile_definitions(prumo PRIVATE PRUMO_HAVE_CAIRO=1)
  target_link_libraries(prumo PRIVATE prumo_memorial)
  message(STATUS "PDF memorial and SVG drawings (--pdf, --svg): cairo found")
elseif(PRUMO_MEMORIAL)
  message(STATUS "PDF memorial and SVG drawings (--pdf, --svg): cairo not found, not built")
endif()
