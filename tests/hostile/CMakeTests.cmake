# Hostile key files replayed by the real program. Included by tests/CMakeLists.txt.
add_executable(test_hostile ${CMAKE_CURRENT_LIST_DIR}/key_files_test.cpp)
target_link_libraries(test_hostile PRIVATE GTest::gtest_main)
target_compile_definitions(test_hostile PRIVATE PRUMO_BINARY="$<TARGET_FILE:prumo>"
                           PRUMO_E2E_DIR="${CMAKE_CURRENT_LIST_DIR}/../e2e")
add_dependencies(test_hostile prumo)
gtest_discover_tests(test_hostile DISCOVERY_TIMEOUT 60 PROPERTIES LABELS hostile)
