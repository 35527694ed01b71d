# Tests of the outputs that need no library: the independent checks as rows of
# text, the checks file and the ATENCAO rows of a scripted run. Included by
# tests/CMakeLists.txt.
prumo_test_folder(outputs ${CMAKE_CURRENT_LIST_DIR})

# The real program's key file read as it comes, its outputs completed at a
# request to end and lost on a full disk, and the runs that cannot start.
foreach(case keys_stream signals full_disk not_started)
  add_test(NAME outputs.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lost_outputs_test.sh $<TARGET_FILE:prumo>
                   ${CMAKE_CURRENT_LIST_DIR}/../e2e ${case})
  set_tests_properties(outputs.${case} PROPERTIES LABELS outputs SKIP_RETURN_CODE 77 TIMEOUT 120)
  if(PRUMO_SANITIZE)
    set_tests_properties(outputs.${case} PROPERTIES ENVIRONMENT PRUMO_NO_MEMORY_LIMIT=1)
  endif()
endforeach()
