# Tests of the window front end (prumo --janela). Included by
# tests/CMakeLists.txt.

# What the window shows and which keys it takes, without a display.
if(TARGET prumo_window)
  add_executable(test_window ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp)
  target_link_libraries(test_window PRIVATE prumo_window prumo_test_support GTest::gtest_main)
  gtest_discover_tests(test_window DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

# The real program in a real window under Xvfb, typed at with xdotool. The
# screenshot helper needs Xlib and libpng; without them, or without SDL2,
# Xvfb or xdotool, the test reports that it was skipped and why.
set(window_check_path "")
if(TARGET prumo_window AND TARGET prumo_png)
  find_package(X11 QUIET)
  if(X11_FOUND)
    add_executable(window_check ${CMAKE_CURRENT_LIST_DIR}/window_check.cpp)
    target_link_libraries(window_check PRIVATE prumo_core prumo_test_png PNG::PNG X11::X11)
    set(window_check_path $<TARGET_FILE:window_check>)
  endif()
endif()
foreach(case sketch close fatal no_display documents)
  add_test(NAME window.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_test.sh $<TARGET_FILE:prumo> ${case}
                   "${window_check_path}")
  set_tests_properties(window.${case} PROPERTIES LABELS window SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
# How the window shows the independent checks and the pause: the program
# around a fixed session that gives checks (tests/program/checks_probe.cpp).
add_test(NAME window.checks
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_test.sh $<TARGET_FILE:prumo-checks-probe> checks
                 "${window_check_path}")
set_tests_properties(window.checks PROPERTIES LABELS window SKIP_RETURN_CODE 77 TIMEOUT 120)
