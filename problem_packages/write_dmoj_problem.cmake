# write_dmoj_problem(KATTIS OUT): writes the DMOJ problem folder into OUT from the Kattis package
# KATTIS, as DMOJ's judge reads a problem folder (dmoj/problem.py, dmoj/config.py): it goes into
# one of the judge's problem storage folders as NAME/. It holds
#   init.yml          the tests as an archive, the checker, the points; in a comment, the
#                     submission's limits, which DMOJ takes from its site's problem, not from
#                     the folder;
#   tests.zip         the tests 01.in, 01.out, ... numbered as in the Polygon package;
#   dmoj_checker.cpp  the one-file source of dmoj_checker, which DMOJ compiles as C++17 and
#                     runs as a bridged checker of type testlib.
# The points are whole numbers, 100 in all, a batch each of the task's score groups
# (SCORE_GROUPS): a group's points cut to a whole number, the points cut off going one each to
# the groups that lost the most, the first of equals first. The groups worth 0, the samples,
# come last: DMOJ cuts short every case after a failed case worth 0.
# Included by write_package.cmake, whose settings, limits, TESTS and SCORE_GROUPS it uses, and
# write_polygon_package.cmake's two_digits.

function(write_dmoj_problem kattis out)
  set(archived "${DIR}/${NAME}-dmoj-tests")
  file(REMOVE_RECURSE "${archived}")
  file(MAKE_DIRECTORY "${out}" "${archived}")

  # The tests, numbered from 1 in the order of TESTS.
  set(numbers "")
  set(number 0)
  foreach(name IN LISTS TESTS)
    math(EXPR number "${number} + 1")
    two_digits(${number} "${kattis}/data: tests" numbered)
    file(COPY_FILE "${kattis}/data/${name}.in" "${archived}/${numbered}.in")
    file(COPY_FILE "${kattis}/data/${name}.ans" "${archived}/${numbered}.out")
    list(APPEND numbers ${numbered})
  endforeach()

  # Each group as "WHOLE_POINTS:NN NN ...", those worth something first.
  set(scoring "")
  set(worth_nothing "")
  set(cut_off "")
  set(left 100)
  foreach(group IN LISTS SCORE_GROUPS)
    string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?:([0-9]+)$" matched "${group}")
    set(whole ${CMAKE_MATCH_1})
    set(fraction "${CMAKE_MATCH_3}0000")
    string(SUBSTRING "${fraction}" 0 4 fraction)
    math(EXPR lost "1${fraction} - 10000")
    set(tests "")
    foreach(test RANGE 1 ${CMAKE_MATCH_4})
      list(POP_FRONT numbers numbered)
      list(APPEND tests ${numbered})
    endforeach()
    string(REPLACE ";" " " tests "${tests}")
    if(whole EQUAL 0 AND lost EQUAL 0)
      list(APPEND worth_nothing "0:${tests}")
    else()
      math(EXPR left "${left} - ${whole}")
      list(APPEND scoring "${whole}:${tests}")
      list(APPEND cut_off ${lost})
    endif()
  endforeach()
  list(LENGTH scoring groups)
  math(EXPR last_group "${groups} - 1")
  while(left GREATER 0)
    math(EXPR left "${left} - 1")
    set(most -1)
    foreach(at RANGE 0 ${last_group})
      list(GET cut_off ${at} lost)
      if(lost GREATER most)
        set(most ${lost})
        set(chosen ${at})
      endif()
    endforeach()
    list(GET scoring ${chosen} group)
    string(REGEX MATCH "^([0-9]+):(.*)$" matched "${group}")
    math(EXPR whole "${CMAKE_MATCH_1} + 1")
    list(REMOVE_AT scoring ${chosen})
    list(INSERT scoring ${chosen} "${whole}:${CMAKE_MATCH_2}")
    list(REMOVE_AT cut_off ${chosen})
    list(INSERT cut_off ${chosen} -1)
  endwhile()

  set(cases "")
  foreach(group IN LISTS scoring worth_nothing)
    string(REGEX MATCH "^([0-9]+):(.*)$" matched "${group}")
    string(APPEND cases "- points: ${CMAKE_MATCH_1}\n  batched:\n")
    string(REPLACE " " ";" tests "${CMAKE_MATCH_2}")
    foreach(test IN LISTS tests)
      string(APPEND cases "  - {in: ${test}.in, out: ${test}.out}\n")
    endforeach()
  endforeach()

  run_or_stop("Writing ${out}/tests.zip" "${ZIP_FOLDER}" "${archived}" "${out}/tests.zip")
  file(REMOVE_RECURSE "${archived}")
  file(COPY_FILE "${DMOJ_CHECKER}" "${out}/dmoj_checker.cpp")

  math(EXPR memory_kib "${MEMORY_LIMIT_MIB} * 1024")
  write_whole("${out}/init.yml" "\
# ${TITLE}: set the problem on the DMOJ site to a time limit of ${TIME_LIMIT_SECONDS} s and a
# memory limit of ${memory_kib} KB (dmoj-cli: submit ${NAME} -tl ${TIME_LIMIT_SECONDS} -ml ${memory_kib}).
archive: tests.zip
checker:
  name: bridged
  args:
    files: dmoj_checker.cpp
    lang: CPP17
    type: testlib
test_cases:
${cases}")
endfunction()
