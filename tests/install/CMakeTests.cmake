# The installed program and its files. Included by tests/CMakeLists.txt.
if(TARGET prumo-janela)
  set(has_window 1)
else()
  set(has_window 0)
endif()
add_test(NAME install.tree
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR}
                 $<TARGET_FILE:prumo> ${PROJECT_SOURCE_DIR} ${has_window})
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
