# Writes the task's five packages into the folder DIR, each as a folder and a zip of it, the
# same bytes on every run:
#   NAME/ and NAME.zip                  the problem package in the legacy Kattis format, for
#                                       DOMjudge and Kattis;
#   NAME-polygon/ and NAME-polygon.zip  the Polygon package (problem.xml), for Codeforces Gym
#                                       and CMS's Polygon loader;
#   NAME-cms/ and NAME-cms.zip          the CMS task folder, for CMS's italy_yaml loader;
#   NAME-ejudge/ and NAME-ejudge.zip    the ejudge problem folder (problem.cfg), for ejudge;
#   NAME-dmoj/ and NAME-dmoj.zip        the DMOJ problem folder (init.yml), for DMOJ's judge.
# The Polygon package, the CMS task, the ejudge and the DMOJ folders are copied from the Kattis package's
# files, so all hold the same test files, all but the DMOJ folder the same statement (and the
# first three the same solutions).
#
#     cmake -DSETTINGS=FILE -DDIR=FOLDER -P write_package.cmake
#
# SETTINGS, written by the build, names the task (NAME), the package's sources (PACKAGE_SOURCE,
# EXAMPLE_TEST, SOLVE_SOURCE, PLACEMENT_HEADER, WRONG_SUBMISSIONS, and VERDICT_CASES, the
# verdict table of the checker's suite), the one-file sources and programs taken in
# (OUTPUT_VALIDATOR, TESTLIB_CHECKER, DMOJ_CHECKER, CMS_CHECKER), the programs that write it (SOLVE,
# MAKE_TESTS, WRITE_LIMITS, WRITE_STATEMENT_HTML, FIX_PDF_DATES, ZIP_FOLDER, TASK_VALIDATOR,
# WRITE_BROKEN_TESTS) and CHROMIUM, the build's tools/headless_chromium, which prints the
# statement to PDF, or nothing where Chromium is missing.
#
# The packages appear whole or not at all: everything is written into the scratch folder
# DIR/NAME-writing/, by this script run again on that folder with WRITING=ON, and moved into
# DIR only once all of it is written. A run that fails removes what it wrote and leaves the
# packages DIR held as they were.
cmake_minimum_required(VERSION 3.25)
if("${DIR}" STREQUAL "")
  message(FATAL_ERROR "write_package.cmake: DIR, the folder to write the packages into, is not set")
endif()
include("${SETTINGS}")

# The paths go through CMake's lists, where a ; splits one and a [ or ] joins it to the next,
# and through file(GLOB), where * and ? match other files and a \ is read as a /. (CMake prints
# a message that starts with a space as it is, where it would wrap any other: the refusal and
# the failure below stay one line.)
foreach(setting DIR PACKAGE_SOURCE EXAMPLE_TEST SOLVE_SOURCE PLACEMENT_HEADER VERDICT_CASES
    OUTPUT_VALIDATOR TESTLIB_CHECKER DMOJ_CHECKER CMS_CHECKER SOLVE MAKE_TESTS WRITE_LIMITS WRITE_STATEMENT_HTML
    FIX_PDF_DATES ZIP_FOLDER TASK_VALIDATOR WRITE_BROKEN_TESTS ESCAPE_TEXT CHROMIUM)
  if("${${setting}}" MATCHES "[][;*?\\]")
    message(FATAL_ERROR " write_package.cmake: ${setting} \"${${setting}}\" holds one of ; [ ] * ? \\, which this script cannot pass through CMake's lists and file patterns: choose a folder without them")
  endif()
endforeach()
if(NOT NAME MATCHES "^[A-Za-z0-9_-]+$")
  message(FATAL_ERROR "The task's name \"${NAME}\" holds more than letters, digits, _ and -")
endif()
# Chromium reads the statement from a file: URL, which is absolute.
get_filename_component(DIR "${DIR}" ABSOLUTE)

