# Sanitizer builds: -DVOREL_SANITIZE=address,undefined or =thread, each in a
# build directory of its own (scripts/build.sh picks build-asan / build-tsan).
# -DVOREL_FUZZ=ON (clang only, scripts/fuzz.sh) also adds libFuzzer's
# coverage to every file and links tests/fuzz with libFuzzer.
set(VOREL_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
option(VOREL_FUZZ "Build the fuzz targets for libFuzzer (clang)" OFF)
if(VOREL_SANITIZE)
  # Recoverable checks: the run-time options decide whether the first report
  # stops the program (scripts/sanitize.sh and scripts/fuzz.sh make it stop).
  add_compile_options(-fsanitize=${VOREL_SANITIZE} -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=${VOREL_SANITIZE})
  if(VOREL_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC leaves float-to-integer overflow out of "undefined".
    add_compile_options(-fsanitize=float-cast-overflow)
  endif()
endif()

# Debug builds (the tests) always check the values they compute for undefined
# behaviour: integer overflow, shifts, division by zero, enum and bool loads,
# float-to-integer conversions, array bounds, missing returns. The first report
# stops the program. The pointer checks (null, alignment, object size, dynamic
# types) nearly double the compile time; they run with ASan in
# scripts/sanitize.sh.
option(VOREL_UBSAN "Check computed values for undefined behaviour in Debug builds" ON)
if(VOREL_UBSAN AND NOT VOREL_SANITIZE AND NOT VOREL_FUZZ AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-fsanitize=undefined -fsanitize=float-cast-overflow
    -fno-sanitize=vptr,null,alignment,object-size,pointer-overflow,nonnull-attribute,returns-nonnull-attribute
    -fno-sanitize-recover=all)
  add_link_options(-fsanitize=undefined)
endif()
if(VOREL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  # libFuzzer reports the faults itself (core/os/sanitizers.h).
  add_compile_definitions(VOREL_FUZZING)
endif()

# Where the engine program goes: the source tree's bin/ for the regular
# build, as the README says; a checked or fuzz build keeps its own in
# <build>/bin, so that building one never replaces another's program.
if(DEFINED VOREL_BIN_DIR)
  # Given on the command line.
elseif(VOREL_FUZZ OR (VOREL_SANITIZE AND NOT VOREL_SANITIZE STREQUAL "undefined"))
  set(VOREL_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
else()
  set(VOREL_BIN_DIR ${CMAKE_SOURCE_DIR}/bin)
endif()
