# Tests of the calculation memorial, the SVG drawings and the key record.
# Included by tests/CMakeLists.txt.

# The log, the record, the renderer against the frame buffer, the SVG files
# against the PNG pictures (rsvg-convert) and the memorial's figure against
# the frame buffer (pdftoppm); tests whose tool is missing are skipped.
if(TARGET prumo_memorial AND TARGET prumo_png)
  add_executable(test_memorial ${CMAKE_CURRENT_LIST_DIR}/memorial_test.cpp)
  target_link_libraries(test_memorial PRIVATE prumo_memorial prumo_png PkgConfig::PRUMO_CAIRO
                                              prumo_test_support prumo_test_png GTest::gtest_main)
  target_compile_definitions(test_memorial PRIVATE PRUMO_E2E_DIR="${CMAKE_CURRENT_LIST_DIR}/../e2e")
  gtest_discover_tests(test_memorial DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

# The real program's --pdf, --svg and --record: the memorial's text, fonts
# and images (poppler-utils), its bytes under SOURCE_DATE_EPOCH, files that
# cannot be written.
if(TARGET prumo_memorial)
  foreach(case worked_example every_module printer fatal unwritable)
    add_test(NAME memorial.${case}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/memorial_test.sh $<TARGET_FILE:prumo>
                     ${CMAKE_CURRENT_LIST_DIR}/../e2e ${case})
    set_tests_properties(memorial.${case} PROPERTIES LABELS memorial SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
endif()
