# Writes OUTPUT as one self-contained C++ source: the files of INPUTS ('|' between them), in
# that order, each without its #pragma once and its includes of the project's own headers.
#   cmake -DOUTPUT=file.cpp -DPROGRAM=name -DSOURCE_DIR=dir -DINPUTS="a.h|b.cpp" -P amalgamate.cmake
string(REPLACE "|" ";" inputs "${INPUTS}")
set(text "// ${PROGRAM}, as one self-contained C++ source file for a contest system that compiles the
// checker itself. Written by the build from the sources of the queens checker; edit those,
// not this file.\n")
foreach(input IN LISTS inputs)
  file(READ "${input}" content)
  # A line at a time, keeping empty lines and every byte of the others.
  string(REGEX REPLACE "\n#pragma once[^\n]*" "" content "\n${content}")
  string(REGEX REPLACE "\n#include \"[^\"]*\"[^\n]*" "" content "${content}")
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${input}")
  string(APPEND text "\n// ---- ${name} ----${content}")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
