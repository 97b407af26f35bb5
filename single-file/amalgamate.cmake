# Writes OUTPUT as one self-contained C++ source: the files of INPUTS ('|' between them), in
# that order, each without its #pragma once and its includes of the project's own headers, then
# the program's ENTRY. With SWITCH_MACRO and SWITCH_ENTRY, the source is SWITCH_ENTRY's program
# when SWITCH_MACRO is defined and ENTRY's otherwise, as a system that compiles the file with
# that macro expects.
#   cmake -DOUTPUT=file.cpp -DPROGRAM=name -DSOURCE_DIR=dir -DINPUTS="a.h|b.cpp" -DENTRY=main.cpp
#         [-DSWITCH_MACRO=CMS -DSWITCH_ENTRY=other_main.cpp] -P amalgamate.cmake
string(REPLACE "|" ";" inputs "${INPUTS}")
set(text "// ${PROGRAM}, as one self-contained C++ source file for a contest system that compiles the
// checker itself. Written by the build from the sources of the queens checker; edit those,
// not this file.\n")

function(append_file input)
  file(READ "${input}" content)
  # A line at a time, keeping empty lines and every byte of the others.
  string(REGEX REPLACE "\n#pragma once[^\n]*" "" content "\n${content}")
  string(REGEX REPLACE "\n#include \"[^\"]*\"[^\n]*" "" content "${content}")
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${input}")
  string(APPEND text "\n// ---- ${name} ----${content}")
  set(text "${text}" PARENT_SCOPE)
endfunction()

foreach(input IN LISTS inputs)
  append_file("${input}")
endforeach()
if(SWITCH_MACRO)
  string(APPEND text "\n#ifdef ${SWITCH_MACRO}\n")
  append_file("${SWITCH_ENTRY}")
  string(APPEND text "\n#else // ${SWITCH_MACRO}\n")
  append_file("${ENTRY}")
  string(APPEND text "\n#endif // ${SWITCH_MACRO}\n")
else()
  append_file("${ENTRY}")
endif()
file(WRITE "${OUTPUT}" "${text}")
