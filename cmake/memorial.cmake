# The calculation memorial (--pdf) and the SVG drawings (--svg): every use of
# cairo is in the part prumo-memorial.so, behind console/memorial_part.h,
# built when cairo is found. Without cairo the program builds as before and the
# options say that they are not available.
option(PRUMO_MEMORIAL "Build the PDF memorial and SVG drawings when cairo is found" ON)

if(PRUMO_MEMORIAL)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(PRUMO_CAIRO QUIET IMPORTED_TARGET cairo)
  endif()
endif()

if(PRUMO_CAIRO_FOUND)
  # The cairo code is compiled once: the part prumo-memorial.so, which the
  # program loads only for --pdf and --svg, and the static library that the
  # memorial tests link with the core.
  add_library(prumo_memorial_objects OBJECT
              ${PROJECT_SOURCE_DIR}/src/console/drawing_render.cpp
              ${PROJECT_SOURCE_DIR}/src/console/memorial_pdf.cpp
              ${PROJECT_SOURCE_DIR}/src/console/memorial_part.cpp
              ${PROJECT_SOURCE_DIR}/src/console/svg_writer.cpp)
  set_target_properties(prumo_memorial_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(prumo_memorial_objects PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(prumo_memorial_objects PUBLIC PkgConfig::PRUMO_CAIRO)
  add_library(prumo_memorial STATIC)
  target_link_libraries(prumo_memorial PUBLIC prumo_memorial_objects prumo_core)
  prumo_add_part(memorial LIBRARIES prumo_memorial_objects)
  target_compile_definitions(prumo PRIVATE PRUMO_HAVE_CAIRO=1)
  message(STATUS "PDF memorial and SVG drawings (--pdf, --svg): cairo found")
elseif(PRUMO_MEMORIAL)
  message(STATUS "PDF memorial and SVG drawings (--pdf, --svg): cairo not found, not built")
endif()
