# write_polygon_package(KATTIS OUT PDF): writes the Polygon package into the folder OUT from the
# Kattis package KATTIS and the statement PDF (or "" when none was printed), as Polygon writes
# one and as CMS's Polygon loader reads it: problem.xml with the name, judging on standard input
# and output, one testset "tests" with its limits and tests tests/01, tests/01.a, ...; the
# checker files/check.cpp (the one-file testlib source), the input validator files/validate.cpp
# in testlib's convention (exit 0, or 3 with the reason), the solutions and the statements.
# Included by write_package.cmake, whose settings, limits and TESTS it uses.

# `text` with the characters XML gives a meaning to written as entities.
function(xml_escaped text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_polygon_package kattis out pdf)
  file(MAKE_DIRECTORY ${out}/tests ${out}/files ${out}/solutions ${out}/statements/.html/english)

  # The tests, numbered from 01 in the order of TESTS.
  list(LENGTH TESTS count)
  if(count GREATER 99)
    message(FATAL_ERROR "${kattis}/data: ${count} tests, more than the 99 that two digits number")
  endif()
  set(test_lines "")
  set(number 0)
  foreach(name IN LISTS TESTS)
    math(EXPR number "${number} + 1")
    string(LENGTH "${number}" digits)
    set(numbered ${number})
    if(digits EQUAL 1)
      set(numbered 0${number})
    endif()
    file(COPY_FILE ${kattis}/data/${name}.in ${out}/tests/${numbered})
    file(COPY_FILE ${kattis}/data/${name}.ans ${out}/tests/${numbered}.a)
    if(name MATCHES "^sample/")
      string(APPEND test_lines "                <test method=\"manual\" sample=\"true\"/>\n")
    else()
      string(APPEND test_lines "                <test method=\"manual\"/>\n")
    endif()
  endforeach()

  file(COPY_FILE ${TESTLIB_CHECKER} ${out}/files/check.cpp)
  run_or_stop("Writing the Polygon input validator" ${WRITE_LIMITS}
    ${PACKAGE_SOURCE}/input_validator.cpp.in ${out}/files/validate.cpp VALID_EXIT=0 INVALID_EXIT=3)

  file(COPY_FILE ${kattis}/submissions/accepted/solve.cpp ${out}/solutions/solve.cpp)
  set(solution_lines "            <solution tag=\"main\">\n                <source path=\"solutions/solve.cpp\" type=\"cpp.g++17\"/>\n            </solution>\n")
  foreach(submission IN LISTS WRONG_SUBMISSIONS)
    string(REPLACE ":" ";" submission ${submission})
    list(GET submission 0 name)
    list(GET submission 1 verdict)
    # The testlib checker calls what the checker judges a presentation error one, and Polygon
    # holds each solution to its tag.
    if(verdict STREQUAL "PE")
      set(tag presentation-error)
    else()
      set(tag wrong-answer)
    endif()
    file(COPY_FILE ${kattis}/submissions/wrong_answer/${name}.cpp ${out}/solutions/${name}.cpp)
    string(APPEND solution_lines "            <solution tag=\"${tag}\">\n                <source path=\"solutions/${name}.cpp\" type=\"cpp.g++17\"/>\n            </solution>\n")
  endforeach()

  file(COPY_FILE ${kattis}/problem_statement/problem.html ${out}/statements/.html/english/problem.html)
  set(statement_lines "        <statement charset=\"UTF-8\" language=\"english\" path=\"statements/.html/english/problem.html\" type=\"text/html\"/>\n")
  if(pdf)
    file(MAKE_DIRECTORY ${out}/statements/.pdf/english)
    file(COPY_FILE ${pdf} ${out}/statements/.pdf/english/problem.pdf)
    string(APPEND statement_lines "        <statement language=\"english\" path=\"statements/.pdf/english/problem.pdf\" type=\"application/pdf\"/>\n")
  endif()

  xml_escaped("${TITLE}" title)
  math(EXPR memory_bytes "${MEMORY_LIMIT_MIB} * 1024 * 1024")
  file(WRITE ${out}/problem.xml "\
<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>
<problem revision=\"1\" short-name=\"${NAME}\">
    <names>
        <name language=\"english\" value=\"${title}\"/>
    </names>
    <statements>
${statement_lines}    </statements>
    <judging input-file=\"\" output-file=\"\">
        <testset name=\"tests\">
            <time-limit>${TIME_LIMIT_MS}</time-limit>
            <memory-limit>${memory_bytes}</memory-limit>
            <test-count>${count}</test-count>
            <input-path-pattern>tests/%02d</input-path-pattern>
            <answer-path-pattern>tests/%02d.a</answer-path-pattern>
            <tests>
${test_lines}            </tests>
        </testset>
    </judging>
    <assets>
        <checker type=\"testlib\">
            <source path=\"files/check.cpp\" type=\"cpp.g++17\"/>
        </checker>
        <validators>
            <validator>
                <source path=\"files/validate.cpp\" type=\"cpp.g++17\"/>
            </validator>
        </validators>
        <solutions>
${solution_lines}        </solutions>
    </assets>
</problem>
")
endfunction()
