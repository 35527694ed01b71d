# The recorded runs (worked examples, random realistic cases, dialogue runs and
# large balcony beams of every module) replayed through the program: every
# screen, printed byte and exit status as recorded. `ctest -L regression` runs
# them alone. Included by tests/CMakeLists.txt.
add_test(NAME regression.corpus
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay.sh $<TARGET_FILE:prumo>)
set_tests_properties(regression.corpus PROPERTIES LABELS regression TIMEOUT 900)
