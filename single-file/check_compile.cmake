# Compiles with exactly the command line a contest system uses (COMMAND, ';' between its words),
# then checks the source once more under -Wall -Wextra with each of COMPILERS, with the
# command's macros and, for the command's own compiler, its language standard: any warning of
# any of them fails the build. clang checks at C++20, the standard the sources are written in:
# its own default is older, and not every clang knows the newer names.
#   cmake -DCOMMAND="g++;-O2;file.cpp;-o;run" -DSOURCE=file.cpp -DCOMPILERS="g++;clang++" -P check_compile.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REPLACE ";" " " line "${COMMAND}")
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "${line}\n${out}")
endif()
set(kept ${COMMAND})
list(FILTER kept INCLUDE REGEX "^-(D|std=)")
foreach(compiler IN LISTS COMPILERS)
  set(words ${kept})
  if(compiler MATCHES "clang")
    list(FILTER words EXCLUDE REGEX "^-std=")
    list(APPEND words -std=gnu++20)
  endif()
  execute_process(COMMAND ${compiler} -Wall -Wextra ${words} -fsyntax-only ${SOURCE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    string(REPLACE ";" " " flags "${words}")
    message(FATAL_ERROR "${compiler} -Wall -Wextra ${flags} -fsyntax-only ${SOURCE} (checking ${line})\n${out}")
  endif()
endforeach()
