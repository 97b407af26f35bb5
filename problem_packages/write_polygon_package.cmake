# write_polygon_package(KATTIS OUT): writes the Polygon package into the folder OUT from the
# Kattis package KATTIS and the statements in each language, as Polygon writes
# one and as CMS's Polygon loader reads it: problem.xml with the name, judging on standard input
# and output, one testset "tests" with its limits and tests tests/01, tests/01.a, ...; the
# checker files/check.cpp (the one-file testlib source), the score groups for CMS's Polygon
# loader in files/cms_conf.py, the input validator files/validate.cpp in testlib's convention
# (exit 0, or 3 with the reason), the solutions and the statements;
# the checker's own tests files/tests/checker-tests/01 (the test file), 01.o (the contestant's
# output) and 01.a (the answer), each with the verdict the checker gives, and the validator's
# own tests files/tests/validator-tests/01, ..., each valid or invalid; and, in each language
# (english, russian), the statement in Polygon's own form beside the HTML and PDF ones:
# statement-sections/LANGUAGE/ (name.tex, legend.tex, input.tex, output.tex, the samples
# example.01 and example.01.a, ...) and statements/LANGUAGE/problem-properties.json, cut from
# the Kattis package's TeX statement. Included by write_package.cmake, whose settings, limits,
# TESTS, SCORE_GROUPS and statements (STATEMENT_LANGUAGES and the files of each) it uses.

# `text` in the spelling `format` (xml, or json for the inside of a string) into `out`, by
# escape_text, which spells it by the core's escaping, as the reports; a byte the format cannot hold stops
# the writing. The text goes through a file beside the packages, since a command line would
# split it at its semicolons.
function(escaped_as format text out)
  set(scratch "${DIR}/${NAME}-escape-text")
  write_whole("${scratch}" "${text}")
  execute_process(COMMAND "${ESCAPE_TEXT}" ${format} INPUT_FILE "${scratch}"
    OUTPUT_VARIABLE spelled ERROR_VARIABLE errors RESULT_VARIABLE status)
  file(REMOVE "${scratch}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Escaping a text of the Polygon package for ${format} failed (${status}): ${errors}")
  endif()
  set(${out} "${spelled}" PARENT_SCOPE)
endfunction()

# `number` in two digits, as the path patterns %02d name a file; at most 99 are numbered.
function(two_digits number what out)
  if(number GREATER 99)
    message(FATAL_ERROR "${what}: ${number}, more than the 99 that two digits number")
  endif()
  if(number LESS 10)
    set(number 0${number})
  endif()
  set(${out} ${number} PARENT_SCOPE)
endfunction()

# The testlib verdict of each of the checker's verdicts: a missing or unreadable column is a
# presentation error in testlib's convention, so CRV is one too.
set(testlib_verdict_ACC ok)
set(testlib_verdict_WA wrong-answer)
set(testlib_verdict_PE presentation-error)
set(testlib_verdict_CRV presentation-error)

