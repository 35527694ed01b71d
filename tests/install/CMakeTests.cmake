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
