# The desktop window front end (prumo --janela), built when SDL2 is found:
# its CMake package first, pkg-config otherwise. Without SDL2 the program
# builds as before and the option says that it is not available.
option(PRUMO_WINDOW "Build the window front end when SDL2 is found" ON)

set(PRUMO_SDL2_TARGET "")
if(PRUMO_WINDOW AND EXISTS ${PROJECT_SOURCE_DIR}/src/console/window.cpp)
  find_package(SDL2 CONFIG QUIET)
  if(TARGET SDL2::SDL2)
    set(PRUMO_SDL2_TARGET SDL2::SDL2)
  else()
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(PRUMO_SDL2 QUIET IMPORTED_TARGET sdl2)
      if(PRUMO_SDL2_FOUND)
        set(PRUMO_SDL2_TARGET PkgConfig::PRUMO_SDL2)
      endif()
    endif()
  endif()
endif()

if(PRUMO_SDL2_TARGET)
  # The window code is compiled once: the part prumo-janela.so, which the
  # program loads only for --janela, and the static library that the window
  # tests link with the core.
  add_library(prumo_window_objects OBJECT ${PROJECT_SOURCE_DIR}/src/console/window.cpp)
  set_target_properties(prumo_window_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(prumo_window_objects PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(prumo_window_objects PUBLIC ${PRUMO_SDL2_TARGET})
  add_library(prumo_window STATIC)
  target_link_libraries(prumo_window PUBLIC prumo_window_objects prumo_core)
  prumo_add_part(janela LIBRARIES prumo_window_objects)
  target_compile_definitions(prumo PRIVATE PRUMO_HAVE_WINDOW=1)
  message(STATUS "Window front end (--janela): SDL2 found")
elseif(PRUMO_WINDOW)
  message(STATUS "Window front end (--janela): SDL2 not found, not built")
endif()
