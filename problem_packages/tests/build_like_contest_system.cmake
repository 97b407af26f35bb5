# Compiles a source from a package as a contest system compiles it, with exactly its command
# line: COMPILE is one of the lines of cmake/contest_compile_lines.cmake, SOURCE and PROGRAM
# standing in it for the files. The source is compiled from a fresh folder of its own; with
# TESTLIB_BESIDE set it finds a testlib.h there, as CMS's Polygon loader puts its own beside
# check.cpp, one that stops the compile: the source must need none.
#
#     cmake "-DCOMPILE=WORD|WORD|..." -DSOURCE=FILE -DPROGRAM=OUTPUT [-DTESTLIB_BESIDE=ON] -P build_like_contest_system.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE "${PROGRAM}")
if(NOT EXISTS "${SOURCE}")
  message(FATAL_ERROR "The package has no ${SOURCE}")
endif()
set(folder "${PROGRAM}-source")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")
get_filename_component(name "${SOURCE}" NAME)
file(COPY_FILE "${SOURCE}" "${folder}/${name}")
if(TESTLIB_BESIDE)
  file(WRITE "${folder}/testlib.h" "#error \"${name} includes testlib.h: CMS puts its own here\"\n")
endif()
string(REPLACE "|" ";" COMPILE "${COMPILE}")
list(TRANSFORM COMPILE REPLACE "^SOURCE$" "${folder}/${name}")
list(TRANSFORM COMPILE REPLACE "^PROGRAM$" "${PROGRAM}")
execute_process(COMMAND ${COMPILE} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot build ${PROGRAM} from ${SOURCE} with: ${COMPILE} (${status})")
endif()