if(NOT WRITING)
  set(scratch "${DIR}/${NAME}-writing")
  set(replaced "${DIR}/${NAME}-replaced")
  file(REMOVE_RECURSE "${scratch}" "${replaced}")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSETTINGS=${SETTINGS}" "-DDIR=${scratch}" -DWRITING=ON
      -P "${CMAKE_CURRENT_LIST_FILE}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE "${scratch}")
    message(FATAL_ERROR " write_package.cmake: the packages were not written (${status}): ${DIR} keeps the ones it had")
  endif()
  # What the writing left in its folder is the packages. A zip replaces the old one at once; a
  # folder cannot replace one, so the old one is moved aside first.
  file(GLOB written LIST_DIRECTORIES true RELATIVE "${scratch}" "${scratch}/*")
  file(MAKE_DIRECTORY "${replaced}")
  foreach(name IN LISTS written)
    if(IS_DIRECTORY "${DIR}/${name}")
      file(RENAME "${DIR}/${name}" "${replaced}/${name}")
    endif()
    file(RENAME "${scratch}/${name}" "${DIR}/${name}")
  endforeach()
  file(REMOVE_RECURSE "${scratch}" "${replaced}")
  return()
endif()

include("${PACKAGE_SOURCE}/write_polygon_package.cmake")
include("${PACKAGE_SOURCE}/write_cms_task.cmake")
include("${PACKAGE_SOURCE}/write_ejudge_problem.cmake")
include("${PACKAGE_SOURCE}/write_dmoj_problem.cmake")

function(run_or_stop what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR " ${what} failed (${status}): ${errors}")
  endif()
endfunction()

# `text` as the whole of the file `path`. file(WRITE) does not notice a write that fails only
# when the file is closed, as on a full disk, so the size written is checked.
function(write_whole path text)
  file(WRITE "${path}" "${text}")
  file(SIZE "${path}" written)
  string(LENGTH "${text}" length)
  if(NOT written EQUAL length)
    message(FATAL_ERROR " Cannot write ${path}: ${written} of its ${length} bytes were written (is the disk full?)")
  endif()
endfunction()

