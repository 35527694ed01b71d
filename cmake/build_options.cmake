# How this project's own code is compiled, and which optional parts a build
# has.
#
# prumo_build_options: an interface target with the warnings, the
# floating-point rule and the sanitizer or fuzzer instrumentation. The core
# links it publicly, so every target of the project that links the core
# takes it; the few that do not (the parts' objects, the test helpers built
# apart) link it themselves. Nothing else does: googletest, built from its
# source in the cross build, keeps its own flags.
add_library(prumo_build_options INTERFACE)
target_compile_options(prumo_build_options INTERFACE -Wall -Wextra)
# Every multiply and add rounded on its own, as written: the proofs that the
# fast paths give the extended evaluation's singles count each rounding, and
# a compiler that fused a product into a sum (clang does by default, gcc in
# its GNU modes) would change them.
target_compile_options(prumo_build_options INTERFACE -ffp-contract=off)
# g++ 12 at -O2 reports a false overlap inside std::string's own copy for
# `"text" + std::string` (a known fault of that release's -Wrestrict); the
# warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(prumo_build_options INTERFACE -Wno-restrict)
endif()
if(PRUMO_WERROR)
  target_compile_options(prumo_build_options INTERFACE -Werror)
endif()
if(PRUMO_SANITIZE)
  target_compile_options(prumo_build_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(prumo_build_options INTERFACE -fsanitize=address,undefined)
  # g++ 12 with AddressSanitizer warns of values "maybe used uninitialized"
  # inside the standard library's own std::regex and std::function, where the
  # instrumentation hides the initialisation from its analysis; the same code
  # builds without the warning uninstrumented, where the warning stays on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(prumo_build_options INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
if(PRUMO_FUZZ)
  # The project's objects are instrumented for coverage and the sanitizers,
  # so that the fuzzers (fuzz/) see inside the machine, the shell and every
  # module.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PRUMO_FUZZ needs clang++ (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(prumo_build_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g)
  target_link_options(prumo_build_options INTERFACE -fsanitize=address,undefined)
endif()

# An optional part: prumo_optional(VAR DOC) declares the cache setting VAR,
# AUTO (the default: built when its library is found), ON (the library is
# required) or OFF (not built).
function(prumo_optional var doc)
  # A build folder configured when these were ON/OFF switches keeps them as
  # BOOL: ON then meant "when found", which is AUTO now.
  get_property(type CACHE ${var} PROPERTY TYPE)
  if(type STREQUAL "BOOL" AND ${var})
    set(${var} AUTO CACHE STRING "${doc}: AUTO, ON or OFF" FORCE)
  endif()
  set(${var} AUTO CACHE STRING "${doc}: AUTO, ON or OFF")
  set_property(CACHE ${var} PROPERTY TYPE STRING)
  set_property(CACHE ${var} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${var}}" value)
  if(value MATCHES "^(ON|YES|TRUE|Y|1)$")
    set(value ON)
  elseif(value MATCHES "^(OFF|NO|FALSE|N|0)$")
    set(value OFF)
  elseif(NOT value STREQUAL "AUTO")
    message(FATAL_ERROR "${var}=${${var}}: the value must be AUTO, ON or OFF")
  endif()
  # PRUMO_X_MODE: AUTO, ON or OFF, for the folder that looks for the library.
  set(${var}_MODE ${value} PARENT_SCOPE)
endfunction()

# After the search: prumo_optional_result(VAR FOUND WHAT NEEDS). A part asked
# for (ON) whose library is missing stops the configuration, naming what
# to install; one left at AUTO, or set OFF, is named in the one line of
# what this build leaves out (prumo_report_left_out).
function(prumo_optional_result var found what needs)
  if(${var}_MODE STREQUAL "OFF")
    set_property(GLOBAL APPEND PROPERTY PRUMO_LEFT_OUT "${what}: ${var}=OFF")
  elseif(NOT found)
    if(${var}_MODE STREQUAL "ON")
      message(FATAL_ERROR "${var}=ON: ${what} needs ${needs}, which was not found; "
                          "install it, or configure with -D${var}=AUTO or OFF")
    endif()
    set_property(GLOBAL APPEND PROPERTY PRUMO_LEFT_OUT "${what}: ${needs} not found")
  endif()
endfunction()

# One configure line: every optional part this build leaves out, and why.
function(prumo_report_left_out)
  get_property(left_out GLOBAL PROPERTY PRUMO_LEFT_OUT)
  if(left_out)
    list(JOIN left_out "; " text)
    message(STATUS "Not built: ${text}")
  else()
    message(STATUS "Every optional part is built")
  endif()
endfunction()

# Where the libraries of the memorial and the window come from, for the
# messages: Debian's packages, or for Windows the cross-built folder.
if(WIN32)
  set(PRUMO_LIBRARY_SOURCE_cairo "cross-built by tools/windows/build-deps.sh, named by PRUMO_WINDOWS_DEPS")
  set(PRUMO_LIBRARY_SOURCE_sdl2 "cross-built by tools/windows/build-deps.sh, named by PRUMO_WINDOWS_DEPS")
else()
  set(PRUMO_LIBRARY_SOURCE_cairo "libcairo2-dev")
  set(PRUMO_LIBRARY_SOURCE_sdl2 "libsdl2-dev")
endif()
