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
# the last one's, where none follows), so such an answer scores 0; the batches share the points
# evenly, the first ones a point more where they do not divide. The samples, worth 0, come last:
# DMOJ cuts short every case after a failed case worth 0.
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

  list(LENGTH groups batches)
  math(EXPR points "100 / ${batches}")
  math(EXPR with_one_more "100 % ${batches}")
  set(cases "")
  set(batch 0)
  foreach(group IN LISTS groups sample_group)
    if(batch LESS batches)
      set(batch_points ${points})
      if(batch LESS with_one_more)
        math(EXPR batch_points "${points} + 1")
      endif()
    else()
      set(batch_points 0)
    endif()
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
