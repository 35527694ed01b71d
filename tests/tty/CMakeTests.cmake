# Tests of the terminal front end and the pictures. Included by
# tests/CMakeLists.txt.

# The unit tests in tests/console of what the terminal shows and of the PNG
# pictures need the front-end libraries, when they are built.
if(TARGET test_console)
  if(TARGET prumo_tty)
    target_link_libraries(test_console PRIVATE prumo_tty)
    target_compile_definitions(test_console PRIVATE PRUMO_HAVE_TTY=1)
  endif()
  if(TARGET prumo_png)
    target_link_libraries(test_console PRIVATE prumo_png)
    target_compile_definitions(test_console PRIVATE PRUMO_HAVE_PNG=1)
  endif()
endif()