# The file: URL of the absolute `path`: every byte but the unreserved A-Z a-z 0-9 - . _ ~ and
# the separator / percent-encoded, so that a folder named p%41q is not read as pAq, nor one
# holding # or ? as a shorter path.
function(file_url path out)
  string(HEX "${path}" hex)
  string(TOUPPER "${hex}" hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(url "file://")
  foreach(byte IN LISTS bytes)
    if(byte MATCHES "^(2D|2E|2F|3[0-9]|4[1-9A-F]|5[0-9A]|5F|6[1-9A-F]|7[0-9A]|7E)$")
      math(EXPR code "0x${byte}")
      string(ASCII ${code} character)
      string(APPEND url "${character}")
    else()
      string(APPEND url "%${byte}")
    endif()
  endforeach()
  set(${out} "${url}" PARENT_SCOPE)
endfunction()

set(OUT "${DIR}/${NAME}")
set(POLYGON_OUT "${DIR}/${NAME}-polygon")
set(CMS_OUT "${DIR}/${NAME}-cms")
set(EJUDGE_OUT "${DIR}/${NAME}-ejudge")
set(DMOJ_OUT "${DIR}/${NAME}-dmoj")
# The statement's languages, each as its code and Polygon's name for it: the TeX statement of
# each is problem_statement.CODE.tex.in, written as problem_statement/problem.CODE.tex. The
# English one comes first: it is the HTML page of the Kattis package and the first name of
# problem.xml. STATEMENT_HTML_CODE is each one's HTML page, STATEMENT_PDF_CODE its PDF (beside
# the packages, or "" where none was printed) and TITLE_CODE its \problemname.
set(STATEMENT_LANGUAGES en:english ru:russian)
set(STATEMENT_HTML_en "${OUT}/problem_statement/problem.html")
set(STATEMENT_HTML_ru "${DIR}/${NAME}-statement.ru.html")

# The limits every system gets: the time limit from .timelimit (seconds, as DOMjudge reads
# it), the memory limit from problem.yaml (MiB, as Kattis and DOMjudge read it).
file(READ "${PACKAGE_SOURCE}/.timelimit" time_limit)
if(NOT time_limit MATCHES "^([0-9]+)(\\.([0-9]?[0-9]?[0-9]?))?\n?$")
  message(FATAL_ERROR "${PACKAGE_SOURCE}/.timelimit: not a time in seconds with at most 3 decimals: \"${time_limit}\"")
endif()
set(fraction "${CMAKE_MATCH_3}000")
string(SUBSTRING "${fraction}" 0 3 fraction)
math(EXPR TIME_LIMIT_MS "${CMAKE_MATCH_1} * 1000 + ${fraction}")
string(STRIP "${time_limit}" TIME_LIMIT_SECONDS)
file(READ "${PACKAGE_SOURCE}/problem.yaml" problem_yaml)
if(NOT problem_yaml MATCHES "\nlimits:\n  memory: ([0-9]+)\n")
  message(FATAL_ERROR "${PACKAGE_SOURCE}/problem.yaml: no memory limit in whole MiB (\"limits:\" then \"  memory: MIB\")")
endif()
set(MEMORY_LIMIT_MIB ${CMAKE_MATCH_1})
if(NOT problem_yaml MATCHES "^name: ([^\n]+)\n")
  message(FATAL_ERROR "${PACKAGE_SOURCE}/problem.yaml: the first line is not \"name: TITLE\"")
endif()
set(TITLE "${CMAKE_MATCH_1}")
# What CMS's database takes.
if(TIME_LIMIT_MS EQUAL 0 OR MEMORY_LIMIT_MIB EQUAL 0)
  message(FATAL_ERROR "${PACKAGE_SOURCE}: the time limit (${TIME_LIMIT_SECONDS} s) and the memory limit (${MEMORY_LIMIT_MIB} MiB) must be above 0")
endif()

# The Kattis package.
file(MAKE_DIRECTORY "${OUT}/problem_statement" "${OUT}/input_validators" "${OUT}/data/sample"
  "${OUT}/data/secret" "${OUT}/submissions/accepted" "${OUT}/submissions/wrong_answer"
  "${OUT}/output_validators/queens")

file(COPY_FILE "${PACKAGE_SOURCE}/problem.yaml" "${OUT}/problem.yaml")
file(COPY_FILE "${PACKAGE_SOURCE}/.timelimit" "${OUT}/.timelimit")

# The statements and the input validator get the test files' limits from the judging core and
# the task's bounds.
foreach(language IN LISTS STATEMENT_LANGUAGES)
  string(REGEX REPLACE ":.*" "" code "${language}")
  set(tex "${OUT}/problem_statement/problem.${code}.tex")
  run_or_stop("Writing the statement ${tex}" "${WRITE_LIMITS}" "${PACKAGE_SOURCE}/problem_statement.${code}.tex.in" "${tex}")
  file(READ "${tex}" statement)
  if(NOT statement MATCHES "^\\\\problemname{([^}\n]+)}\n")
    message(FATAL_ERROR "${tex}: the statement does not start with \\problemname{TITLE} on a line of its own")
  endif()
  set(TITLE_${code} "${CMAKE_MATCH_1}")
endforeach()
if(NOT TITLE_en STREQUAL TITLE)
  message(FATAL_ERROR "${PACKAGE_SOURCE}/problem_statement.en.tex.in: the title \"${TITLE_en}\" is not problem.yaml's \"${TITLE}\"")
endif()
run_or_stop("Writing the input validator" "${WRITE_LIMITS}"
  "${PACKAGE_SOURCE}/input_validator.cpp.in" "${OUT}/input_validators/validate.cpp"
  VALID_EXIT=42 INVALID_EXIT=43)

# The test files, and the reference solution's answer to each.
file(COPY_FILE "${EXAMPLE_TEST}" "${OUT}/data/sample/01-example.in")
run_or_stop("Writing the test files" "${MAKE_TESTS}" "${OUT}/data")
# TESTS: each test as data/TEST.in and data/TEST.ans names it ("sample/01-example"), samples
# first, in the order every package numbers them.
file(GLOB TESTS RELATIVE "${OUT}/data" "${OUT}/data/*/*.in")
list(SORT TESTS)
list(TRANSFORM TESTS REPLACE "\\.in$" "")

# SCORE_GROUPS: the score groups of score_groups, each as POINTS:COUNT, its points as written and
# the count of the tests of TESTS it takes in turn, for every package that gives points. The
# file must take every test once, in the order of TESTS, and give 100 points in all.
set(groups_file "${PACKAGE_SOURCE}/score_groups")
file(STRINGS "${groups_file}" group_lines REGEX "^[^#]")
set(SCORE_GROUPS "")
set(tests_left ${TESTS})
set(ten_thousandths_in_all 0)
foreach(line IN LISTS group_lines)
  if(NOT line MATCHES "^(([0-9]+)(\\.([0-9][0-9]?[0-9]?[0-9]?))?)(( [^ ]+)+)$")
    message(FATAL_ERROR "${groups_file}: \"${line}\" is not a group's points (at most 4 decimals), then its tests")
  endif()
  set(points ${CMAKE_MATCH_1})
  set(fraction "${CMAKE_MATCH_4}0000")
  string(SUBSTRING "${fraction}" 0 4 fraction)
  math(EXPR ten_thousandths_in_all "${ten_thousandths_in_all} + ${CMAKE_MATCH_2} * 10000 + ${fraction}")
  string(STRIP "${CMAKE_MATCH_5}" group_tests)
  string(REPLACE " " ";" group_tests "${group_tests}")
  foreach(test IN LISTS group_tests)
    list(POP_FRONT tests_left next)
    if(NOT test STREQUAL next)
      message(FATAL_ERROR "${groups_file}: the group \"${line}\" takes ${test} where the next test is \"${next}\"")
    endif()
  endforeach()
  list(LENGTH group_tests count)
  list(APPEND SCORE_GROUPS "${points}:${count}")
endforeach()
if(tests_left)
  message(FATAL_ERROR "${groups_file}: no group takes ${tests_left}")
endif()
if(NOT ten_thousandths_in_all EQUAL 1000000)
  message(FATAL_ERROR "${groups_file}: the groups give ${ten_thousandths_in_all} ten-thousandths of a point in all, not 100 points")
endif()

# The score groups, SCORE_GROUPS, as the parameters of CMS's group score types into `out`:
# "[POINTS, COUNT], ...", which take the tests in order, so many a group.
function(score_groups_as_cms out)
  set(groups "")
  foreach(group IN LISTS SCORE_GROUPS)
    string(REPLACE ":" ", " group "${group}")
    list(APPEND groups "[${group}]")
  endforeach()
  list(JOIN groups ", " groups)
  set(${out} "${groups}" PARENT_SCOPE)
endfunction()

foreach(test IN LISTS TESTS)
  execute_process(COMMAND "${SOLVE}" INPUT_FILE "${OUT}/data/${test}.in" OUTPUT_FILE "${OUT}/data/${test}.ans"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR " solve cannot answer ${OUT}/data/${test}.in (${status}): ${errors}")
  endif()
endforeach()

# The HTML statements are written from the TeX ones, with the limits every package sets under
# their heading and each sample test, its file and its answer, after the text.
set(sample_arguments "")
foreach(test IN LISTS TESTS)
  if(test MATCHES "^sample/")
    list(APPEND sample_arguments --sample "${OUT}/data/${test}.in" "${OUT}/data/${test}.ans")
  endif()
endforeach()
foreach(language IN LISTS STATEMENT_LANGUAGES)
  string(REGEX REPLACE ":.*" "" code "${language}")
  run_or_stop("Writing the HTML statement ${STATEMENT_HTML_${code}}" "${WRITE_STATEMENT_HTML}"
    "${OUT}/problem_statement/problem.${code}.tex" "${STATEMENT_HTML_${code}}" --language ${code}
    --limits "${TIME_LIMIT_SECONDS}" "${MEMORY_LIMIT_MIB}" ${sample_arguments})
endforeach()

# The accepted submission is solve as one self-contained source: its construction header written
# in where it is included, and the checker's limits where it includes task_limits.h for them.
file(READ "${SOLVE_SOURCE}" solution)
file(READ "${PLACEMENT_HEADER}" construction)
string(REPLACE "#pragma once\n" "" construction "${construction}")
set(limits_file "${DIR}/${NAME}-checker-limits.h")
run_or_stop("Writing the checker's limits" "${WRITE_LIMITS}" "${PACKAGE_SOURCE}/checker_limits.h.in" "${limits_file}")
file(READ "${limits_file}" limits)
file(REMOVE "${limits_file}")
foreach(header placement task_limits)
  set(include_line "#include \"${header}.h\"\n")
  string(FIND "${solution}" "${include_line}" included)
  if(included EQUAL -1)
    message(FATAL_ERROR "${SOLVE_SOURCE} does not include ${header}.h on a line of its own")
  endif()
endforeach()
string(REPLACE "#include \"placement.h\"\n" "${construction}" solution "${solution}")
string(REPLACE "#include \"task_limits.h\"\n" "${limits}" solution "${solution}")
write_whole("${OUT}/submissions/accepted/solve.cpp" "${solution}")

# WRONG_SUBMISSIONS holds NAME:VERDICT, the verdict the checker gives each.
string(REGEX REPLACE ":[A-Z]+" "" wrong_names "${WRONG_SUBMISSIONS}")
foreach(name IN LISTS wrong_names)
  file(COPY_FILE "${PACKAGE_SOURCE}/submissions/wrong_answer/${name}.cpp"
    "${OUT}/submissions/wrong_answer/${name}.cpp")
endforeach()

file(COPY_FILE "${OUTPUT_VALIDATOR}" "${OUT}/output_validators/queens/kattis_validator.cpp")

run_or_stop("Writing ${OUT}.zip" "${ZIP_FOLDER}" "${OUT}" "${OUT}.zip")

# The statements as PDFs, printed from the HTML ones, for CMS and Polygon. Chromium ends with 0
# even when it could write only part of the PDF, so the PDF must end as one does, with %%EOF.
function(print_to_pdf html pdf)
  set(profile "${DIR}/${NAME}-chromium-profile")
  file(REMOVE_RECURSE "${profile}")
  file_url("${html}" statement_url)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${CHROMIUM}"
      --no-pdf-header-footer "--user-data-dir=${profile}"
      "--print-to-pdf=${pdf}" "${statement_url}"
    RESULT_VARIABLE status OUTPUT_VARIABLE printed ERROR_VARIABLE printed TIMEOUT 120)
  file(REMOVE_RECURSE "${profile}")
  set(pdf_end "")
  if(EXISTS "${pdf}")
    file(SIZE "${pdf}" pdf_size)
    set(pdf_end_offset 0)
    if(pdf_size GREATER 8)
      math(EXPR pdf_end_offset "${pdf_size} - 8")
    endif()
    file(READ "${pdf}" pdf_end OFFSET ${pdf_end_offset} HEX)
  endif()
  if(NOT status EQUAL 0 OR NOT pdf_end MATCHES "2525454f46(0d)?(0a)?$")
    message(FATAL_ERROR " ${CHROMIUM} cannot print ${statement_url} to the whole of ${pdf} (${status}): ${printed}")
  endif()
  run_or_stop("Fixing the dates of ${pdf}" "${FIX_PDF_DATES}" "${pdf}")
