# write_ejudge_problem(KATTIS OUT): writes the ejudge problem folder into OUT from the Kattis
# package KATTIS, for an organiser who sets the problem up by hand: it goes into the contest's
# problems/ as problems/NAME/, as ejudge's problem importer and ej-polygon look for it. It holds
#   problem.cfg       the [problem] section ejudge's problem.cfg parser reads, in the spelling
#                     its writer uses (bin/ej-polygon.c writes one through
#                     problem_config_section_unparse_cfg): the short name and the full score
#                     ej-import-contest requires, standard input and output, the limits as
#                     ej-polygon --local sets them, the tests, the checker, the validator as
#                     test_checker_cmd, testlib mode, and the statement;
#   tests/01, 01.a    the tests and their answers, numbered as in the Polygon package;
#   check.cpp         the one-file testlib source, which ejudge's Makefile compiles with
#                     -DEJUDGE (lib/build_support.c): then it is ejudge_checker;
#   validate.cpp      the input validator in the convention of ejudge's test checker: exit 0,
#                     or 1 with the reason (lib/run_common.c takes 1, 2, 4 and 5 for a bad
#                     test and any other status for a failure);
#   statement.xml, attachments/problem.html and attachments/problem.ru.html
#                     the HTML statements, English and Russian, each in an iframe of an ejudge
#                     XML statement, as ej-polygon puts a Polygon package's HTML statement.
# Included by write_package.cmake, whose settings, limits, TESTS and statements it uses, and
# write_polygon_package.cmake's two_digits.
function(write_ejudge_problem kattis out)
  file(MAKE_DIRECTORY "${out}/tests" "${out}/attachments")

  set(number 0)
  foreach(name IN LISTS TESTS)
    math(EXPR number "${number} + 1")
    two_digits(${number} "${kattis}/data: tests" numbered)
    file(COPY_FILE "${kattis}/data/${name}.in" "${out}/tests/${numbered}")
    file(COPY_FILE "${kattis}/data/${name}.ans" "${out}/tests/${numbered}.a")
  endforeach()

  file(COPY_FILE "${TESTLIB_CHECKER}" "${out}/check.cpp")
  run_or_stop("Writing the ejudge input validator" "${WRITE_LIMITS}"
    "${PACKAGE_SOURCE}/input_validator.cpp.in" "${out}/validate.cpp" VALID_EXIT=0 INVALID_EXIT=1)

  # Each language's HTML statement in an iframe, English first, which ejudge shows where the
  # user's language is none of them (lib/problem_xml.c:673-703): attachments/problem.html, and
  # attachments/problem.CODE.html for each other language.
  set(ejudge_language_en en_US)
  set(ejudge_language_ru ru_RU)
  set(statements "")
  foreach(language IN LISTS STATEMENT_LANGUAGES)
    string(REGEX REPLACE ":.*" "" code "${language}")
    set(page problem.${code}.html)
    if(code STREQUAL "en")
      set(page problem.html)
    endif()
    file(COPY_FILE "${STATEMENT_HTML_${code}}" "${out}/attachments/${page}")
    string(APPEND statements "<statement language=\"${ejudge_language_${code}}\"><description><iframe src=\"\${getfile}=${page}\" title=\"statement\" style=\"border:none;\" width=\"80%\" height=\"700px\"> </iframe></description></statement>")
  endforeach()
  write_whole("${out}/statement.xml" "\
<?xml version=\"1.0\" encoding=\"utf-8\" ?>
<problem>${statements}</problem>
")

  # ejudge's strings are C strings in double quotes: the title must need no escape.
  if(TITLE MATCHES "[\"\\\\]")
    message(FATAL_ERROR "The task's title \"${TITLE}\" holds a quote or a backslash, which problem.cfg would need escaped")
  endif()
  # ej-import-contest refuses a problem without short_name and full_score
  # (bin/ej-import-contest.c:1452-1456, 1797-1801), and updates the contest's problem of the
  # same short name: the task's name is no contest's letter. ejudge's points are whole: in a
  # contest that scores, the problem is worth 100 when every test passes and nothing
  # otherwise (test_score 0), so an answer that places no queen scores 0.
  # A whole number of seconds is time_limit, any other time time_limit_millis, as ej-polygon
  # writes them; sizes in MiB are written with the suffix M.
  math(EXPR whole_seconds "${TIME_LIMIT_MS} / 1000")
  math(EXPR left_ms "${TIME_LIMIT_MS} % 1000")
  if(left_ms EQUAL 0)
    set(time_line "time_limit = ${whole_seconds}")
  else()
    set(time_line "time_limit_millis = ${TIME_LIMIT_MS}")
  endif()
  write_whole("${out}/problem.cfg" "\
# -*- coding: utf-8 -*-

[problem]
short_name = \"${NAME}\"
internal_name = \"${NAME}\"
long_name = \"${TITLE}\"
use_stdin = 1
use_stdout = 1
${time_line}
max_rss_size = ${MEMORY_LIMIT_MIB}M
disable_vm_size_limit = 1
max_stack_size = ${MEMORY_LIMIT_MIB}M
full_score = 100
test_score = 0
test_pat = \"%02d\"
use_corr = 1
corr_pat = \"%02d.a\"
check_cmd = \"check\"
test_checker_cmd = \"validate\"
enable_testlib_mode = 1
xml_file = \"statement.xml\"
enable_iframe_statement = 1
")
endfunction()
