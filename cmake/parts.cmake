# Parts: shared objects that the program loads (dlopen) only when an option
# needs them, so that the large library each brings is not loaded by every
# run. The executable exports the core (console, shell, modules) and a part
# takes it from there: a part holds only its own code and links only its
# own library. See src/platform/parts.h for where the program looks for them.
#
#   prumo_add_part(NAME [SOURCES file...] [LIBRARIES target...])
# builds prumo-NAME.so next to the executable and installs it in the part
# folder, <libdir>/prumo.
set(PRUMO_PART_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/prumo)
# The part folder as seen from the executable's, compiled into
# src/platform/parts.cpp.
file(RELATIVE_PATH PRUMO_PART_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/prumo)

function(prumo_add_part name)
  cmake_parse_arguments(PART "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(prumo-${name} MODULE ${PART_SOURCES})
  set_target_properties(prumo-${name} PROPERTIES PREFIX "" OUTPUT_NAME prumo-${name}
                        LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:prumo>)
  target_include_directories(prumo-${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  # "Linking" the executable adds no library: it orders the build and lets
  # the core's symbols stay undefined in the part, to be bound at load.
  target_link_libraries(prumo-${name} PRIVATE prumo prumo_build_options ${PART_LIBRARIES})
  install(TARGETS prumo-${name} LIBRARY DESTINATION ${PRUMO_PART_INSTALL_DIR})
endfunction()