# The checker's tests and the validator's, into OUT/files/tests/, made from the project's own
# cases. A case of the verdict table (VERDICT_CASES) fits the task when its test file, its
# numbers one a line as the validators want them (the checker reads them the same in any
# lines), is one the task's validator takes: that is a checker test, with the case's answer
# and the reference solution's. Every case's test file as it is and as rewritten, and every
# broken test file the checker refuses, are validator tests, each set of bytes once. Sets
# checker_test_lines and validator_test_lines, their <test> elements, and checker_test_count
# and validator_test_count.
function(write_checker_and_validator_tests out)
  set(checker_dir "${out}/files/tests/checker-tests")
  set(validator_dir "${out}/files/tests/validator-tests")
  # Scratch folders beside the packages, never inside one.
  set(broken_dir "${DIR}/${NAME}-broken-test-files")
  set(rewritten_dir "${DIR}/${NAME}-rewritten-test-files")
  file(MAKE_DIRECTORY "${checker_dir}" "${validator_dir}")
  set(checker_lines "")
  set(validator_lines "")
  set(checked 0)
  set(validated 0)
  set(seen "")
  file(GLOB cases LIST_DIRECTORIES true RELATIVE "${VERDICT_CASES}" "${VERDICT_CASES}/*")
  list(SORT cases)
  file(REMOVE_RECURSE "${broken_dir}" "${rewritten_dir}")
  run_or_stop("Writing the broken test files" "${WRITE_BROKEN_TESTS}" "${broken_dir}")
  file(GLOB broken RELATIVE "${broken_dir}" "${broken_dir}/*")
  list(SORT broken)
  set(inputs "")
  file(MAKE_DIRECTORY "${rewritten_dir}")
  foreach(case IN LISTS cases)
    set(input "${VERDICT_CASES}/${case}/QUEENS.IN")
    if(NOT EXISTS "${VERDICT_CASES}/${case}/verdict")
      continue()
    endif()
    list(APPEND inputs "${input}")
    # Only digits and white space can be written one number a line.
    file(READ "${input}" bytes HEX)
    if(NOT bytes MATCHES "^(3[0-9]|20|09|0a|0b|0c|0d)+$")
      continue()
    endif()
    file(READ "${input}" text)
    string(REGEX MATCHALL "[0-9]+" numbers "${text}")
    list(JOIN numbers "\n" lines)
    write_whole("${rewritten_dir}/${case}" "${lines}\n")
    list(APPEND inputs "${rewritten_dir}/${case}")
  endforeach()
  foreach(file IN LISTS broken)
    list(APPEND inputs "${broken_dir}/${file}")
  endforeach()
  foreach(input IN LISTS inputs)
    execute_process(COMMAND "${TASK_VALIDATOR}" INPUT_FILE "${input}" RESULT_VARIABLE status
      OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(validity valid)
    elseif(status EQUAL 3)
      set(validity invalid)
    else()
      message(FATAL_ERROR "The task's validator ends with ${status} on ${input}")
    endif()
    get_filename_component(folder "${input}" DIRECTORY)
    if(folder STREQUAL broken_dir AND validity STREQUAL valid)
      message(FATAL_ERROR "The task's validator takes ${input}, a test file the checker refuses")
    endif()
    if(folder STREQUAL rewritten_dir AND validity STREQUAL valid)
      get_filename_component(case "${input}" NAME)
      set(folder "${VERDICT_CASES}/${case}")
      math(EXPR checked "${checked} + 1")
      two_digits(${checked} "${checker_dir}: checker tests" numbered)
      file(READ "${folder}/verdict" verdict)
      string(STRIP "${verdict}" verdict)
      if(NOT DEFINED testlib_verdict_${verdict})
        message(FATAL_ERROR "${folder}/verdict: \"${verdict}\" is not ACC, WA, PE or CRV")
      endif()
      file(COPY_FILE "${input}" "${checker_dir}/${numbered}")
      file(COPY_FILE "${folder}/QUEENS.OUT" "${checker_dir}/${numbered}.o")
      execute_process(COMMAND "${SOLVE}" INPUT_FILE "${input}" OUTPUT_FILE "${checker_dir}/${numbered}.a"
        RESULT_VARIABLE status ERROR_VARIABLE errors)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR " solve cannot answer ${input} (${status}): ${errors}")
      endif()
      string(APPEND checker_lines "                    <test verdict=\"${testlib_verdict_${verdict}}\"/>\n")
    endif()
    # One validator test for each test file: a copy of the same bytes tests nothing more.
    file(SHA256 "${input}" digest)
    if(NOT digest IN_LIST seen)
      list(APPEND seen ${digest})
      math(EXPR validated "${validated} + 1")
      two_digits(${validated} "${validator_dir}: validator tests" numbered)
      file(COPY_FILE "${input}" "${validator_dir}/${numbered}")
      string(APPEND validator_lines "                        <test verdict=\"${validity}\"/>\n")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${broken_dir}" "${rewritten_dir}")
  set(checker_test_lines "${checker_lines}" PARENT_SCOPE)
  set(validator_test_lines "${validator_lines}" PARENT_SCOPE)
  set(checker_test_count ${checked} PARENT_SCOPE)
  set(validator_test_count ${validated} PARENT_SCOPE)
endfunction()

# `text` as a JSON string, quotes included.
function(json_string text out)
  escaped_as(json "${text}" spelled)
  set(${out} "\"${spelled}\"" PARENT_SCOPE)
endfunction()

