# Turns a text file of names, one a line, into a C++ source holding the program's resource bytes:
# each name followed by two zero bytes, the names one after another.
#   cmake -DINPUT=names.txt -DOUTPUT=names.cpp -DSYMBOL=kName -P embed_resource.cmake
# defines `const unsigned char SYMBOL[]` and `const size_t SYMBOLSize`.
file(READ "${INPUT}" hex HEX)
if(NOT hex MATCHES "0a$")
  string(APPEND hex "0a")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPLACE "0x0d," "" bytes "${bytes}")
string(REPLACE "0x0a," "0x00,0x00,\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made at build time from ${INPUT}.\n#include <cstddef>\n\n"
  "extern const unsigned char ${SYMBOL}[] = {\n${bytes}};\n"
  "extern const size_t ${SYMBOL}Size = sizeof ${SYMBOL};\n")
