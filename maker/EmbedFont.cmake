# Writes a C++ file that holds a font file's bytes, so that the program carries its font:
#   cmake -DINPUT=font.ttf -DOUTPUT=font.cpp -DNAME=kSymbol -P EmbedFont.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(font "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
  "// Made at build time from ${font}; do not edit.\n"
  "#include <cstddef>\n"
  "extern const unsigned char ${NAME}[] = {${bytes}};\n"
  "extern const std::size_t ${NAME}Size = sizeof ${NAME};\n")
