# Read by cmake/mingw-w64-x86_64.cmake after the platform's rules: the
# Windows cross build finds libraries as static archives only.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