# The statement in the language CODE (Polygon's name POLYGON_LANGUAGE) as Polygon keeps its
# source, from the Kattis package KATTIS's TeX statement problem.CODE.tex and samples, into the
# Polygon package OUT: the text before the first \section*{...} is the legend, then the input
# section, then, after the second, the output section; math stands between $$$ as Polygon
# writes it. Each section goes to statement-sections/POLYGON_LANGUAGE/ and, with the samples and
# the limits, into statements/POLYGON_LANGUAGE/problem-properties.json.
function(write_polygon_statement kattis out code polygon_language)
  set(tex "${kattis}/problem_statement/problem.${code}.tex")
  file(READ "${tex}" statement)
  # The legend runs from after \problemname's line to the first heading, the input section to
  # the second, the output section to the end.
  string(REGEX MATCH "^\\\\problemname{[^}\n]*}\n" name_line "${statement}")
  string(LENGTH "${name_line}" legend_start)
  if(legend_start EQUAL 0)
    message(FATAL_ERROR "${tex}: the statement does not start with \\problemname{...} on a line of its own")
  endif()
  set(start ${legend_start})
  set(parts "")
  foreach(section input output)
    string(SUBSTRING "${statement}" ${start} -1 rest)
    string(FIND "${rest}" "\\section*{" length)
    if(length EQUAL -1)
      message(FATAL_ERROR "${tex}: no \\section*{...} before the ${section} section")
    endif()
    string(SUBSTRING "${rest}" ${length} -1 heading)
    string(REGEX MATCH "^\\\\section\\*{[^}\n]*}\n" heading "${heading}")
    string(LENGTH "${heading}" heading_length)
    if(heading_length EQUAL 0)
      message(FATAL_ERROR "${tex}: a \\section*{...} that is not alone on its line")
    endif()
    list(APPEND parts ${start} ${length})
    math(EXPR start "${start} + ${length} + ${heading_length}")
  endforeach()
  string(SUBSTRING "${statement}" ${start} -1 rest)
  string(FIND "${rest}" "\\section*{" third_heading)
  if(NOT third_heading EQUAL -1)
    message(FATAL_ERROR "${tex}: a third \\section*{...}, where Polygon's statement has the input and the output only")
  endif()
  list(APPEND parts ${start} -1)
  set(folder "${out}/statement-sections/${polygon_language}")
  file(MAKE_DIRECTORY "${folder}" "${out}/statements/${polygon_language}")
  write_whole("${folder}/name.tex" "${TITLE_${code}}\n")
  json_string("${TITLE_${code}}" json_name)
  set(json "{\n    \"name\": ${json_name},\n")
  foreach(part legend input output)
    list(POP_FRONT parts part_start part_length)
    string(SUBSTRING "${statement}" ${part_start} ${part_length} text)
    string(STRIP "${text}" text)
    string(REPLACE "$" "$$$" text "${text}")
    write_whole("${folder}/${part}.tex" "${text}\n")
    json_string("${text}" value)
    string(APPEND json "    \"${part}\": ${value},\n")
  endforeach()
  string(APPEND json "    \"interaction\": null,\n    \"scoring\": null,\n    \"notes\": \"\",\n    \"tutorial\": \"\",\n")
  math(EXPR memory_bytes "${MEMORY_LIMIT_MIB} * 1024 * 1024")
  string(APPEND json "    \"inputFile\": \"stdin\",\n    \"outputFile\": \"stdout\",\n    \"language\": \"${polygon_language}\",\n")
  string(APPEND json "    \"timeLimit\": ${TIME_LIMIT_MS},\n    \"memoryLimit\": ${memory_bytes},\n    \"sampleTests\": [")
  set(number 0)
  set(separator "")
  foreach(test IN LISTS TESTS)
    if(NOT test MATCHES "^sample/")
      continue()
    endif()
    math(EXPR number "${number} + 1")
    two_digits(${number} "${folder}: samples" numbered)
    file(COPY_FILE "${kattis}/data/${test}.in" "${folder}/example.${numbered}")
    file(COPY_FILE "${kattis}/data/${test}.ans" "${folder}/example.${numbered}.a")
    file(READ "${kattis}/data/${test}.in" sample_input)
    file(READ "${kattis}/data/${test}.ans" sample_output)
    json_string("${sample_input}" sample_input)
    json_string("${sample_output}" sample_output)
    string(APPEND json "${separator}\n        {\n            \"input\": ${sample_input},\n            \"output\": ${sample_output},\n"
      "            \"inputFile\": \"example.${numbered}\",\n            \"outputFile\": \"example.${numbered}.a\"\n        }")
    set(separator ",")
  endforeach()
  string(APPEND json "\n    ]\n}\n")
  write_whole("${out}/statements/${polygon_language}/problem-properties.json" "${json}")
endfunction()

