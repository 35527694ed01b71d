# Tests of the Windows console front end. Included by tests/CMakeLists.txt.

# Its screen as rows of text and its key events as keys, on every system.
if(TARGET prumo_wincon_screen)
  add_executable(test_wincon ${CMAKE_CURRENT_LIST_DIR}/wincon_test.cpp)
  target_link_libraries(test_wincon PRIVATE prumo_wincon_screen prumo_test_support GTest::gtest_main)
  prumo_gtests(test_wincon)
endif()