endfunction()

foreach(language IN LISTS STATEMENT_LANGUAGES)
  string(REGEX REPLACE ":.*" "" code "${language}")
  set(STATEMENT_PDF_${code} "")
  if(CHROMIUM)
    set(STATEMENT_PDF_${code} "${DIR}/${NAME}-statement.${code}.pdf")
    print_to_pdf("${STATEMENT_HTML_${code}}" "${STATEMENT_PDF_${code}}")
  endif()
endforeach()
if(NOT CHROMIUM)
  message(NOTICE "Chromium was not found: the statement is not printed to PDF, so the CMS task "
    "${CMS_OUT} has no statement/ (import it with cmsImportTask --no-statement) and the Polygon "
    "package only the HTML statements")
endif()

write_polygon_package("${OUT}" "${POLYGON_OUT}")
run_or_stop("Writing ${POLYGON_OUT}.zip" "${ZIP_FOLDER}" "${POLYGON_OUT}" "${POLYGON_OUT}.zip")
write_cms_task("${OUT}" "${CMS_OUT}")
run_or_stop("Writing ${CMS_OUT}.zip" "${ZIP_FOLDER}" "${CMS_OUT}" "${CMS_OUT}.zip")
write_ejudge_problem("${OUT}" "${EJUDGE_OUT}")
run_or_stop("Writing ${EJUDGE_OUT}.zip" "${ZIP_FOLDER}" "${EJUDGE_OUT}" "${EJUDGE_OUT}.zip")
write_dmoj_problem("${OUT}" "${DMOJ_OUT}")
run_or_stop("Writing ${DMOJ_OUT}.zip" "${ZIP_FOLDER}" "${DMOJ_OUT}" "${DMOJ_OUT}.zip")
# The statements written beside the packages for them.
file(GLOB written_for_them "${DIR}/${NAME}-statement.*")
file(REMOVE ${written_for_them})
