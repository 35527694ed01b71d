# What `cmake --install` puts in place in a Windows build, and the zip that
# CPack makes of it (`cpack` in the build folder): prumo-VERSION-windows-x86_64.zip,
# one folder of the same name holding
#
#   prumo.exe     the program, which needs nothing else
#   LEIA-ME.txt   how to start it, in Portuguese
#   LICENCA.txt   PRUMO's terms
#   fonts/        the memorial's font, DejaVu Sans Mono (normal and bold),
#                 when the build has the memorial
#   licencas/     the terms of the libraries linked into prumo.exe: the
#                 mingw-w64 runtime and its threads, GCC's runtime libraries,
#                 zlib and stb, and with the memorial cairo and what it needs
#                 (tools/windows/build-deps.sh) and the font, as Debian's
#                 packages of them state them
#
# The texts are written with the CR LF line ends of Windows.
install(TARGETS prumo RUNTIME DESTINATION .)

set(PRUMO_WINDOWS_TEXT_DIR ${PROJECT_BINARY_DIR}/windows-text)
# Installs the text of `source` (its @VARIABLES@ filled in) as `name` in the
# folder `destination`.
function(prumo_windows_text source name destination)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${PRUMO_WINDOWS_TEXT_DIR}/${destination}/${name} "${text}")
  install(FILES ${PRUMO_WINDOWS_TEXT_DIR}/${destination}/${name} DESTINATION ${destination})
endfunction()

prumo_windows_text(${PROJECT_SOURCE_DIR}/data/windows/LEIA-ME.txt.in LEIA-ME.txt .)
prumo_windows_text(${PROJECT_SOURCE_DIR}/data/package/copyright LICENCA.txt .)
foreach(pair "mingw-w64-x86-64-dev|mingw-w64.txt" "gcc-mingw-w64-x86-64-posix-runtime|gcc.txt"
             "libz-mingw-w64-dev|zlib.txt" "libstb-dev|stb.txt")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 package)
  list(GET pair 1 name)
  set(copyright /usr/share/doc/${package}/copyright)
  if(EXISTS ${copyright})
    prumo_windows_text(${copyright} ${name} licencas)
  else()
    message(WARNING "${copyright} not found: the zip would lack the terms of ${package}")
  endif()
endforeach()

if(TARGET prumo_memorial_objects)
  install(FILES ${PROJECT_BINARY_DIR}/fonts/DejaVuSansMono.ttf ${PROJECT_BINARY_DIR}/fonts/DejaVuSansMono-Bold.ttf
          DESTINATION fonts)
  prumo_windows_text(/usr/share/doc/fonts-dejavu-core/copyright dejavu.txt licencas)
  file(GLOB deps_terms ${PRUMO_WINDOWS_DEPS}/share/licencas/*.txt)
  foreach(terms ${deps_terms})
    get_filename_component(name ${terms} NAME)
    prumo_windows_text(${terms} ${name} licencas)
  endforeach()
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME prumo)
set(CPACK_PACKAGE_VENDOR "PRUMO")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME prumo-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")
include(CPack)
