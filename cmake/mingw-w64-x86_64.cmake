# Cross-building prumo.exe for 64-bit Windows on Debian, with the mingw-w64
# compiler of the package g++-mingw-w64-x86-64-posix (g++ 12, POSIX threads):
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The compiler's own libraries (libgcc, libstdc++, winpthread) are linked
# statically, so that prumo.exe needs only the libraries that come with
# Windows itself. Libraries are looked for only among the cross compiler's
# (/usr/x86_64-w64-mingw32) and those cross-built from Debian's sources (cairo,
# SDL2, below), never among the build machine's (but Boost's headers, the same
# for every system: src/frontends/web/CMakeLists.txt); Debian has no mingw
# build of curses, so the terminal is left out and says so when asked for.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PRUMO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PRUMO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PRUMO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PRUMO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PRUMO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config answers for the cross compiler's libraries only: Debian's, and
# those that tools/windows/build-deps.sh cross-built from Debian's sources
# into the folder PRUMO_WINDOWS_DEPS (the memorial's cairo and what it
# needs), when one is given. They are static, so pkg-config gives what each
# needs in turn (--static).
# The compiler checks read this file again in projects of their own: they
# are given the folder too, or they would set pkg-config back without it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRUMO_WINDOWS_DEPS)
if(PRUMO_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PRUMO_WINDOWS_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} ${PRUMO_WINDOWS_DEPS}/lib/pkgconfig:/usr/${PRUMO_MINGW_TRIPLET}/lib/pkgconfig)
else()
  set(ENV{PKG_CONFIG_LIBDIR} /usr/${PRUMO_MINGW_TRIPLET}/lib/pkgconfig)
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Libraries are found as their static archives only (libz.a, never the
# import library libz.dll.a beside it), so that pkg-config's -lz resolves
# into prumo.exe itself: set once the platform's own rules have set theirs.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-static-libraries.cmake)
# zlib (for the PNG pictures) is linked from its static archive, not its DLL.
set(ZLIB_USE_STATIC_LIBS ON)
