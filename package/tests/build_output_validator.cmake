# Builds the output validator from its one-file source as a Kattis or DOMjudge judgehost
# does, with exactly: g++ -g -O2 -std=gnu++23 -static FILE -lrt
#
#     cmake -DSOURCE=FILE -DPROGRAM=OUTPUT -P build_output_validator.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE ${PROGRAM})
if(NOT EXISTS ${SOURCE})
  message(FATAL_ERROR "The package has no output validator: ${SOURCE} is missing")
endif()
execute_process(COMMAND g++ -g -O2 -std=gnu++23 -static ${SOURCE} -lrt -o ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "g++ cannot build the output validator from ${SOURCE} (${status})")
endif()
