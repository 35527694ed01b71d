# Tests of the web server (prumo --web). Included by tests/CMakeLists.txt.
# The browser tests need Chromium, chromedriver and python3-selenium, the
# others python3-wsproto; without them a test reports that it was skipped
# and why. Debian's own python3 is preferred, since it has those modules.
# The sessions of a sanitizer build run without the address-space limit
# (PRUMO_NO_MEMORY_LIMIT tells the tests).
if(TARGET prumo_web)
  add_executable(test_web ${CMAKE_CURRENT_LIST_DIR}/web_test.cpp ${CMAKE_CURRENT_LIST_DIR}/web_routes_test.cpp)
  target_link_libraries(test_web PRIVATE prumo_web prumo_program prumo_test_support GTest::gtest_main)
  gtest_discover_tests(test_web DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

  find_program(PRUMO_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT PRUMO_SYSTEM_PYTHON3)
    find_program(PRUMO_SYSTEM_PYTHON3 python3)
  endif()
  if(PRUMO_SYSTEM_PYTHON3)
    foreach(case hostile loopback token limits heading)
      add_test(NAME web.http.${case}
               COMMAND ${PRUMO_SYSTEM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/http_test.py $<TARGET_FILE:prumo> ${case})
      set_tests_properties(web.http.${case} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 180)
      if(PRUMO_SANITIZE)
        set_tests_properties(web.http.${case} PROPERTIES ENVIRONMENT PRUMO_NO_MEMORY_LIMIT=1)
      endif()
    endforeach()
    # One greedy client, and what is left when a session or a server is killed.
    foreach(case halfopen downloads hosts ends idle stale)
      add_test(NAME web.greedy.${case}
               COMMAND ${PRUMO_SYSTEM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/greedy_test.py $<TARGET_FILE:prumo> ${case})
      set_tests_properties(web.greedy.${case} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 180)
      if(PRUMO_SANITIZE)
        set_tests_properties(web.greedy.${case} PROPERTIES ENVIRONMENT PRUMO_NO_MEMORY_LIMIT=1)
      endif()
    endforeach()
    foreach(case worked four memory keys touch scale leave form fatal)
      add_test(NAME web.browser.${case}
               COMMAND ${PRUMO_SYSTEM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/browser_test.py $<TARGET_FILE:prumo> ${case})
      if(PRUMO_SANITIZE)
        set_tests_properties(web.browser.${case} PROPERTIES ENVIRONMENT PRUMO_NO_MEMORY_LIMIT=1)
      endif()
      # One browser test at a time: four Chromiums are enough on a small machine.
      set_tests_properties(web.browser.${case} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300
                           RESOURCE_LOCK chromium)
    endforeach()
    # The checks panel and the pause in the status bar: the program around a
    # fixed session that gives independent checks (tests/program/checks_probe.cpp).
    add_test(NAME web.browser.checks
             COMMAND ${PRUMO_SYSTEM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/browser_test.py
                     $<TARGET_FILE:prumo-checks-probe> checks)
    set_tests_properties(web.browser.checks PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300
                         RESOURCE_LOCK chromium)
    if(PRUMO_SANITIZE)
      set_tests_properties(web.browser.checks PROPERTIES ENVIRONMENT PRUMO_NO_MEMORY_LIMIT=1)
    endif()
  endif()
endif()
