# Says why each test of the run that was skipped was skipped, one line a test, under CTest's
# summary: CTest runs it after the tests (CTestCustom.cmake, written by tests/CMakeLists.txt), on
# the JUnit file of the run that the test presets ask for. The reason is what the test said:
# GoogleTest's message of its skip, else its first line of output, else CTest's reason. It
# never fails, so the summary stands as the tests left it.
#
#   cmake -DJUNIT=FILE -P skip_reasons.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${JUNIT}")
  return()
endif()
file(READ "${JUNIT}" results)
# CMake's lists split at ; and keep [ ] together: those stand as control characters until the
# end, where they and the XML's character references are read back.
string(ASCII 1 semicolon)
string(ASCII 2 left_bracket)
string(ASCII 3 right_bracket)
string(REPLACE ";" "${semicolon}" results "${results}")
string(REPLACE "[" "${left_bracket}" results "${results}")
string(REPLACE "]" "${right_bracket}" results "${results}")
string(REGEX MATCHALL "<testcase name=\"[^\"]*\"[^>]*>[\t\n]*<skipped message=\"[^\"]*\"/>[\t\n]*<system-out>[^<]*</system-out>"
  skipped "${results}")
set(lines "")
foreach(test IN LISTS skipped)
  string(REGEX MATCH "<testcase name=\"([^\"]*)\"" found "${test}")
  set(name "${CMAKE_MATCH_1}")
  # GoogleTest's discovered names end with the parameter, as "  # GetParam() = checker".
  string(REGEX REPLACE "  # .*$" "" name "${name}")
  string(REGEX MATCH "<skipped message=\"([^\"]*)\"" found "${test}")
  set(reason "${CMAKE_MATCH_1}")
  string(REGEX MATCH "<system-out>([^<]*)</system-out>" found "${test}")
  set(output "\n${CMAKE_MATCH_1}")
  if(output MATCHES "\n[^\n]*: Skipped\n([^\n]+)")
    set(reason "${CMAKE_MATCH_1}")
  elseif(output MATCHES "\n([^\n]*[^\n \t][^\n]*)")
    set(reason "${CMAKE_MATCH_1}")
  endif()
  string(REGEX REPLACE "^[Ss][Kk][Ii][Pp][Pp][Ee][Dd]: " "" reason "${reason}")
  string(APPEND lines "skipped: ${name}: ${reason}\n")
endforeach()
string(REPLACE "${semicolon}" ";" lines "${lines}")
string(REPLACE "${left_bracket}" "[" lines "${lines}")
string(REPLACE "${right_bracket}" "]" lines "${lines}")
string(REPLACE "&lt;" "<" lines "${lines}")
string(REPLACE "&gt;" ">" lines "${lines}")
string(REPLACE "&quot;" "\"" lines "${lines}")
string(REPLACE "&apos;" "'" lines "${lines}")
string(REPLACE "&amp;" "&" lines "${lines}")
if(lines)
  string(REGEX REPLACE "\n$" "" lines "${lines}")
  message(NOTICE "${lines}")
endif()
