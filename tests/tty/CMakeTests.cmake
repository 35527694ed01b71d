# Tests of the terminal front end and the pictures. Included by
# tests/CMakeLists.txt.

# The unit tests in tests/console of the PNG pictures need their library,
# when it is built.
if(TARGET test_console)
  if(TARGET prumo_png)
    target_link_libraries(test_console PRIVATE prumo_png prumo_test_png)
    target_compile_definitions(test_console PRIVATE PRUMO_HAVE_PNG=1)
  endif()
endif()
# The same tests of the pictures against the stb library's PNG writer, the
# one of the builds without libpng (src/outputs/png/CMakeLists.txt).
if(TARGET prumo_png_stb AND TARGET prumo_test_png)
  add_executable(test_png_stb ${CMAKE_CURRENT_LIST_DIR}/../console/png_test.cpp)
  target_link_libraries(test_png_stb PRIVATE prumo_png_stb prumo_test_png prumo_test_support
                                             GTest::gtest_main)
  target_compile_definitions(test_png_stb PRIVATE PRUMO_HAVE_PNG=1)
  gtest_discover_tests(test_png_stb DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

# The real program in a terminal under tmux, and its command line.
if(TARGET prumo_tty)
  foreach(case menu module sigterm interrupt crash hangup fatal printer record memorial short
               warning)
    add_test(NAME tty.${case}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tmux_test.sh $<TARGET_FILE:prumo> ${case})
    set_tests_properties(tty.${case} PROPERTIES LABELS tty SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
  # The rows under the screen: the program around a fixed session that gives
  # independent checks (tests/program/checks_probe.cpp).
  add_test(NAME tty.checks
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tmux_test.sh $<TARGET_FILE:prumo-checks-probe> checks)
  set_tests_properties(tty.checks PROPERTIES LABELS tty SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
add_test(NAME tty.command_line
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_test.sh $<TARGET_FILE:prumo>
                 ${PROJECT_SOURCE_DIR}/docs/prumo.1 $<TARGET_FILE:prumo-output-options>)
set_tests_properties(tty.command_line PROPERTIES LABELS tty)
