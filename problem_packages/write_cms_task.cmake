# write_cms_task(KATTIS OUT): writes the CMS task folder into OUT from the Kattis package
# KATTIS and the statement PDFs, as CMS's italy_yaml loader reads it: task.yaml; the tests
# input/input0.txt and output/output0.txt, ... in the order of the Kattis package;
# check/checker, the statically linked cms_checker as this build made it (with
# CMS_VERBOSE_FEEDBACK where CMS_CHECKER_VERBOSE_FEEDBACK is on), as the comparator;
# sol/solve.cpp, the reference solution; statement/english.pdf and statement/russian.pdf, which
# the loader takes as the statements in en and ru (cmscontrib/loaders/italy_yaml.py:457-485).
# The score: the task's score groups (SCORE_GROUPS) under GroupMin, which gives a group its
# points only when every test of it passes. Without PDFs there is no statement/ at all, since
# the loader stops at an empty one: the task is then imported with --no-statement. Included by
# write_package.cmake, whose settings, limits, TESTS, SCORE_GROUPS and statements it uses.

function(write_cms_task kattis out)
  file(MAKE_DIRECTORY "${out}/input" "${out}/output" "${out}/check" "${out}/sol")

  # The tests, numbered from 0 in the order of TESTS.
  set(number 0)
  set(public "")
  foreach(name IN LISTS TESTS)
    file(COPY_FILE "${kattis}/data/${name}.in" "${out}/input/input${number}.txt")
    file(COPY_FILE "${kattis}/data/${name}.ans" "${out}/output/output${number}.txt")
    # The samples are the tests whose results contestants see.
    if(name MATCHES "^sample/")
      list(APPEND public ${number})
    endif()
    math(EXPR number "${number} + 1")
  endforeach()
  # CMS's groups count tests in order, and the samples, in the first, are public.
  list(LENGTH public samples)
  if(samples EQUAL 0)
    message(FATAL_ERROR "${kattis}/data: no sample test")
  endif()
  math(EXPR last_sample "${samples} - 1")
  foreach(sample RANGE 0 ${last_sample})
    list(GET public ${sample} at)
    if(NOT at EQUAL sample)
      message(FATAL_ERROR "${kattis}/data: the samples are not the first tests")
    endif()
  endforeach()
  string(REPLACE ";" ", " public "${public}")

  # The score groups, as CMS's group score types count them: in order, so many tests a group.
  score_groups_as_cms(groups)

  file(COPY_FILE "${CMS_CHECKER}" "${out}/check/checker")
  file(COPY_FILE "${kattis}/submissions/accepted/solve.cpp" "${out}/sol/solve.cpp")
  # A PDF a language, statement/LANGUAGE.pdf, which the loader imports each under its code.
  foreach(language IN LISTS STATEMENT_LANGUAGES)
    string(REPLACE ":" ";" language "${language}")
    list(GET language 0 code)
    list(GET language 1 language_name)
    if(STATEMENT_PDF_${code})
      file(MAKE_DIRECTORY "${out}/statement")
      file(COPY_FILE "${STATEMENT_PDF_${code}}" "${out}/statement/${language_name}.pdf")
    endif()
  endforeach()

  # infile and outfile empty: the program reads standard input and writes standard output.
  # The first statement is English, not the loader's default Italian.
  write_whole("${out}/task.yaml" "\
name: ${NAME}
title: ${TITLE}
n_input: ${number}
time_limit: ${TIME_LIMIT_SECONDS}
memory_limit: ${MEMORY_LIMIT_MIB}
infile: \"\"
outfile: \"\"
token_mode: disabled
public_testcases: \"${public}\"
score_type: GroupMin
score_type_parameters: [${groups}]
primary_language: en
")
endfunction()
