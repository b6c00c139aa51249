# BW_FUZZ builds the fuzz targets (fuzz/) as libFuzzer binaries under AddressSanitizer and
# UndefinedBehaviorSanitizer. Every library is instrumented for coverage so that the fuzzer is
# guided through the parsers themselves; configure with CC=clang CXX=clang++.
option(BW_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
if(BW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BW_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
