# Writes the problem package: the folder OUT and the zip ZIP of it, the same bytes on every run.
#
#     cmake -DSETTINGS=FILE -DOUT=FOLDER -DZIP=FILE -P write_package.cmake
#
# SETTINGS, written by the build, names the package's sources (PACKAGE_SOURCE, EXAMPLE_TEST,
# SOLVE_SOURCE, PLACEMENT_HEADER), the programs that write it (SOLVE, MAKE_TESTS, WRITE_LIMITS,
# ZIP_FOLDER) and OUTPUT_VALIDATOR, the one-file source of the output validator, or nothing
# when this build makes none.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

function(run_or_stop what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}): ${errors}")
  endif()
endfunction()

file(REMOVE_RECURSE ${OUT})
file(REMOVE ${ZIP})
file(MAKE_DIRECTORY ${OUT}/problem_statement ${OUT}/input_validators ${OUT}/data/sample
  ${OUT}/data/secret ${OUT}/submissions/accepted ${OUT}/submissions/wrong_answer)

file(COPY_FILE ${PACKAGE_SOURCE}/problem.yaml ${OUT}/problem.yaml)
file(COPY_FILE ${PACKAGE_SOURCE}/.timelimit ${OUT}/.timelimit)

# The statement and the input validator get the test files' limits from the judging core.
run_or_stop("Writing the statement" ${WRITE_LIMITS}
  ${PACKAGE_SOURCE}/problem_statement.tex.in ${OUT}/problem_statement/problem.en.tex)
run_or_stop("Writing the input validator" ${WRITE_LIMITS}
  ${PACKAGE_SOURCE}/input_validator.cpp.in ${OUT}/input_validators/validate.cpp)

# The test files, and the reference solution's answer to each.
file(COPY_FILE ${EXAMPLE_TEST} ${OUT}/data/sample/01-example.in)
run_or_stop("Writing the test files" ${MAKE_TESTS} ${OUT}/data)
file(GLOB test_files ${OUT}/data/*/*.in)
list(SORT test_files)
foreach(test_file IN LISTS test_files)
  string(REGEX REPLACE "\\.in$" ".ans" answer_file ${test_file})
  execute_process(COMMAND ${SOLVE} INPUT_FILE ${test_file} OUTPUT_FILE ${answer_file}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "solve cannot answer ${test_file} (${status}): ${errors}")
  endif()
endforeach()

# The accepted submission is solve itself in one file: its construction header written in
# where it is included.
file(READ ${SOLVE_SOURCE} solution)
file(READ ${PLACEMENT_HEADER} construction)
string(REPLACE "#pragma once\n" "" construction "${construction}")
set(include_line "#include \"placement.h\"\n")
string(FIND "${solution}" "${include_line}" included)
if(included EQUAL -1)
  message(FATAL_ERROR "${SOLVE_SOURCE} does not include placement.h on a line of its own")
endif()
string(REPLACE "${include_line}" "${construction}" solution "${solution}")
file(WRITE ${OUT}/submissions/accepted/solve.cpp "${solution}")

file(GLOB wrong_answers ${PACKAGE_SOURCE}/submissions/wrong_answer/*.cpp)
foreach(source IN LISTS wrong_answers)
  get_filename_component(name ${source} NAME)
  file(COPY_FILE ${source} ${OUT}/submissions/wrong_answer/${name})
endforeach()

if(OUTPUT_VALIDATOR)
  if(NOT EXISTS ${OUTPUT_VALIDATOR})
    message(FATAL_ERROR "The output validator's one-file source ${OUTPUT_VALIDATOR} is missing")
  endif()
  file(MAKE_DIRECTORY ${OUT}/output_validators/queens)
  file(COPY_FILE ${OUTPUT_VALIDATOR} ${OUT}/output_validators/queens/kattis_validator.cpp)
else()
  message(NOTICE "This build makes no output validator: the package has no output_validators/ "
    "and cannot be judged yet")
endif()

run_or_stop("Writing ${ZIP}" ${ZIP_FOLDER} ${OUT} ${ZIP})
