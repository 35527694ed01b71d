# The installed program and its files. Included by tests/CMakeLists.txt.
if(TARGET prumo-janela)
  set(has_window 1)
else()
  set(has_window 0)
endif()
# A window part that links a library absent when the program runs, as SDL2
# is on a machine where the package's recommendation was not installed.
add_library(prumo-sdl-stand-in SHARED ${CMAKE_CURRENT_LIST_DIR}/sdl_stand_in.cpp)
set_target_properties(prumo-sdl-stand-in PROPERTIES OUTPUT_NAME SDL2-absent
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/sdl-stand-in)
add_library(prumo-no-sdl-part MODULE ${CMAKE_CURRENT_LIST_DIR}/no_sdl_part.cpp)
target_link_libraries(prumo-no-sdl-part PRIVATE prumo-sdl-stand-in)
set_target_properties(prumo-no-sdl-part PROPERTIES PREFIX "" OUTPUT_NAME prumo-janela
                      SKIP_BUILD_RPATH ON
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/no-sdl)
add_test(NAME install.tree
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR}
                 $<TARGET_FILE:prumo> ${PROJECT_SOURCE_DIR} ${has_window}
                 $<TARGET_FILE:prumo-no-sdl-part>)
set_tests_properties(install.tree PROPERTIES LABELS install TIMEOUT 120)

# The part loader, with a probe part beside the test program as the build
# puts a part beside the executable.
add_library(prumo-probe MODULE ${CMAKE_CURRENT_LIST_DIR}/probe_part.cpp)
set_target_properties(prumo-probe PROPERTIES PREFIX ""
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/parts)
add_executable(test_parts ${CMAKE_CURRENT_LIST_DIR}/parts_test.cpp)
set_target_properties(test_parts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/parts)
target_link_libraries(test_parts PRIVATE prumo_test_support GTest::gtest_main)
add_dependencies(test_parts prumo-probe)
gtest_discover_tests(test_parts DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
