# What `cmake --install` puts in place under the prefix, and the Debian
# package that CPack makes of it (`cpack -G DEB` in the build folder).
#
#   bin/prumo                                   the program
#   <libdir>/prumo/prumo-*.so                   its parts (cmake/parts.cmake)
#   share/man/man1/prumo.1.gz                   the manual page
#   share/applications/prumo.desktop            starts `prumo --janela`
#   share/icons/hicolor/{scalable,48x48}/apps/  the icon, SVG and PNG
#   share/doc/prumo/                            README, copyright, changelog

install(TARGETS prumo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page and the changelog are installed compressed, as Debian
# wants them (gzip -n: no name or time in the header, the same bytes on
# every build).
set(PRUMO_GZ_DIR ${PROJECT_BINARY_DIR}/gz)
set(PRUMO_GZ_FILES "")
foreach(pair "docs/prumo.1|prumo.1.gz" "data/package/changelog|changelog.gz")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 src)
  list(GET pair 1 gz)
  add_custom_command(OUTPUT ${PRUMO_GZ_DIR}/${gz}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PRUMO_GZ_DIR}
                     COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${src} > ${PRUMO_GZ_DIR}/${gz}
                     DEPENDS ${PROJECT_SOURCE_DIR}/${src} VERBATIM)
  list(APPEND PRUMO_GZ_FILES ${PRUMO_GZ_DIR}/${gz})
endforeach()
add_custom_target(prumo_compressed_docs ALL DEPENDS ${PRUMO_GZ_FILES})

install(FILES ${PRUMO_GZ_DIR}/prumo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/prumo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icons/prumo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/icons/prumo-48.png RENAME prumo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES README.md data/package/copyright ${PRUMO_GZ_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_PACKAGE_NAME prumo)
set(CPACK_PACKAGE_VENDOR "PRUMO")
set(CPACK_PACKAGE_CONTACT "PRUMO <contato@prumo.example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "PRUMO <contato@prumo.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.prumo.example.org")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY prumo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries the program and the memorial part link, and the
# font the memorial embeds (found by name at run time, so no library names
# it); the window part's libraries as Recommends (cmake/deb-depends.cmake.in,
# run by cpack).
set(PRUMO_DEB_MAIN_FILES "$<TARGET_FILE:prumo>")
if(TARGET prumo-memorial)
  string(APPEND PRUMO_DEB_MAIN_FILES ";$<TARGET_FILE:prumo-memorial>")
endif()
set(PRUMO_DEB_WINDOW_FILE "")
if(TARGET prumo-janela)
  set(PRUMO_DEB_WINDOW_FILE "$<TARGET_FILE:prumo-janela>")
endif()
configure_file(cmake/deb-depends.cmake.in ${CMAKE_BINARY_DIR}/deb-depends.cmake.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/deb-depends.cmake
     INPUT ${CMAKE_BINARY_DIR}/deb-depends.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/deb-depends.cmake)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design of small reinforced-concrete structures")
# The extended description, in English and in Portuguese; CPack indents
# each line and takes the synopsis from the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "PRUMO designs small reinforced-concrete structures at an 80x25 text
screen, in Portuguese and in Brazilian units: a lever (strap) beam, a
balcony beam solved as a plane grid, a continuous footing, an elevated
and a buried open water tank, and an L-shaped retaining wall. It runs in
the terminal, in a desktop window (prumo --janela), from a key file, or
as a server for a whole office's browsers (prumo --web), and writes the
calculation memorial of a session as a PDF (--pdf), with an independent
check of every design.
.
PRUMO dimensiona pequenas estruturas de concreto armado numa tela de
texto de 80x25, em portugues e em unidades brasileiras: viga alavanca,
viga balcao calculada como grelha plana, sapata corrida, caixa d'agua
elevada e enterrada, e muro de arrimo em L. Roda no terminal, numa janela
(prumo --janela), a partir de um arquivo de teclas ou como servidor para
os navegadores de um escritorio (prumo --web), e grava o memorial de
calculo da sessao em PDF (--pdf), com uma verificacao independente de
cada projeto.")
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")
include(CPack)
