# write_dmoj_problem(KATTIS OUT): writes the DMOJ problem folder into OUT from the Kattis package
# KATTIS, as DMOJ's judge reads a problem folder (dmoj/problem.py, dmoj/config.py): it goes into
# one of the judge's problem storage folders as NAME/. It holds
#   init.yml          the tests as an archive, the checker, the points; in a comment, the
#                     submission's limits, which DMOJ takes from its site's problem, not from
#                     the folder;
#   tests.zip         the tests 01.in, 01.out, ... numbered as in the Polygon package;
#   dmoj_checker.cpp  the one-file source of dmoj_checker, which DMOJ compiles as C++17 and
#                     runs as a bridged checker of type testlib.
# The points are whole numbers, 100 in all, a batch each group of tests: every test that an
# answer placing no queen passes shares the batch of the next test that needs a placement (or
# the last one's, where none follows), so such an answer scores 0; each test that scores is worth
# as much, as in the CMS task, in whole points. The samples, worth 0, come last: DMOJ cuts short
# every case after a failed case worth 0.
# Included by write_package.cmake, whose settings, limits and TESTS it uses, and
# write_polygon_package.cmake's two_digits.

# Whether the Kattis package's test `name` has a board of at least one row, which an empty
# answer cannot pass; into `out`.
function(test_needs_a_placement kattis name out)
  file(STRINGS "${kattis}/data/${name}.in" lines)
  list(POP_FRONT lines)
  set(needs OFF)
  foreach(rows IN LISTS lines)
    if(rows MATCHES "[1-9]")
      set(needs ON)
    endif()
  endforeach()
  set(${out} ${needs} PARENT_SCOPE)
endfunction()

function(write_dmoj_problem kattis out)
  set(archived "${DIR}/${NAME}-dmoj-tests")
  file(REMOVE_RECURSE "${archived}")
  file(MAKE_DIRECTORY "${out}" "${archived}")

  # The groups of the tests that score, each "NN NN ...", and the samples', in the order of TESTS.
  set(groups "")
  set(group "")
  set(samples "")
  set(number 0)
  foreach(name IN LISTS TESTS)
    math(EXPR number "${number} + 1")
    two_digits(${number} "${kattis}/data: tests" numbered)
    file(COPY_FILE "${kattis}/data/${name}.in" "${archived}/${numbered}.in")
    file(COPY_FILE "${kattis}/data/${name}.ans" "${archived}/${numbered}.out")
    if(name MATCHES "^sample/")
      list(APPEND samples ${numbered})
      continue()
    endif()
    list(APPEND group ${numbered})
    test_needs_a_placement("${kattis}" "${name}" needs)
    if(needs)
      string(REPLACE ";" " " joined "${group}")
      list(APPEND groups "${joined}")
      set(group "")
    endif()
  endforeach()
  if(group)
    if(NOT groups)
      message(FATAL_ERROR " ${kattis}/data: none of the tests but the samples needs a placement, so none could score")
    endif()
    list(POP_BACK groups last)
    string(REPLACE ";" " " joined "${group}")
    list(APPEND groups "${last} ${joined}")
  endif()
  if(NOT samples)
    message(FATAL_ERROR " ${kattis}/data: no sample test")
  endif()
  string(REPLACE ";" " " sample_group "${samples}")

  # Each test that scores is worth as much, as in the CMS task: a batch of n of the `scored`
  # tests is worth 100 n / scored points, cut to a whole number; the points cut off go one each
  # to the batches that lost the most, the first of equals first.
  string(REPLACE " " ";" scored_tests "${groups}")
  list(LENGTH scored_tests scored)
  set(points "")
  set(cut_off "")
  set(left 100)
  foreach(group IN LISTS groups)
    string(REPLACE " " ";" tests "${group}")
    list(LENGTH tests count)
    math(EXPR whole "100 * ${count} / ${scored}")
    math(EXPR lost "100 * ${count} % ${scored}")
    math(EXPR left "${left} - ${whole}")
    list(APPEND points ${whole})
    list(APPEND cut_off ${lost})
  endforeach()
  list(LENGTH groups batches)
  math(EXPR last_batch "${batches} - 1")
  while(left GREATER 0)
    math(EXPR left "${left} - 1")
    set(most -1)
    foreach(batch RANGE 0 ${last_batch})
      list(GET cut_off ${batch} lost)
      if(lost GREATER most)
        set(most ${lost})
        set(chosen ${batch})
      endif()
    endforeach()
    list(GET points ${chosen} whole)
    math(EXPR whole "${whole} + 1")
    list(REMOVE_AT points ${chosen})
    list(INSERT points ${chosen} ${whole})
    list(REMOVE_AT cut_off ${chosen})
    list(INSERT cut_off ${chosen} -1)
  endwhile()
  list(APPEND points 0)

  set(cases "")
  set(batch 0)
  foreach(group IN LISTS groups sample_group)
    list(GET points ${batch} batch_points)
    math(EXPR batch "${batch} + 1")
    string(APPEND cases "- points: ${batch_points}\n  batched:\n")
    string(REPLACE " " ";" tests "${group}")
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
