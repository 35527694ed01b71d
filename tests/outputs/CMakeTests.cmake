# Tests of the outputs that need no library: the independent checks as rows of
# text, the checks file and the ATENCAO rows of a scripted run. Included by
# tests/CMakeLists.txt.
prumo_test_folder(outputs ${CMAKE_CURRENT_LIST_DIR})
