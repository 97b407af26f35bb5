# Compiles with exactly the command line a contest system uses (COMMAND, ';' between its words),
# then once more with -Wall -Wextra and no output: any warning of either fails the build.
#   cmake -DCOMMAND="g++;-O2;file.cpp;-o;run" -DSOURCE=file.cpp -DCOMPILER=g++ -DDEFINES=... -P check_compile.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  string(REPLACE ";" " " line "${COMMAND}")
  message(FATAL_ERROR "${line}\n${out}")
endif()
execute_process(COMMAND ${COMPILER} -Wall -Wextra -std=gnu++20 -fsyntax-only ${DEFINES} ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "${COMPILER} -Wall -Wextra ${SOURCE}\n${out}")
endif()
