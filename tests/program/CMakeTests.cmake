# Tests of the program's command line and of how the outputs are wired to a
# front end. Included by tests/CMakeLists.txt.
prumo_test_folder(program ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_program PRIVATE prumo_program)
