# Checks that the README's quick start builds every program the README runs on the examples
# (as ../build/release/bin/NAME from examples/ or examples/wrong-answer/), so that each of those
# examples works as written after it. Names what it misses; fails when it misses one.
#
#   cmake -DREADME=FILE -P check_quick_start.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${README}" text)
if(NOT text MATCHES "\n    cmake --preset release && cmake --build --preset release --target ([a-z_ ]+) &&")
  message(FATAL_ERROR "${README}: no quick start building `--target NAME...` of the release preset")
endif()
set(targets "${CMAKE_MATCH_1}")
string(REPLACE " " ";" built "${targets}")
string(REGEX MATCHALL "\\.\\./build/release/bin/[a-z_]+" runs "${text}")
list(TRANSFORM runs REPLACE "^.*/" "")
list(REMOVE_DUPLICATES runs)
set(missing "")
foreach(program IN LISTS runs)
  if(NOT program IN_LIST built)
    list(APPEND missing "${program}")
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "${README}: the quick start builds ${targets} but the README runs ${missing} on the examples too")
endif()
