# Tests of the program's command line and of how the outputs are wired to a
# front end. Included by tests/CMakeLists.txt.
prumo_test_folder(program ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_program PRIVATE prumo_program)

# The program around a fixed session that gives independent checks, for the
# tests of how the front ends show them (tests/tty, tests/window, tests/web).
# Beside prumo in the build folder, where the window's part is found, and
# exporting the core to that part as prumo does.
add_executable(prumo-checks-probe ${CMAKE_CURRENT_LIST_DIR}/checks_probe.cpp)
set_target_properties(prumo-checks-probe PROPERTIES ENABLE_EXPORTS ON
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_libraries(prumo-checks-probe PRIVATE prumo_core_objects prumo_program)
# The manual page that the table of outputs is checked against.
target_compile_definitions(test_program PRIVATE PRUMO_MANUAL_PAGE="${PROJECT_SOURCE_DIR}/docs/prumo.1")

# The options of the table of outputs, for the command-line test.
add_executable(prumo-output-options ${CMAKE_CURRENT_LIST_DIR}/output_options.cpp)
target_link_libraries(prumo-output-options PRIVATE prumo_program)
