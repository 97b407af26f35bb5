# Writes OUTPUT as one self-contained C++ source: the files of INPUTS ('|' between them), in
# that order, each without its #pragma once and its includes of the project's own headers, then
# the program's ENTRY. With SWITCHES ("MACRO=entry.cpp", '|' between them), the source is the
# first switch's program whose macro is defined, and ENTRY's where none is, as a system that
# compiles the file with that macro expects.
#   cmake -DOUTPUT=file.cpp -DPROGRAM=name -DSOURCE_DIR=dir -DINPUTS="a.h|b.cpp" -DENTRY=main.cpp
#         [-DSWITCHES="CMS=cms_main.cpp|EJUDGE=ejudge_main.cpp"] -P amalgamate.cmake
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
string(REPLACE "|" ";" switches "${SWITCHES}")
set(keyword "#if")
set(macros "")
foreach(switch IN LISTS switches)
  string(FIND "${switch}" "=" equals)
  string(SUBSTRING "${switch}" 0 ${equals} macro)
  math(EXPR entry_start "${equals} + 1")
  string(SUBSTRING "${switch}" ${entry_start} -1 switch_entry)
  string(APPEND text "\n${keyword} defined(${macro})\n")
  append_file("${switch_entry}")
  set(keyword "#elif")
  list(APPEND macros ${macro})
endforeach()
if(macros)
  list(JOIN macros ", " named)
  string(APPEND text "\n#else // none of ${named}\n")
  append_file("${ENTRY}")
  string(APPEND text "\n#endif // ${named}\n")
else()
  append_file("${ENTRY}")
endif()
file(WRITE "${OUTPUT}" "${text}")
