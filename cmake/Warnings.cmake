option(BW_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Wno-unused-parameter)
# GCC 12 at -O3 (Release) reports copies of impossible sizes (2^63 bytes and more) inside
# libstdc++'s string and vector code that it has inlined; the same code is clean at -O2 and with
# other compilers. These two checks are off for that compiler in Release builds only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<CONFIG:Release>:-Wno-restrict> $<$<CONFIG:Release>:-Wno-stringop-overflow>)
endif()
if(BW_WERROR)
  add_compile_options(-Werror)
endif()