function(write_polygon_package kattis out)
  file(MAKE_DIRECTORY "${out}/tests" "${out}/files" "${out}/solutions")

  # The tests, numbered from 01 in the order of TESTS.
  list(LENGTH TESTS count)
  set(test_lines "")
  set(number 0)
  foreach(name IN LISTS TESTS)
    math(EXPR number "${number} + 1")
    two_digits(${number} "${kattis}/data: tests" numbered)
    file(COPY_FILE "${kattis}/data/${name}.in" "${out}/tests/${numbered}")
    file(COPY_FILE "${kattis}/data/${name}.ans" "${out}/tests/${numbered}.a")
    if(name MATCHES "^sample/")
      string(APPEND test_lines "                <test method=\"manual\" sample=\"true\"/>\n")
    else()
      string(APPEND test_lines "                <test method=\"manual\"/>\n")
    endif()
  endforeach()

  file(COPY_FILE "${TESTLIB_CHECKER}" "${out}/files/check.cpp")
  # CMS's Polygon loader gives every test of the testset the same points (Sum) unless
  # files/cms_conf.py sets the testset's dataset otherwise (cmscontrib/loaders/polygon.py).
  score_groups_as_cms(groups)
  write_whole("${out}/files/cms_conf.py" "\
# Read by CMS's Polygon loader, which sets the dataset of the testset \"tests\" with it: the
# task's score groups under GroupMin, a group's points only when every test of it passes.
datasets = {
    \"tests\": {
        \"score_type\": \"GroupMin\",
        \"score_type_parameters\": [${groups}],
    },
}
")
  write_checker_and_validator_tests("${out}")
  run_or_stop("Writing the Polygon input validator" "${WRITE_LIMITS}"
    "${PACKAGE_SOURCE}/input_validator.cpp.in" "${out}/files/validate.cpp" VALID_EXIT=0 INVALID_EXIT=3)

  file(COPY_FILE "${kattis}/submissions/accepted/solve.cpp" "${out}/solutions/solve.cpp")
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
    file(COPY_FILE "${kattis}/submissions/wrong_answer/${name}.cpp" "${out}/solutions/${name}.cpp")
    string(APPEND solution_lines "            <solution tag=\"${tag}\">\n                <source path=\"solutions/${name}.cpp\" type=\"cpp.g++17\"/>\n            </solution>\n")
  endforeach()

  # Each language's name, statement sections, HTML page and PDF.
  set(name_lines "")
  set(statement_lines "")
  foreach(language IN LISTS STATEMENT_LANGUAGES)
    string(REPLACE ":" ";" language "${language}")
    list(GET language 0 code)
    list(GET language 1 polygon_language)
    escaped_as(xml "${TITLE_${code}}" title)
    string(APPEND name_lines "        <name language=\"${polygon_language}\" value=\"${title}\"/>\n")
    write_polygon_statement("${kattis}" "${out}" ${code} ${polygon_language})
    file(MAKE_DIRECTORY "${out}/statements/.html/${polygon_language}")
    file(COPY_FILE "${STATEMENT_HTML_${code}}" "${out}/statements/.html/${polygon_language}/problem.html")
    string(APPEND statement_lines "        <statement charset=\"UTF-8\" language=\"${polygon_language}\" path=\"statements/.html/${polygon_language}/problem.html\" type=\"text/html\"/>\n")
    if(STATEMENT_PDF_${code})
      file(MAKE_DIRECTORY "${out}/statements/.pdf/${polygon_language}")
      file(COPY_FILE "${STATEMENT_PDF_${code}}" "${out}/statements/.pdf/${polygon_language}/problem.pdf")
      string(APPEND statement_lines "        <statement language=\"${polygon_language}\" path=\"statements/.pdf/${polygon_language}/problem.pdf\" type=\"application/pdf\"/>\n")
    endif()
  endforeach()

  math(EXPR memory_bytes "${MEMORY_LIMIT_MIB} * 1024 * 1024")
  write_whole("${out}/problem.xml" "\
<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>
<problem revision=\"1\" short-name=\"${NAME}\">
    <names>
${name_lines}    </names>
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
            <testset>
                <test-count>${checker_test_count}</test-count>
                <input-path-pattern>files/tests/checker-tests/%02d</input-path-pattern>
                <output-path-pattern>files/tests/checker-tests/%02d.o</output-path-pattern>
                <answer-path-pattern>files/tests/checker-tests/%02d.a</answer-path-pattern>
                <tests>
${checker_test_lines}                </tests>
            </testset>
        </checker>
        <validators>
            <validator>
                <source path=\"files/validate.cpp\" type=\"cpp.g++17\"/>
                <testset>
                    <test-count>${validator_test_count}</test-count>
                    <input-path-pattern>files/tests/validator-tests/%02d</input-path-pattern>
                    <tests>
${validator_test_lines}                    </tests>
                </testset>
            </validator>
        </validators>
        <solutions>
${solution_lines}        </solutions>
    </assets>
</problem>
")
endfunction()
