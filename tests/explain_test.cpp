// The built explain program, end to end: the JSON fields and the text report for each kind of
// finding, its warnings, pictures and usage, and that it always agrees with the checker.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "number_reader.h"
#include "placements.h"
#include "program_run.h"
#include "verdict_cases.h"

namespace {

// explain with `arguments`, as a command to run.
std::vector<std::string> explain(const std::vector<std::string> &arguments = {})
{
	// With no arguments explain judges QUEENS.IN and QUEENS.OUT in the directory it is run in,
	// which is how most tests here call it.
	return command_of(EXPLAIN_PROGRAM, arguments);
}

// The checker takes the same two files from the working directory, so it can be run on a scratch
// directory just before explain and the two verdicts compared.
const std::vector<std::string> checker = {CHECKER_PROGRAM};

// Puts the task's two files into `scratch` and runs `command` there.
program_output run_on_files(const scratch_directory &scratch, const std::string &test_file,
			    const std::string &answer_file, const std::vector<std::string> &command)
{
	// The files have to be in place before the program starts. They stay in `scratch` afterwards,
	// so a test can call scratch.run again with another format and have the same input judged.
	scratch.put_task(test_file, answer_file);
	return scratch.run(command);
}

std::string first_line(const std::string &text)
{
	// Without a line end, find gives npos and substr then takes the whole text, so a single
	// unfinished line comes back whole and an empty text gives "".
	return text.substr(0, text.find('\n'));
}

std::string second_line(const std::string &text)
{
	std::size_t start = text.find('\n');
	// This case needs its own answer: npos + 1 wraps to 0, so the line below would search from the
	// start again and return the first line as if it were the second.
	if (start == std::string::npos)
		return "";
	return first_line(text.substr(start + 1));
}

// Whether `json` parses as one JSON object whose "message" is `message` and whose "verdict" is
// `verdict`; python3 reads the bytes, so a stray byte or a bad escape fails it.
testing::AssertionResult json_agrees(const scratch_directory &scratch, const std::string &json,
				     const std::string &verdict, const std::string &message)
{
	// Both names go up one level from the directory the command runs in, so the report copies do
	// not land among the task's own files.
	scratch.put("../report.json", json);
	// The verdict and the message travel through a file, one line each, rather than inside the
	// script, so nothing in them has to be quoted for Python. The script takes the first two
	// lines, which means an expected message must not contain a line end: it would be cut there
	// and no longer match.
	scratch.put("../report.txt", verdict + "\n" + message + "\n");
	// Exit status 3 means the JSON was parsed but a field differs from what was expected. A status
	// of 1 is Python's own for an uncaught exception, here bytes that are not UTF-8, broken JSON
	// or a missing field, and its traceback is then in the error text shown below.
	program_output run = scratch.run(
		{"python3", "-c",
		 "import json,sys\n"
		 "d = json.loads(open(\"../report.json\", \"rb\").read().decode(\"utf-8\"))\n"
		 "v, m = open(\"../report.txt\", \"rb\").read().decode(\"utf-8\").split(\"\\n\")[:2]\n"
		 "ok = isinstance(d, dict) and d[\"verdict\"] == v and d[\"message\"] == m and isinstance(d[\"warnings\"], list)\n"
		 "sys.exit(0 if ok else 3)"});
	if (run.status == 0)
		return testing::AssertionSuccess();
	return testing::AssertionFailure() << "python3 says " << run.status << ": " << run.err << "\nJSON: " << json;
}

int python_present()
{
	scratch_directory scratch;
	// Running an empty program is enough to learn whether python3 can be started. The tests that
	// need it do their byte comparisons first and skip only the parsing when this says no.
	return scratch.run({"python3", "-c", ""}).status == 0;
}

// One row of input with everything explain must say about it. The same row feeds both the JSON
// test and the text test, so the two formats cannot drift apart in verdict or wording.
struct explain_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	// It must begin with the verdict: the tests cut the verdict out from offset 12, the length of
	// `"verdict": "` with its opening quote.
	std::string fields; // the JSON object's fields up to "message", in order
	// This is the message as a reader sees it, before JSON escaping. The text report is compared
	// with it directly, the JSON only after Python has decoded it. An item's quote stops after 40
	// bytes: three binary bytes and 50 letters are shown as the three and 37 letters, with "..."
	// added in the message but not in the "text" field.
	std::string message;
};

// Test names show the case; its bytes would say less.
inline void PrintTo(const explain_case &c, std::ostream *os) { *os << c.name; }

// The rows pin which finding wins. An answer that cannot be read to its end is CRV even after an
// off-board column ("9 9" on 3 rows). An off-board column comes ahead of an attack ("1 1 7 1"
// names row 3). Among attacks, the lowest row under attack is named with its nearest attacker: in
// "1 3 4 2 1" rows 2 and 3 clash on a diagonal, but row 1 shares column 1 with row 5, so rows 1
// and 5 are reported.
const explain_case explain_cases[] = {
	{"accepted", "1 8", "1 5 8 6 3 7 2 4",
	 R"("verdict": "ACC", "tests": 1, "passed": 1)", "the one test passed"},
	{"no tests", "0", "",
	 R"("verdict": "ACC", "tests": 0, "passed": 0)", "the test file holds no tests"},
	{"three tests accepted", "3 4 1 0", "2 4 1 3 1",
	 R"("verdict": "ACC", "tests": 3, "passed": 3)", "all 3 tests passed"},
	{"accepted with text after the answer", "1 1", "1 x",
	 R"("verdict": "ACC", "tests": 1, "passed": 1)",
	 "the one test passed; what follows, \"x\" at line 1, column 3, is not a number and is not judged"},
	{"extra number", "1 4", "2 4 1 3\n+5",
	 R"("verdict": "PE", "tests": 1, "passed": 1, "reason": "extra-number", "text": "+5", "line": 2, "column": 1)",
	 "the one test passed, but the answer goes on with the number \"+5\" at line 2, column 1"},
	{"extra number without tests", "0", "  -7",
	 R"("verdict": "PE", "tests": 0, "passed": 0, "reason": "extra-number", "text": "-7", "line": 1, "column": 3)",
	 "the test file holds no tests, but the answer goes on with the number \"-7\" at line 1, column 3"},
	{"extra number too large", "1 1", "1 99999999999999999999",
	 R"("verdict": "PE", "tests": 1, "passed": 1, "reason": "extra-number", "text": "99999999999999999999", "line": 1, "column": 3)",
	 "the one test passed, but the answer goes on with the number \"99999999999999999999\" at line 1, column 3"},
	{"diagonal", "1 8", "1 4 8 6 3 7 2 4",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 8, "reason": "same-diagonal", "rows": [2, 4], "columns": [4, 6])",
	 "test 1 of 1 (8 \u00d7 8): the queens in rows 2 and 4 attack each other along a diagonal (columns 4 and 6)"},
	{"same column", "1 4", "2 4 2 3",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "same-column", "rows": [1, 3], "columns": [2, 2])",
	 "test 1 of 1 (4 \u00d7 4): the queens in rows 1 and 3 attack each other along column 2"},
	{"first attacked row, not the first pair found", "1 5", "1 3 4 2 1",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 5, "reason": "same-column", "rows": [1, 5], "columns": [1, 1])",
	 "test 1 of 1 (5 \u00d7 5): the queens in rows 1 and 5 attack each other along column 1"},
	{"first of two attackers", "1 5", "1 4 3 2 5",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 5, "reason": "same-diagonal", "rows": [1, 3], "columns": [1, 3])",
	 "test 1 of 1 (5 \u00d7 5): the queens in rows 1 and 3 attack each other along a diagonal (columns 1 and 3)"},
	{"attack in test 2", "2 4 4", "2 4 1 3 1 2 3 4",
	 R"("verdict": "WA", "tests": 2, "passed": 1, "test": 2, "size": 4, "reason": "same-diagonal", "rows": [1, 2], "columns": [1, 2])",
	 "test 2 of 2 (4 \u00d7 4): the queens in rows 1 and 2 attack each other along a diagonal (columns 1 and 2)"},
	{"column above the board", "1 4", "2 4 9 3",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "off-board", "rows": [3], "text": "9", "line": 1, "column": 5)",
	 "test 1 of 1 (4 \u00d7 4), row 3: the column \"9\" at line 1, column 5 is off the board, whose columns are 1 to 4"},
	{"column 0", "1 4", "0 4 1 3",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "off-board", "rows": [1], "text": "0", "line": 1, "column": 1)",
	 "test 1 of 1 (4 \u00d7 4), row 1: the column \"0\" at line 1, column 1 is off the board, whose columns are 1 to 4"},
	{"column 2^32 + 2", "1 4", "4294967298 4 1 3",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "off-board", "rows": [1], "text": "4294967298", "line": 1, "column": 1)",
	 "test 1 of 1 (4 \u00d7 4), row 1: the column \"4294967298\" at line 1, column 1 is off the board, whose columns are 1 to 4"},
	{"off the board ahead of an attack", "1 4", "1 1 7 1",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "off-board", "rows": [3], "text": "7", "line": 1, "column": 5)",
	 "test 1 of 1 (4 \u00d7 4), row 3: the column \"7\" at line 1, column 5 is off the board, whose columns are 1 to 4"},
	{"first off-board row", "1 4", "2 -1 0 3",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "off-board", "rows": [2], "text": "-1", "line": 1, "column": 3)",
	 "test 1 of 1 (4 \u00d7 4), row 2: the column \"-1\" at line 1, column 3 is off the board, whose columns are 1 to 4"},
	{"board of 2 rows", "1 2", "1 2",
	 R"("verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 2, "reason": "same-diagonal", "rows": [1, 2], "columns": [1, 2])",
	 "test 1 of 1 (2 \u00d7 2): the queens in rows 1 and 2 attack each other along a diagonal (columns 1 and 2)"},
	{"off-board column then a short answer", "1 3", "9 9",
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 3, "reason": "end-of-answer", "rows": [3], "line": 1, "column": 4)",
	 "test 1 of 1 (3 \u00d7 3), row 3: a column was expected at line 1, column 4, but the answer ends there"},
	{"not a number", "1 4", "2 4\n1 x",
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "not-a-number", "rows": [4], "text": "x", "line": 2, "column": 3)",
	 "test 1 of 1 (4 \u00d7 4), row 4: a column was expected at line 2, column 3, but the answer holds \"x\""},
	{"answer ends", "1 4", "2 4 1",
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "end-of-answer", "rows": [4], "line": 1, "column": 6)",
	 "test 1 of 1 (4 \u00d7 4), row 4: a column was expected at line 1, column 6, but the answer ends there"},
	{"answer ends after a line end in test 2", "2 1 1", "1\n",
	 R"("verdict": "CRV", "tests": 2, "passed": 1, "test": 2, "size": 1, "reason": "end-of-answer", "rows": [1], "line": 2, "column": 1)",
	 "test 2 of 2 (1 \u00d7 1), row 1: a column was expected at line 2, column 1, but the answer ends there"},
	{"empty answer", "1 4", "",
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "end-of-answer", "rows": [1], "line": 1, "column": 1)",
	 "test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, but the answer ends there"},
	{"binary bytes are escaped and cut", "1 1", "\x01\x80\xff" + std::string(50, 'a'),
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 1, "reason": "not-a-number", "rows": [1], "text": "\u0001\u0080\u00ff)" + std::string(37, 'a') + R"(", "line": 1, "column": 1)",
	 "test 1 of 1 (1 \u00d7 1), row 1: a column was expected at line 1, column 1, but the answer holds \"\\x01\\x80\\xff" + std::string(37, 'a') + "...\""},
	{"quote and backslash", "1 1", "\"\\",
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 1, "reason": "not-a-number", "rows": [1], "text": "\"\\", "line": 1, "column": 1)",
	 "test 1 of 1 (1 \u00d7 1), row 1: a column was expected at line 1, column 1, but the answer holds \"\\x22\\x5c\""},
	{"NUL byte", "1 2", std::string("1 \0 2", 5),
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 2, "reason": "not-a-number", "rows": [2], "text": "\u0000", "line": 1, "column": 3)",
	 "test 1 of 1 (2 \u00d7 2), row 2: a column was expected at line 1, column 3, but the answer holds \"\\x00\""},
	{"a sign and a space", "1 2", "1 - 2",
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 2, "reason": "not-a-number", "rows": [2], "text": "-", "line": 1, "column": 3)",
	 "test 1 of 1 (2 \u00d7 2), row 2: a column was expected at line 1, column 3, but the answer holds \"-\""},
	{"CRLF lines", "1 4", "2\r\n4\r\nx",
	 R"("verdict": "CRV", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "not-a-number", "rows": [3], "text": "x", "line": 3, "column": 1)",
	 "test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 3, column 1, but the answer holds \"x\""},
	{"empty test file", "", "1",
	 R"("verdict": "FAIL", "passed": 0, "reason": "missing-number-of-tests")",
	 "QUEENS.IN:1:1: the number of tests is missing: the file ends"},
	{"negative number of tests", "-1", "",
	 R"("verdict": "FAIL", "passed": 0, "reason": "number-of-tests-out-of-range")",
	 "QUEENS.IN:1:1: the number of tests \"-1\" is too small (at least 0)"},
	{"number of tests not a number", "x", "",
	 R"("verdict": "FAIL", "passed": 0, "reason": "invalid-number-of-tests")",
	 "QUEENS.IN:1:1: the number of tests \"x\" is invalid: not a number"},
	{"board size too large", "1 5002", "",
	 R"("verdict": "FAIL", "tests": 1, "passed": 0, "reason": "board-size-out-of-range")",
	 "QUEENS.IN:1:3: test 1 of 1: the board size \"5002\" is too large (at most 5001)"},
	{"board size missing after a passed test", "2\n4\n", "2 4 1 3",
	 R"("verdict": "FAIL", "tests": 2, "passed": 1, "reason": "missing-board-size")",
	 "QUEENS.IN:3:1: test 2 of 2: the board size is missing: the file ends"},
	{"board size not a number", "1 x", "",
	 R"("verdict": "FAIL", "tests": 1, "passed": 0, "reason": "invalid-board-size")",
	 "QUEENS.IN:1:3: test 1 of 1: the board size \"x\" is invalid: not a number"},
};

// The fixture holds no state. Both tests make their own scratch directory, so the cases do not
// depend on the order they run in.
class explain_table : public testing::TestWithParam<explain_case> {};

// The output is checked in two ways: the fields before the message byte for byte, which fixes
// their order and spacing, and then the whole object by a real JSON parser, which decodes the
// message.
TEST_P(explain_table, json_fields)
{
	scratch_directory scratch;
	program_output run = run_on_files(scratch, GetParam().test_file, GetParam().answer_file, explain({"--json"}));
	// The status is 0 for every verdict in the table, FAIL and WA included: it says that a report
	// was written, not that the answer was right.
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.err, "");
	// The head stops just before the message's value, because that value is in JSON escapes while
	// the table holds it plain; json_agrees compares it later.
	std::string head = "{" + GetParam().fields + ", \"message\": ";
	EXPECT_EQ(run.out.substr(0, head.size()), head) << run.out;
	ASSERT_EQ(run.out.back(), '\n');
	// With the last byte known to be a line end, finding the first line end at that same place
	// proves there is only one.
	EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
	// The checks above have already run by now, so without python3 only the parsing and the
	// decoded message go unchecked.
	if (!python_present())
		GTEST_SKIP() << "python3 is needed to parse the JSON";
	// The verdict lies between offset 12 and the next quote. In `"verdict": "ACC", ...` that quote
	// is at 15, giving 3 characters; for WA it is at 14, giving 2.
	std::string verdict = GetParam().fields.substr(12, GetParam().fields.find('"', 12) - 12);
	EXPECT_TRUE(json_agrees(scratch, run.out, verdict, GetParam().message));
}

// The text report puts the verdict alone on its first line and the message on its second. Only
// those two are compared here, since pictures, marked lines and warnings may follow them; the
// whole report is compared in the picture table.
TEST_P(explain_table, text_report)
{
	scratch_directory scratch;
	program_output run = run_on_files(scratch, GetParam().test_file, GetParam().answer_file, explain());
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.err, "");
	std::string verdict = GetParam().fields.substr(12, GetParam().fields.find('"', 12) - 12);
	EXPECT_EQ(first_line(run.out), verdict);
	EXPECT_EQ(second_line(run.out), GetParam().message);
	// explain only reads, like the checker.
	expect_task_files_kept(scratch, GetParam().test_file, GetParam().answer_file);
}

// A row added to explain_cases gets both tests above without further code.
INSTANTIATE_TEST_SUITE_P(explain, explain_table, testing::ValuesIn(explain_cases),
			 case_name());

// The checker's own verdict table: explain's first line is the checker's verdict line.
class explain_verdicts : public testing::TestWithParam<verdict_case> {};

TEST_P(explain_verdicts, first_line_is_the_checker_verdict)
{
	scratch_directory scratch;
	program_output run = run_on_files(scratch, GetParam().test_file, GetParam().answer_file, explain());
	EXPECT_EQ(first_line(run.out), GetParam().verdict);
	EXPECT_EQ(run.status, 0);
	run = scratch.run(explain({"--json"}));
	// Searching backwards from position 0 can match only at position 0, so this asks whether the
	// output starts with the text. The same form is used further down wherever only the beginning
	// of an output matters.
	EXPECT_EQ(run.out.rfind(std::string("{\"verdict\": \"") + GetParam().verdict + "\"", 0), 0u) << run.out;
}

INSTANTIATE_TEST_SUITE_P(explain, explain_verdicts, testing::ValuesIn(verdict_cases()),
			 case_name());

struct warning_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	// The list is written exactly as it must appear, brackets and separators included, because it
	// is compared as the tail of the output. The number of text warnings expected is also counted
	// from it.
	std::string warnings; // the JSON list
};

// gtest finds this function through the type of its argument, so it has to stay in the same
// namespace as the struct.
inline void PrintTo(const warning_case &c, std::ostream *os) { *os << c.name; }

// At most three boards without a placement are named and the rest are counted: six such tests give
// three lines and "3 more". The look through the sizes stops at a broken one, so "2 x 2" says
// nothing of its last board. A broken size is a warning only if judging stopped before it, as in
// "3 4 1 x", where the answer already fails in test 1; once it is reached, it is the verdict
// itself.
const warning_case warning_cases[] = {
	{"none", "1 4", "2 4 1 3", "[]"},
	{"boards of 2 and 3 rows", "3 2 4 3", "1 2",
	 R"(["QUEENS.IN: test 1 of 3 has a board of 2 rows, which has no placement: every answer to it is wrong", )"
	 R"("QUEENS.IN: test 3 of 3 has a board of 3 rows, which has no placement: every answer to it is wrong"])"},
	{"many boards without placement", "6 2 2 3 2 2 3", "",
	 R"(["QUEENS.IN: test 1 of 6 has a board of 2 rows, which has no placement: every answer to it is wrong", )"
	 R"("QUEENS.IN: test 2 of 6 has a board of 2 rows, which has no placement: every answer to it is wrong", )"
	 R"("QUEENS.IN: test 3 of 6 has a board of 3 rows, which has no placement: every answer to it is wrong", )"
	 R"("QUEENS.IN: 3 more tests have boards of 2 or 3 rows"])"},
	{"a board without placement after a passed test", "2 4 2", "2 4 1 3",
	 R"(["QUEENS.IN: test 2 of 2 has a board of 2 rows, which has no placement: every answer to it is wrong"])"},
	{"text after the last board size", "1 1 junk", "1",
	 R"(["QUEENS.IN:1:5: the test file goes on after its last board size with \"junk\", which is never read"])"},
	{"a number after the last board size", "1 1\n\n 7", "1",
	 R"(["QUEENS.IN:3:2: the test file goes on after its last board size with \"7\", which is never read"])"},
	{"broken board size the run does not reach", "3 4 1 x", "1 2 3 4",
	 R"(["QUEENS.IN:1:7: test 3 of 3: the board size \"x\" is invalid: not a number; an answer that gets that far makes the checker fail"])"},
	{"missing board size the run does not reach", "3 4 1", "1 1 1 1",
	 R"(["QUEENS.IN:1:6: test 3 of 3: the board size is missing: the file ends; an answer that gets that far makes the checker fail"])"},
	{"a broken board size the run reaches is the verdict", "2 1 x", "1", "[]"},
	{"a board of 2 rows after a broken one is not seen", "2 x 2", "", "[]"},
};

class explain_warnings : public testing::TestWithParam<warning_case> {};

// The JSON list is compared in full. Of the text report only the number of warning lines is
// checked here, against the number of strings in that list.
TEST_P(explain_warnings, in_json_and_text)
{
	scratch_directory scratch;
	program_output run = run_on_files(scratch, GetParam().test_file, GetParam().answer_file, explain({"--json"}));
	// The warnings are the last field, so they are looked for at the end of the output, together
	// with the closing brace and the line end.
	std::string tail = ", \"warnings\": " + GetParam().warnings + "}\n";
	// This has to stop the test: with a shorter output the subtraction below would wrap to a huge
	// position and substr would throw.
	ASSERT_GE(run.out.size(), tail.size()) << run.out;
	EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail) << run.out;
	run = scratch.run(explain());
	std::size_t lines = 0;
	// The line end in front keeps the word from being counted in the middle of a line. It misses
	// no warning, since the first line of the report is the verdict.
	for (std::size_t at = run.out.find("\nwarning: "); at != std::string::npos; at = run.out.find("\nwarning: ", at + 1))
		++lines;
	// An empty list means no lines; otherwise there is one more string than there are separators
	// between strings. Four strings have three separators and give 4. A quoted item such as
	// \"junk\" followed by ", which" is not taken for a separator, because no quote follows its
	// space.
	std::size_t expected = GetParam().warnings == "[]" ? 0 : 1;
	for (std::size_t at = GetParam().warnings.find("\", \""); at != std::string::npos; at = GetParam().warnings.find("\", \"", at + 1))
		++expected;
	EXPECT_EQ(lines, expected) << run.out;
}

INSTANTIATE_TEST_SUITE_P(explain, explain_warnings, testing::ValuesIn(warning_cases),
			 case_name());

// The whole text report, picture and all.
struct picture_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	// All of standard output, compared byte for byte, so spaces at the ends of lines count too. X
	// marks the two attacking queens, Q any other queen in view, and < or > a row whose queen lies
	// to the left or right of the columns drawn, whether it is off the board or just outside the
	// window.
	std::string report;
};

inline void PrintTo(const picture_case &c, std::ostream *os) { *os << c.name; }

// Writes the columns of the rows from `first` (counted from 0) up to the last, so a case can write
// the first few rows by hand and have the rest filled in.
std::string columns_from(unsigned first, unsigned step, unsigned rows, unsigned size)
{
	std::string answer;
	// Each row lies `step` columns to the right of the one before and wraps round at `size`. With
	// step 2 on 40 rows, row 20 is at column 39 and row 21 is at column 1 again, which is the
	// clash "far apart on 40 rows" reports: rows 1 and 21 in column 1.
	for (unsigned row = first; row < rows; ++row)
		answer += std::to_string(row * step % size + 1) + ' ';
	return answer + "\n";
}

// The classic placement of `rows` rows, for rows % 6 of 0 or 4: the even columns, then the odd
// ones; with row `moved` (1-based) put in `column`.
std::string classic_answer_with(unsigned rows, unsigned moved, unsigned column)
{
	std::string answer;
	// For 4 rows this gives 2 4 1 3. In the case of 4996 rows, row 4988 gets 2 * (4988 - 2498) - 1
	// = 4979. Moving row 4996 to column 4987 puts it 8 rows and 8 columns away, on the same
	// diagonal.
	for (unsigned row = 1; row <= rows; ++row)
		answer += std::to_string(row == moved ? column : row <= rows / 2 ? 2 * row : 2 * (row - rows / 2) - 1) + ' ';
	return answer + "\n";
}

// Boards too large to draw whole are shown in windows reaching two rows and three columns beyond
// the attacking queens, cut off at the board's edges. Queens in rows 31 and 37, columns 21 and 27,
// give rows 29 to 39 and columns 18 to 30 in one window; rows 8 and 21 are too far apart and get a
// window each. An off-board column gets eight columns at the edge it went past. Column numbers are
// written downwards, one digit to a line, so a cell keeps its width.
const picture_case picture_cases[] = {
	{"diagonal on 8 rows", "1 8", "1 4 8 6 3 7 2 4",
	 "WA\n"
	 "test 1 of 1 (8 \u00d7 8): the queens in rows 2 and 4 attack each other along a diagonal (columns 4 and 6)\n"
	 "\n"
	 "         1 2 3 4 5 6 7 8\n"
	 "     1   Q . . . . . . .\n"
	 "     2   . . . X . . . .    <- row 2, column 4\n"
	 "     3   . . . . . . . Q\n"
	 "     4   . . . . . X . .    <- row 4, column 6\n"
	 "     5   . . Q . . . . .\n"
	 "     6   . . . . . . Q .\n"
	 "     7   . Q . . . . . .\n"
	 "     8   . . . Q . . . .\n"},
	{"off the board on 4 rows", "1 4", "2 4 9 -3",
	 "WA\n"
	 "test 1 of 1 (4 \u00d7 4), row 3: the column \"9\" at line 1, column 5 is off the board, whose columns are 1 to 4\n"
	 "    2 4 9 -3\n"
	 "        ^\n"
	 "\n"
	 "         1 2 3 4\n"
	 "     1   . Q . .\n"
	 "     2   . . . Q\n"
	 "     3   . . . . >  <- row 3: \"9\" is off the board\n"
	 "     4 < . . . .\n"},
	{"column numbers of 12 rows", "1 12", "1 3 5 7 9 11 2 4 6 8 10 1",
	 "WA\n"
	 "test 1 of 1 (12 \u00d7 12): the queens in rows 1 and 12 attack each other along column 1\n"
	 "\n"
	 "                           1 1 1\n"
	 "         1 2 3 4 5 6 7 8 9 0 1 2\n"
	 "     1   X . . . . . . . . . . .    <- row 1, column 1\n"
	 "     2   . . Q . . . . . . . . .\n"
	 "     3   . . . . Q . . . . . . .\n"
	 "     4   . . . . . . Q . . . . .\n"
	 "     5   . . . . . . . . Q . . .\n"
	 "     6   . . . . . . . . . . Q .\n"
	 "     7   . Q . . . . . . . . . .\n"
	 "     8   . . . Q . . . . . . . .\n"
	 "     9   . . . . . Q . . . . . .\n"
	 "    10   . . . . . . . Q . . . .\n"
	 "    11   . . . . . . . . . Q . .\n"
	 "    12   X . . . . . . . . . . .    <- row 12, column 1\n"},
	{"far apart on 40 rows", "1 40", columns_from(0, 2, 40, 40),
	 "WA\n"
	 "test 1 of 1 (40 \u00d7 40): the queens in rows 1 and 21 attack each other along column 1\n"
	 "\n"
	 "  rows 1 to 3, columns 1 to 4 of 40:\n"
	 "         1 2 3 4\n"
	 "     1   X . . .    <- row 1, column 1\n"
	 "     2   . . Q .\n"
	 "     3   . . . . >\n"
	 "  rows 19 to 23, columns 1 to 4 of 40:\n"
	 "         1 2 3 4\n"
	 "    19   . . . . >\n"
	 "    20   . . . . >\n"
	 "    21   X . . .    <- row 21, column 1\n"
	 "    22   . . Q .\n"
	 "    23   . . . . >\n"},
	{"far apart on a diagonal of 40 rows", "1 40", "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 37",
	 "WA\n"
	 "test 1 of 1 (40 \u00d7 40): the queens in rows 8 and 21 attack each other along a diagonal (columns 15 and 2)\n"
	 "\n"
	 "  rows 6 to 10, columns 12 to 18 of 40:\n"
	 "         1 1 1 1 1 1 1\n"
	 "         2 3 4 5 6 7 8\n"
	 "     6 < . . . . . . .\n"
	 "     7   . Q . . . . .\n"
	 "     8   . . . X . . .    <- row 8, column 15\n"
	 "     9   . . . . . Q .\n"
	 "    10   . . . . . . . >\n"
	 "  rows 19 to 23, columns 1 to 5 of 40:\n"
	 "         1 2 3 4 5\n"
	 "    19   . . . . . >\n"
	 "    20   . . . . . >\n"
	 "    21   . X . . .    <- row 21, column 2\n"
	 "    22   . . . Q .\n"
	 "    23   . . . . . >\n"},
	{"six rows apart on 40 rows", "1 40",
	 "2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 27 35 37 39",
	 "WA\n"
	 "test 1 of 1 (40 \u00d7 40): the queens in rows 31 and 37 attack each other along a diagonal (columns 21 and 27)\n"
	 "\n"
	 "  rows 29 to 39, columns 18 to 30 of 40:\n"
	 "         1 1 2 2 2 2 2 2 2 2 2 2 3\n"
	 "         8 9 0 1 2 3 4 5 6 7 8 9 0\n"
	 "    29 < . . . . . . . . . . . . .\n"
	 "    30   . Q . . . . . . . . . . .\n"
	 "    31   . . . X . . . . . . . . .    <- row 31, column 21\n"
	 "    32   . . . . . Q . . . . . . .\n"
	 "    33   . . . . . . . Q . . . . .\n"
	 "    34   . . . . . . . . . Q . . .\n"
	 "    35   . . . . . . . . . . . Q .\n"
	 "    36   . . . . . . . . . . . . . >\n"
	 "    37   . . . . . . . . . X . . .    <- row 37, column 27\n"
	 "    38   . . . . . . . . . . . . . >\n"
	 "    39   . . . . . . . . . . . . . >\n"},
	{"diagonal neighbours on 40 rows", "1 40", "5 6 " + columns_from(2, 2, 40, 40),
	 "WA\n"
	 "test 1 of 1 (40 \u00d7 40): the queens in rows 1 and 2 attack each other along a diagonal (columns 5 and 6)\n"
	 "\n"
	 "  rows 1 to 4, columns 2 to 9 of 40:\n"
	 "         2 3 4 5 6 7 8 9\n"
	 "     1   . . . X . . . .    <- row 1, column 5\n"
	 "     2   . . . . X . . .    <- row 2, column 6\n"
	 "     3   . . . Q . . . .\n"
	 "     4   . . . . . Q . .\n"},
	{"off the left edge of 40 rows", "1 40", "1 -3 " + columns_from(2, 2, 40, 40),
	 "WA\n"
	 "test 1 of 1 (40 \u00d7 40), row 2: the column \"-3\" at line 1, column 3 is off the board, whose columns are 1 to 40\n"
	 "    1 -3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 1 3 5 7 9 ...\n"
	 "      ^^\n"
	 "\n"
	 "  rows 1 to 4, columns 1 to 8 of 40:\n"
	 "         1 2 3 4 5 6 7 8\n"
	 "     1   Q . . . . . . .\n"
	 "     2 < . . . . . . . .    <- row 2: \"-3\" is off the board\n"
	 "     3   . . . . Q . . .\n"
	 "     4   . . . . . . Q .\n"},
	{"off the right edge of 40 rows", "1 40", "1 3 5 99 " + columns_from(4, 2, 40, 40),
	 "WA\n"
	 "test 1 of 1 (40 \u00d7 40), row 4: the column \"99\" at line 1, column 7 is off the board, whose columns are 1 to 40\n"
	 "    1 3 5 99 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 1 3 5 7 9 11 1...\n"
	 "          ^^\n"
	 "\n"
	 "  rows 2 to 6, columns 33 to 40 of 40:\n"
	 "         3 3 3 3 3 3 3 4\n"
	 "         3 4 5 6 7 8 9 0\n"
	 "     2 < . . . . . . . .\n"
	 "     3 < . . . . . . . .\n"
	 "     4   . . . . . . . . >  <- row 4: \"99\" is off the board\n"
	 "     5 < . . . . . . . .\n"
	 "     6 < . . . . . . . .\n"},
	// The widest window, a pair as far apart as one window takes, with numbers of 4 digits.
	{"the widest window, of 4-digit columns", "1 4996", classic_answer_with(4996, 4996, 4987),
	 "WA\n"
	 "test 1 of 1 (4996 \u00d7 4996): the queens in rows 4988 and 4996 attack each other along a diagonal (columns 4979 and 4987)\n"
	 "\n"
	 "  rows 4986 to 4996, columns 4976 to 4990 of 4996:\n"
	 "         4 4 4 4 4 4 4 4 4 4 4 4 4 4 4\n"
	 "         9 9 9 9 9 9 9 9 9 9 9 9 9 9 9\n"
	 "         7 7 7 7 8 8 8 8 8 8 8 8 8 8 9\n"
	 "         6 7 8 9 0 1 2 3 4 5 6 7 8 9 0\n"
	 "  4986 < . . . . . . . . . . . . . . .\n"
	 "  4987   . Q . . . . . . . . . . . . .\n"
	 "  4988   . . . X . . . . . . . . . . .    <- row 4988, column 4979\n"
	 "  4989   . . . . . Q . . . . . . . . .\n"
	 "  4990   . . . . . . . Q . . . . . . .\n"
	 "  4991   . . . . . . . . . Q . . . . .\n"
	 "  4992   . . . . . . . . . . . Q . . .\n"
	 "  4993   . . . . . . . . . . . . . Q .\n"
	 "  4994   . . . . . . . . . . . . . . . >\n"
	 "  4995   . . . . . . . . . . . . . . . >\n"
	 "  4996   . . . . . . . . . . . X . . .    <- row 4996, column 4987\n"},
	// The narrowest, at the board's right edge.
	{"the narrowest window, of 4-digit columns", "1 4996", classic_answer_with(4996, 4996, 4996),
	 "WA\n"
	 "test 1 of 1 (4996 \u00d7 4996): the queens in rows 2498 and 4996 attack each other along column 4996\n"
	 "\n"
	 "  rows 2496 to 2500, columns 4993 to 4996 of 4996:\n"
	 "         4 4 4 4\n"
	 "         9 9 9 9\n"
	 "         9 9 9 9\n"
	 "         3 4 5 6\n"
	 "  2496 < . . . .\n"
	 "  2497   . Q . .\n"
	 "  2498   . . . X    <- row 2498, column 4996\n"
	 "  2499 < . . . .\n"
	 "  2500 < . . . .\n"
	 "  rows 4994 to 4996, columns 4993 to 4996 of 4996:\n"
	 "         4 4 4 4\n"
	 "         9 9 9 9\n"
	 "         9 9 9 9\n"
	 "         3 4 5 6\n"
	 "  4994 < . . . .\n"
	 "  4995   Q . . .\n"
	 "  4996   . . . X    <- row 4996, column 4996\n"},
	// Where the numbers grow a digit inside the window.
	{"columns from 1 digit to 2 in one window", "1 40", "8 9 " + columns_from(2, 2, 40, 40),
	 "WA\n"
	 "test 1 of 1 (40 \u00d7 40): the queens in rows 1 and 2 attack each other along a diagonal (columns 8 and 9)\n"
	 "\n"
	 "  rows 1 to 4, columns 5 to 12 of 40:\n"
	 "                   1 1 1\n"
	 "         5 6 7 8 9 0 1 2\n"
	 "     1   . . . X . . . .    <- row 1, column 8\n"
	 "     2   . . . . X . . .    <- row 2, column 9\n"
	 "     3   Q . . . . . . .\n"
	 "     4   . . Q . . . . .\n"},
	{"the one row of a board of one row", "1 1", "2",
	 "WA\n"
	 "test 1 of 1 (1 \u00d7 1), row 1: the column \"2\" at line 1, column 1 is off the board, whose columns are 1 to 1\n"
	 "    2\n"
	 "    ^\n"
	 "\n"
	 "         1\n"
	 "     1   . >  <- row 1: \"2\" is off the board\n"},
	// Column 10 brings the header its second line.
	{"10 rows, column numbers of two lines", "1 10", "1 1 2 3 4 5 6 7 8 9",
	 "WA\n"
	 "test 1 of 1 (10 \u00d7 10): the queens in rows 1 and 2 attack each other along column 1\n"
	 "\n"
	 "                           1\n"
	 "         1 2 3 4 5 6 7 8 9 0\n"
	 "     1   X . . . . . . . . .    <- row 1, column 1\n"
	 "     2   X . . . . . . . . .    <- row 2, column 1\n"
	 "     3   . Q . . . . . . . .\n"
	 "     4   . . Q . . . . . . .\n"
	 "     5   . . . Q . . . . . .\n"
	 "     6   . . . . Q . . . . .\n"
	 "     7   . . . . . Q . . . .\n"
	 "     8   . . . . . . Q . . .\n"
	 "     9   . . . . . . . Q . .\n"
	 "    10   . . . . . . . . Q .\n"},
	{"no picture for a short answer", "1 4", "2 4 1",
	 "CRV\n"
	 "test 1 of 1 (4 \u00d7 4), row 4: a column was expected at line 1, column 6, but the answer ends there\n"
	 "    2 4 1\n"
	 "         ^\n"},
	{"warnings close the report", "2 4 2", "1 2 3 4",
	 "WA\n"
	 "test 1 of 2 (4 \u00d7 4): the queens in rows 1 and 2 attack each other along a diagonal (columns 1 and 2)\n"
	 "\n"
	 "         1 2 3 4\n"
	 "     1   X . . .    <- row 1, column 1\n"
	 "     2   . X . .    <- row 2, column 2\n"
	 "     3   . . Q .\n"
	 "     4   . . . Q\n"
	 "warning: QUEENS.IN: test 2 of 2 has a board of 2 rows, which has no placement: every answer to it is wrong\n"},
};

// The plain TESTs below that also carry the name explain_pictures do not use this class. They form
// a suite of that name, beside the table's explain/explain_pictures.
class explain_pictures : public testing::TestWithParam<picture_case> {};

TEST_P(explain_pictures, whole_text_report)
{
	scratch_directory scratch;
	program_output run = run_on_files(scratch, GetParam().test_file, GetParam().answer_file, explain());
	// The output is compared before the status, so a failure shows the difference in the picture
	// first.
	EXPECT_EQ(run.out, GetParam().report);
	EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(explain, explain_pictures, testing::ValuesIn(picture_cases),
			 case_name());

// A board of up to WHOLE_PICTURE_ROWS rows is drawn whole, a larger one in windows.
TEST(explain_pictures, drawn_whole_up_to_32_rows)
{
	// 32 is the last size drawn whole and 33 the first drawn in a window, so both sides of the
	// limit are tried.
	for (unsigned rows : {32u, 33u}) {
		SCOPED_TRACE(rows);
		scratch_directory scratch;
		std::string answer;
		// All queens stand in column 1, so rows 1 and 2 are the pair reported on either board, and
		// only the way of drawing differs.
		for (unsigned row = 0; row < rows; ++row)
			answer += "1 ";
		program_output run = run_on_files(scratch, "1 " + std::to_string(rows), answer, explain());
		EXPECT_EQ(run.status, 0);
		// The text ends with the blank line that comes before the picture, so the picture starts
		// right after the match.
		const std::string sentence = "the queens in rows 1 and 2 attack each other along column 1\n\n";
		const std::size_t picture = run.out.find(sentence);
		// The position is used for the comparison below, so the test cannot go on without it.
		ASSERT_NE(picture, std::string::npos) << run.out;
		const std::string window = "  rows 1 to 4, columns 1 to 4 of 33:\n";
		// Both checks compare two booleans, so each board is tested for what it must show and for
		// what it must not. The 33-row board starts with the window's heading; the 32-row board
		// must not.
		EXPECT_EQ(run.out.compare(picture + sentence.size(), window.size(), window) == 0, rows == 33) << run.out;
		// The last row appears only when the board is drawn whole, since the window for rows 1 and
		// 2 ends at row 4.
		EXPECT_EQ(run.out.find("\n    " + std::to_string(rows) + "   Q . ") != std::string::npos, rows == 32) << run.out;
	}
}

TEST(explain_pictures, the_largest_board_keeps_the_picture_small)
{
	scratch_directory scratch;
	// These columns count from 0, unlike the ones in an answer file.
	std::vector<std::uint32_t> columns = placement_without_attack(5001);
	// Row 3333 is at column 1669, and 5001 - 3333 and 1669 - 1 are both 1668, which puts the two
	// queens on one diagonal.
	columns.back() = 0; // column 1: on a diagonal with the queen of row 3,333
	program_output run = run_on_files(scratch, "1 5001", answer_text(columns), explain());
	EXPECT_EQ(first_line(run.out), "WA");
	EXPECT_EQ(second_line(run.out), "test 1 of 1 (5001 \u00d7 5001): the queens in rows 3333 and 5001 attack each other along a diagonal (columns 1669 and 1)");
	// Drawn whole, the board would have more than 25 million cells; the windows keep the report
	// under a thousand bytes.
	EXPECT_LT(run.out.size(), 1000u) << run.out;
}

TEST(explain_usage, bad_usage_prints_the_usage_on_standard_error)
{
	struct {
		std::vector<std::string> arguments;
		// The complaint is the first line on standard error; the usage text follows it.
		const char *complaint;
	} cases[] = {
		{{"--jsn"}, "explain: unknown option \"--jsn\"\n"},
		{{"-x", "QUEENS.IN", "QUEENS.OUT"}, "explain: unknown option \"-x\"\n"},
		{{"QUEENS.IN"}, "explain: an answer file must follow the test file \"QUEENS.IN\"\n"},
		{{"--json", "QUEENS.IN"}, "explain: an answer file must follow the test file \"QUEENS.IN\"\n"},
		{{"a", "b", "c"}, "explain: one file too many: \"c\"\n"},
		// What is quoted comes escaped as a file name, so the complaint stays one printable line.
		{{"--x\n\033[31m"}, "explain: unknown option \"--x\\x0a\\x1b[31m\"\n"},
		{{"QUEENS\x01.IN"}, "explain: an answer file must follow the test file \"QUEENS\\x01.IN\"\n"},
		{{"a", "b", "c\r\xff"}, "explain: one file too many: \"c\\x0d\\xff\"\n"},
	};
	for (const auto &c : cases) {
		scratch_directory scratch;
		// A valid task is in place, so an empty standard output below means that the bad arguments
		// kept it from being judged, not that there was nothing to judge.
		scratch.put_task("1 4", "2 4 1 3");
		program_output run = scratch.run(explain(c.arguments));
		// Bad usage has a status of its own, 2, apart from the 1 of a report that could not be
		// written.
		EXPECT_EQ(run.status, 2) << words_of(c.arguments);
		EXPECT_EQ(run.out, "") << words_of(c.arguments);
		EXPECT_EQ(run.err.rfind(c.complaint, 0), 0u) << run.err;
		// With the line end in front, the usage must begin a line after the complaint and cannot
		// be part of it.
		EXPECT_NE(run.err.find("\nusage: explain [--json | --html] [TEST_FILE ANSWER_FILE]\n"), std::string::npos) << run.err;
	}
}

// --help writes the usage that follows a complaint, and judges nothing.
TEST(explain_usage, help_prints_the_usage)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	const program_output complaint = scratch.run(explain({"-x"}));
	// The complaint takes exactly one line, so everything after the first line end is the usage.
	const std::string usage = complaint.err.substr(complaint.err.find('\n') + 1);
	// If the usage were not found here, the comparisons below would be made with the wrong text,
	// so the test stops.
	ASSERT_EQ(usage.rfind("usage: explain [--json | --html] [TEST_FILE ANSWER_FILE]\n", 0), 0u) << complaint.err;
	EXPECT_NE(usage.find("--json"), std::string::npos);
	// --help wins wherever it stands, even after two file names, neither of which exists here. The
	// first list has to spell out its type: the loop takes the element type from it, and the other
	// braces alone would not give one.
	for (const std::vector<std::string> &arguments :
	     {std::vector<std::string>{"--help"}, {"--json", "--help"}, {"a", "b", "--help"}}) {
		program_output run = scratch.run(explain(arguments));
		EXPECT_EQ(run.status, 0) << words_of(arguments);
		EXPECT_EQ(run.err, "") << words_of(arguments);
		// The same text that goes to standard error after a complaint comes on standard output
		// here, with status 0, because it was asked for.
		EXPECT_EQ(run.out, usage) << words_of(arguments);
	}
}

TEST(explain_usage, version_says_the_name_and_release_and_judges_nothing)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	program_output run = scratch.run(explain({"--version"}));
	// QUEENS_RELEASE is a string literal that the compiler joins with its neighbours. Comparing
	// the whole output also shows that no verdict follows, although a task lies ready.
	EXPECT_EQ(run.out, "explain " QUEENS_RELEASE "\n");
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
}

TEST(explain_files, given_paths_are_opened_as_given)
{
	scratch_directory scratch;
	// The space in this name, and the "-" that begins two of the file names, check that paths
	// reach the program unsplit and are not taken for options.
	std::filesystem::create_directory(scratch.work() / "round 1");
	scratch.put("round 1/test-7.txt", "1 4");
	scratch.put("round 1/-answer", "1 2 3 4");
	scratch.put("-test", "1 4");
	scratch.put_task("1 1", "1"); // the working directory's files are not looked at
	// After "--", names that begin with "-" are files too.
	for (const std::vector<std::string> &arguments :
	     {std::vector<std::string>{"--json", "--", "round 1/test-7.txt", "round 1/-answer"},
	      {"--json", "--", "-test", "round 1/-answer"}}) {
		program_output run = scratch.run(explain(arguments));
		EXPECT_EQ(run.status, 0) << words_of(arguments);
		// The files in the working directory would give ACC on a board of size 1. WA on size 4 can
		// come only from the files named in the arguments.
		EXPECT_EQ(run.out.rfind(R"({"verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 4, "reason": "same-diagonal", "rows": [1, 2])", 0), 0u) << run.out;
	}
}

// An answer through a pipe can be read only once: what the reader keeps as it reads lets the
// report quote, place and draw it as it does the same answer from a file. The last case's
// item starts at the end of the first block that is read and goes on into the next, which the
// judging never reads.
TEST(explain_files, an_answer_through_a_pipe_is_reported_as_from_a_file)
{
	// "2 4 1" and these spaces make READER_BUFFER_BYTES - 5 bytes, so the 19-byte item after them
	// has its first 5 bytes in the first block and the other 14 in the next.
	const std::string to_block_end(READER_BUFFER_BYTES - 10, ' ');
	const struct {
		const char *name;
		std::string test_file;
		std::string answer_file;
	} cases[] = {
		{"off the board", "1 4", "2 4\n9 1\n"},
		{"off the board to the left", "1 40", "1 3 5 7 9 -2"},
		{"an attack in the second test", "2 4 8", "2 4 1 3\n1 4 8 6 3 7 2 4\n"},
		{"not a number", "1 4", "2 4\n1 x\n"},
		{"an extra number", "1 1", "1\n+07\n"},
		{"the answer ends", "1 4", "2 4\n"},
		{"an item across two blocks", "1 4", "2 4 1" + to_block_end + "<-this-item-goes-on"},
	};
	for (const auto &c : cases) {
		// The three formats are the text report, the JSON and the page, each with a fresh scratch
		// directory.
		for (const std::vector<std::string> &format : {std::vector<std::string>{}, {"--json"}, {"--html"}}) {
			SCOPED_TRACE(std::string(c.name) + " " + words_of(format));
			scratch_directory scratch;
			scratch.put_task(c.test_file, c.answer_file);
			std::vector<std::string> arguments = format;
			// The file names are given even for the ordinary file, so both runs name the test file
			// in the same way and differ only in the last argument.
			arguments.insert(arguments.end(), {"QUEENS.IN", "QUEENS.OUT"});
			program_output from_file = scratch.run(explain(arguments));
			// The pipe's path is known only inside the callback, so it is kept here to be replaced
			// in the output afterwards.
			std::string pipe_name;
			program_output from_pipe = run_with_piped_file(scratch, c.answer_file, [&](const std::string &path) {
				pipe_name = path;
				// The answer file is the last argument, so only that one changes for the second
				// run.
				arguments.back() = path;
				return explain(arguments);
			});
			// The page names the answer file.
			for (std::size_t at; (at = from_pipe.out.find(pipe_name)) != std::string::npos;)
				from_pipe.out.replace(at, pipe_name.size(), "QUEENS.OUT");
			// Once the pipe's name has been replaced, the two outputs have to be equal byte for
			// byte, quotes, places and picture included.
			EXPECT_EQ(from_pipe.out, from_file.out);
			EXPECT_EQ(from_pipe.err, "");
			EXPECT_EQ(from_pipe.status, 0);
		}
	}
}

TEST(explain_files, a_missing_answer_file_is_an_empty_answer)
{
	scratch_directory scratch;
	scratch.put("t", "1 4");
	program_output run = scratch.run(explain({"t", "nothing-here"}));
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.out,
		  "CRV\n"
		  "test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, but the answer ends there\n"
		  "warning: nothing-here: cannot open: No such file or directory; the answer reads as empty\n");
	// The failed attempt to open the file must not leave an empty one behind.
	EXPECT_FALSE(std::filesystem::exists(scratch.work() / "nothing-here"));
}

TEST(explain_files, an_answer_that_is_a_directory_is_an_empty_answer)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "0");
	// A directory can be opened but not read, so the failure comes at a later step than for a
	// missing file, and the warning says "cannot read" and "as ending there" instead.
	std::filesystem::create_directory(scratch.work() / "QUEENS.OUT");
	program_output run = scratch.run(explain({"--json"}));
	EXPECT_EQ(run.status, 0);
	// With 0 tests no column is needed, so the verdict stays ACC and the trouble with the answer
	// is told only as a warning.
	EXPECT_EQ(run.out, R"({"verdict": "ACC", "tests": 0, "passed": 0, "message": "the test file holds no tests", )"
			   R"("warnings": ["QUEENS.OUT: cannot read: Is a directory; the answer reads as ending there"]})" "\n");
}

TEST(explain_files, a_missing_test_file_is_a_failure_report)
{
	scratch_directory scratch;
	scratch.put("QUEENS.OUT", "1");
	program_output run = scratch.run(explain({"--json"}));
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.err, "");
	// The number of tests was never read, so the "tests" field is left out while "passed" is still
	// given as 0. This is a report like the others: on standard output, with status 0.
	EXPECT_EQ(run.out, R"({"verdict": "FAIL", "passed": 0, "reason": "cannot-open-test-file", )"
			   R"("message": "QUEENS.IN: cannot open: No such file or directory", "warnings": []})" "\n");
	// The message names the file as it was given, not by the default name.
	run = scratch.run(explain({"missing.in", "QUEENS.OUT"}));
	EXPECT_EQ(run.out, "FAIL\nmissing.in: cannot open: No such file or directory\n");
}

TEST(explain_files, a_file_name_that_is_not_utf8_keeps_the_json_valid)
{
	scratch_directory scratch;
	scratch.put("a", "1");
	// The name mixes a byte that is not valid UTF-8 with the two bytes of a valid character, and
	// both kinds are escaped byte by byte.
	program_output run = scratch.run(explain({"--json", "caf\xff\xc3\xa9.in", "a"}));
	// Each escape has one backslash in the message and two in the JSON, which makes four in this
	// C++ literal.
	EXPECT_EQ(run.out, "{\"verdict\": \"FAIL\", \"passed\": 0, \"reason\": \"cannot-open-test-file\", "
			   "\"message\": \"caf\\\\xff\\\\xc3\\\\xa9.in: cannot open: No such file or directory\", \"warnings\": []}\n");
	if (!python_present())
		GTEST_SKIP() << "python3 is needed to parse the JSON";
	// The parsed message has single backslashes again, and the parsing itself shows that the JSON
	// is valid UTF-8 in spite of the name.
	EXPECT_TRUE(json_agrees(scratch, run.out, "FAIL", "caf\\xff\\xc3\\xa9.in: cannot open: No such file or directory"));
}

// A file name shows each byte outside printable ASCII as \xHH in every format, as a quote does:
// a right-to-left override cannot turn the line round, an escape sequence cannot colour the
// terminal, and a backslash of a path stays as it is.
TEST(explain_files, hostile_file_names_are_escaped_in_every_format)
{
	struct {
		const char *what;
		// `name` holds the raw bytes used on disk and on the command line, `shown` the form
		// expected in the text report and the page.
		std::string name, shown;
	} cases[] = {
		{"right-to-left override", "evil\u202eni.tset", "evil\\xe2\\x80\\xaeni.tset"},
		{"terminal escape sequence", "\x1b[31mred.in", "\\x1b[31mred.in"},
		{"UTF-8 beyond ASCII", "caf\u00e9.in", "caf\\xc3\\xa9.in"},
		{"a byte that starts no character", "x\xff.in", "x\\xff.in"},
		{"a backslash", "tests\\QUEENS.IN", "tests\\QUEENS.IN"},
	};
	for (const auto &c : cases) {
		std::string json_shown;
		// In JSON the backslashes of the shown form are doubled: x\xff.in becomes x\\xff.in. The
		// path's own backslash in the last case is doubled here too, though the text report leaves
		// it single.
		for (char byte : c.shown)
			json_shown += byte == '\\' ? std::string("\\\\") : std::string(1, byte);
		const std::string missing = ": cannot open: No such file or directory";
		scratch_directory scratch;
		// Only the answer exists at first, so the three runs that follow all fail on the test file
		// and show its name in the message.
		scratch.put("QUEENS.OUT", "2 4 1 3");
		program_output run = scratch.run(explain({c.name, "QUEENS.OUT"}));
		EXPECT_EQ(run.out, "FAIL\n" + c.shown + missing + "\n") << c.what;
		run = scratch.run(explain({"--json", c.name, "QUEENS.OUT"}));
		EXPECT_NE(run.out.find("\"message\": \"" + json_shown + missing + "\""), std::string::npos) << c.what << run.out;
		run = scratch.run(explain({"--html", c.name, "QUEENS.OUT"}));
		EXPECT_NE(run.out.find("<dt>Test file</dt><dd><code>" + c.shown + "</code></dd>"), std::string::npos) << c.what;
		EXPECT_NE(run.out.find("<pre>" + c.shown + missing + "</pre>"), std::string::npos) << c.what;

		// The warnings name the test file and the answer file.
		scratch.put(c.name, "2 4 2");
		// The test file exists from here on and its second board has no placement, while the
		// answer is missing. One run therefore gives a warning for each of the two names.
		const std::string answer = c.name + ".out", answer_shown = c.shown + ".out";
		run = scratch.run(explain({c.name, answer}));
		EXPECT_NE(run.out.find("\nwarning: " + answer_shown + missing + "; the answer reads as empty\n"), std::string::npos)
			<< c.what << run.out;
		EXPECT_NE(run.out.find("\nwarning: " + c.shown + ": test 2 of 2 has a board of 2 rows"), std::string::npos)
			<< c.what << run.out;
		run = scratch.run(explain({"--json", c.name, answer}));
		EXPECT_NE(run.out.find("\"" + json_shown + ".out" + missing + "; the answer reads as empty\""), std::string::npos)
			<< c.what << run.out;
		run = scratch.run(explain({"--html", c.name, answer}));
		EXPECT_NE(run.out.find("<dt>Answer file</dt><dd><code>" + answer_shown + "</code></dd>"), std::string::npos)
			<< c.what;
		// None of the raw bytes may appear anywhere in the page, not only in the places checked
		// above. The list is the same for every case, so a case also looks for bytes its own name
		// does not have.
		for (const std::string &raw : {std::string("\x1b"), std::string("\u202e"), std::string("\u00e9"), std::string("\xff")})
			EXPECT_EQ(run.out.find(raw), std::string::npos) << c.what;
	}
}

// A path too long for a line gives way in its middle to "…", in the sentence and in every
// warning, and the place and the reason stay whole: each line has 511 bytes of room.
TEST(explain_files, a_long_path_gives_way_in_its_middle_never_the_place_nor_the_reason)
{
	// Builds a path of `depth` directories whose names are `bytes` copies of one letter. Long
	// paths are made of several directories because a single name is limited in length by the file
	// system.
	auto path_of = [](char letter, int depth, std::size_t bytes, const std::string &file) {
		std::string path;
		for (int i = 0; i < depth; ++i)
			path += std::string(bytes, letter) + "/";
		return path + file;
	};
	// The expected shortened form: the first `head` and the last `tail` bytes of the path round
	// the ellipsis, which takes 3 bytes in UTF-8.
	auto given_way = [](const std::string &name, std::size_t head, std::size_t tail) {
		return name.substr(0, head) + "\u2026" + name.substr(name.size() - tail);
	};
	// The test path is 4 * 111 + 9 = 453 bytes long and the answer path 3 * 151 + 10 = 463, each
	// short enough to be opened but too long for most of the messages below.
	const std::string test = path_of('d', 4, 110, "QUEENS.IN"), answer = path_of('o', 3, 150, "QUEENS.OUT");
	scratch_directory scratch;
	std::filesystem::create_directories((scratch.work() / test).parent_path());
	scratch.put(test, "1\n5002\n");
	scratch.put("QUEENS.OUT", "1");
	// What follows the path here takes 68 bytes, so 511 - 68 - 3 = 440 are left for the path, 220
	// on either side of the ellipsis. Uncut, the line would have 453 + 68 = 521 bytes.
	const std::string too_large = given_way(test, 220, 220) + ":2:1: test 1 of 1: the board size \"5002\" is too large (at most 5001)";
	program_output run = scratch.run(explain({test, "QUEENS.OUT"}));
	EXPECT_EQ(run.out, "FAIL\n" + too_large + "\n");
	run = scratch.run(explain({"--json", test, "QUEENS.OUT"}));
	// The room is counted on the message before JSON escaping: the backslashes added before the
	// quotes do not shorten the path further.
	EXPECT_NE(run.out.find("\"message\": \"" + given_way(test, 220, 220) +
			       ":2:1: test 1 of 1: the board size \\\"5002\\\" is too large (at most 5001)\""),
		  std::string::npos)
		<< run.out;

	// Every kind of warning that names a file: the answer's, tests without a placement, the count
	// of more of them, and a broken board size the judgement did not reach.
	scratch.put(test, "5\n2\n2\n2\n2\n5002\n");
	// The missing answer ends the judging in test 1, so the size 5002 in test 5 is not reached and
	// becomes a warning instead of the verdict.
	run = scratch.run(explain({test, answer}));
	const std::string no_placement = " has a board of 2 rows, which has no placement: every answer to it is wrong\n";
	// The room is shared out line by line, and "warning: " is not counted in it. The answer's
	// reason takes 67 bytes, leaving 441 for its path, and the odd byte goes to the tail: 220 and
	// 221. A board without a placement takes 88, leaving 210 and 210; the broken size takes 121,
	// leaving 193 and 194. The count of further tests takes only 41, and 453 + 41 is under 511, so
	// there the path stays whole.
	EXPECT_EQ(run.out,
		  "CRV\ntest 1 of 5 (2 \u00d7 2), row 1: a column was expected at line 1, column 1, but the answer ends there\n"
		  "warning: " + given_way(answer, 220, 221) + ": cannot open: No such file or directory; the answer reads as empty\n"
		  "warning: " + given_way(test, 210, 210) + ": test 1 of 5" + no_placement +
		  "warning: " + given_way(test, 210, 210) + ": test 2 of 5" + no_placement +
		  "warning: " + given_way(test, 210, 210) + ": test 3 of 5" + no_placement +
		  "warning: " + test + ": 1 more tests have boards of 2 or 3 rows\n"
		  "warning: " + given_way(test, 193, 194) + ":6:1: test 5 of 5: the board size \"5002\" is too large (at most 5001); "
		  "an answer that gets that far makes the checker fail\n");
}

TEST(explain_files, names_in_other_cases_are_found_as_the_checker_finds_them)
{
	scratch_directory scratch;
	scratch.put("queens.in", "1 x");
	scratch.put("Queens.out", "");
	program_output run = scratch.run(explain());
	// The message gives the name as it is on disk, "queens.in", not the name that was looked for.
	EXPECT_EQ(run.out, "FAIL\nqueens.in:1:3: test 1 of 1: the board size \"x\" is invalid: not a number\n");
	scratch.put("queens.in", "1 4");
	scratch.put("Queens.out", "2 4 x");
	run = scratch.run(explain());
	// The second run reaches the answer, which shows that its name was matched in another case
	// too.
	EXPECT_EQ(second_line(run.out), "test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 1, column 5, but the answer holds \"x\"");
}

TEST(explain_output, a_report_that_cannot_be_written_is_a_failure)
{
	run_options full;
	// Every write to /dev/full fails as if the disk were full, so the report is produced but
	// cannot be delivered.
	full.stdout_to = "/dev/full";
	for (const std::vector<std::string> &arguments : {std::vector<std::string>{}, {"--json"}}) {
		scratch_directory scratch;
		scratch.put_task("1 4", "2 4 1 3");
		program_output run = scratch.run(explain(arguments), full);
		// A report that was lost must not end with 0, or a script would take the missing output
		// for success.
		EXPECT_EQ(run.status, 1) << words_of(arguments);
		EXPECT_TRUE(one_line_starting_with(run.err, "explain: standard output: cannot write the report: ", "\n"))
			<< words_of(arguments);
	}
}

// A reader that has gone, as a pager quit early: the report fails like any other write,
// instead of explain being killed by SIGPIPE.
TEST(explain_output, a_report_to_a_pipe_without_reader_is_a_failure)
{
	for (std::vector<std::string> arguments : {std::vector<std::string>{}, {"--json"}}) {
		scratch_directory scratch;
		scratch.put_task("1 4", "1 2 3 4");
		program_output run = scratch.run_into_pipe_without_reader(explain(arguments));
		EXPECT_EQ(run.status, 1) << arguments.size() << " arguments; -1: ended by a signal";
		EXPECT_TRUE(one_line_starting_with(run.err, "explain: standard output: cannot write the report: ", "\n"))
			<< arguments.size() << " arguments";
		// The failed write must leave the task files as they were.
		expect_task_files_kept(scratch, "1 4", "1 2 3 4");
	}
}

// Colour needs a terminal: script(1) gives the program one.
TEST(explain_output, colour_only_on_a_terminal_without_no_color)
{
	scratch_directory scratch;
	// The trial run uses the same options as the test, so it also skips where script exists but
	// does not know them.
	if (scratch.run({"script", "-qec", "true", "/dev/null"}).status != 0)
		GTEST_SKIP() << "script(1) is needed for a terminal";
	// script(1) hands its command to a shell: the program's path is quoted for it.
	const std::vector<std::string> on_a_terminal = {"script", "-qec", shell_word(EXPLAIN_PROGRAM), "/dev/null"};
	program_output run = run_on_files(scratch, "1 4", "1 2 3 4", on_a_terminal);
	// The verdict and the attacking queens are in bold red, and the colour is switched off again
	// right after each.
	EXPECT_NE(run.out.find("\033[1;31mWA\033[0m"), std::string::npos) << run.out;
	EXPECT_NE(run.out.find("\033[1;31mX\033[0m"), std::string::npos) << run.out;
	run_options no_color;
	no_color.environment = {"NO_COLOR=1"};
	run = scratch.run(on_a_terminal, no_color);
	// This check gives the next one its meaning: an empty output would have no escape bytes
	// either.
	EXPECT_NE(run.out.find("WA"), std::string::npos) << run.out;
	EXPECT_EQ(run.out.find('\033'), std::string::npos) << run.out;
	// Without script the output is not a terminal, so the report is plain even though NO_COLOR is
	// not set here.
	run = scratch.run(explain());
	EXPECT_EQ(run.out.find('\033'), std::string::npos) << run.out;
}

// Random test and answer files: explain's first line is always the checker's verdict.
TEST(explain_agrees_with_checker, on_random_files)
{
	// The seed is fixed, so a failing round comes back each time the same build of the test is
	// run.
	std::mt19937 random(1222);
	// Items at the edge of being a column. 4294967297 and -4294967295 both become 1 when cut to 32
	// bits, so a program that dropped the high bits would take them for a valid column. The calls
	// of pick(10) rely on there being ten entries.
	const char *junk[] = {"x", "-", "+", "1.5", "-0", "0", "4294967297", "-4294967295", "\xff", "007"};
	// A number from 0 to below - 1. `below` must not be 0, since it is a divisor.
	auto pick = [&](unsigned below) { return static_cast<unsigned>(random() % below); };
	// One time in twelve the column is junk, one time in twelve it is size, size + 1 or size + 2,
	// of which only the first is on the board, and otherwise it lies from 1 to size. The last case
	// puts 1 in place of a size of 0 to avoid dividing by it.
	auto column_text = [&](unsigned size) {
		switch (pick(12)) {
		case 0: return std::string(junk[pick(10)]);
		case 1: return std::to_string(size + pick(3));
		default: return std::to_string(1 + pick(size ? size : 1));
		}
	};
	const char *words[] = {"ACC", "WA", "PE", "CRV", "FAIL"};
	// How often each verdict came up, in the order of `words`.
	int seen[5] = {};
	scratch_directory scratch;
	for (int round = 0; round < 150; ++round) {
		unsigned tests = pick(4);
		// One file in twenty has junk for its number of tests. The sizes and answers are still
		// made for `tests`, so the file can then hold more or fewer sizes than its first number
		// says.
		std::string test_file = pick(20) ? std::to_string(tests) : std::string(junk[pick(10)]);
		std::string answer_file;
		for (unsigned test = 0; test < tests; ++test) {
			// Sizes from 0 to 6 take in the empty board and the boards of 2 and 3 rows, for which
			// no answer can pass.
			unsigned size = pick(7);
			test_file += ' ';
			test_file += pick(25) ? std::to_string(size) : std::string(junk[pick(10)]);
			// Mostly known placements, so that answers pass often enough to reach later tests.
			if (size >= 4 && pick(2))
				answer_file += answer_text(placement_without_attack(size));
			else
				for (unsigned row = 0; row < size; ++row)
					answer_file += column_text(size) + (pick(6) ? " " : "\n");
			// One time in eight the answer loses some of its end, from no bytes to all of them;
			// the + 1 makes the full cut possible and keeps the divisor above 0 for an empty
			// answer. The cut can reach back into earlier tests, and later columns are then read
			// in the wrong rows.
			if (!pick(8))
				answer_file.resize(answer_file.size() - pick(static_cast<unsigned>(answer_file.size()) + 1));
		}
		// An extra item after a complete answer is what leads to PE when it is a number and to ACC
		// with unjudged text when it is not.
		if (pick(3) == 0)
			answer_file += column_text(3);
		// Both programs read the same files: the checker runs first, and explain follows without
		// the files being written again.
		program_output judged = run_on_files(scratch, test_file, answer_file, checker);
		program_output explained = scratch.run(explain());
		// The checker tells a failure by its status 1, so its output is read for the verdict only
		// otherwise.
		std::string verdict = judged.status == 1 ? "FAIL" : first_line(judged.out);
		// The first disagreement ends the test and prints both files, which is all that is needed
		// to repeat it by hand.
		ASSERT_EQ(first_line(explained.out), verdict)
			<< "round " << round << "\ntest file: " << test_file << "\nanswer: " << answer_file;
		ASSERT_EQ(explained.status, 0);
		for (int i = 0; i < 5; ++i)
			seen[i] += verdict == words[i];
	}
	// The files must reach every verdict, or the agreement says little.
	for (int i = 0; i < 5; ++i)
		EXPECT_GT(seen[i], 0) << words[i];
}

// The answer's line round the item the report places: bounded on either side in a long line,
// escaped as the quote is, with a mark under the item's escaped bytes; alike from a file and
// from a pipe.
std::string repeated(const std::string &part, int times)
{
	std::string whole;
	for (int i = 0; i < times; ++i)
		whole += part;
	return whole;
}

TEST(explain_marked_line, shows_the_line_round_the_item)
{
	// The answer's line is shown indented by four spaces, and the line with the mark starts with
	// the same four.
	const std::string marker_indent(4, ' ');
	struct {
		const char *name;
		std::string test_file;
		std::string answer_file;
		// A long line is shown from 24 bytes before the item to 64 bytes from its start, with
		// "..." where it is cut. In the middle case 12 times "1 " makes the 24 bytes, so the mark
		// stands after the indent, the 3 dots and 24 spaces. The tab and the item's four bytes are
		// shown as \xHH, four characters each, so that mark is 16 wide and starts after 4 + 7
		// spaces. Where the answer ends, the mark stands one place past the last character.
		std::string marked; // the two lines below the sentence
	} cases[] = {
		{"at the start of a long line", "1 4", "x" + repeated(" 1", 1000),
		 "    x" + repeated(" 1", 31) + " ...\n    ^\n"},
		{"in the middle of a long line", "1 1000", repeated("1 ", 999) + "x" + repeated(" 1", 1000),
		 "    ..." + repeated("1 ", 12) + "x" + repeated(" 1", 31) + " ...\n" + marker_indent + "   " +
			 std::string(24, ' ') + "^\n"},
		{"at the end of a long line", "1 1000", repeated("1 ", 999) + "x\n",
		 "    ..." + repeated("1 ", 12) + "x\n" + marker_indent + "   " + std::string(24, ' ') + "^\n"},
		{"with escaped bytes", "1 4", "2\t4 \x01\"\xc3\xa9 3",
		 "    2\\x094 \\x01\\x22\\xc3\\xa9 3\n           " + std::string(16, '^') + "\n"},
		{"where the answer ends", "1 4", "2 4 1",
		 "    2 4 1\n         ^\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		scratch_directory scratch;
		program_output from_file = run_on_files(scratch, c.test_file, c.answer_file, explain());
		// The end of the second line, the sentence; what the case expects begins right after it.
		std::size_t sentence_end = from_file.out.find('\n', from_file.out.find('\n') + 1);
		ASSERT_NE(sentence_end, std::string::npos) << from_file.out;
		// Only as much as the case expects is compared, so a picture or a warning further down
		// does not matter.
		EXPECT_EQ(from_file.out.substr(sentence_end + 1, c.marked.size()), c.marked) << from_file.out;
		program_output from_pipe = run_with_piped_file(scratch, c.answer_file, [&](const std::string &path) {
			return explain({"QUEENS.IN", path});
		});
		// The position found in the file's report is used again here. That works because the
		// verdict and the sentence are the same for both and neither names the answer file.
		EXPECT_EQ(from_pipe.out.substr(sentence_end + 1, c.marked.size()), c.marked) << from_pipe.out;
	}
}

// An answer the judging side could not open or read is no answer read as empty: the report is
// the failure alone, with no warning that the answer reads as empty or as ending there, and
// nothing on standard error.
TEST(explain_files, an_answer_the_judges_side_cannot_read_is_reported_as_the_failure_alone)
{
	for (const judges_side_fault &fault : judges_side_faults) {
		SCOPED_TRACE(fault.name);
		scratch_directory scratch;
		// The fault is set up in the scratch directory, and the options that come back must go to
		// both runs, or the second would be judged without it.
		const run_options options = with_judges_side_fault(scratch, fault);
		program_output text = scratch.run(explain(), options);
		EXPECT_EQ(text.out, std::string("FAIL\n") + fault.message + "\n");
		EXPECT_EQ(text.err, "");
		EXPECT_EQ(text.status, 0);
		program_output json = scratch.run(explain({"--json"}), options);
		// "tests" is 1, so the test file had already been read when the answer failed. The fault's
		// message is put into the expected JSON as it stands, so it must hold nothing that JSON
		// would escape.
		EXPECT_EQ(json.out, std::string(R"({"verdict": "FAIL", "tests": 1, "passed": 0, "reason": ")") + fault.reason +
					    R"(", "message": ")" + fault.message + R"(", "warnings": []})" "\n");
		EXPECT_EQ(json.err, "");
		EXPECT_EQ(json.status, 0);
	}
}

// A pipe keeps the last 4 KiB before the block at hand: an item that began further back is
// said to be neither quotable nor placeable, never quoted as "" nor placed where it is not. The
// same item in a file is read again.
TEST(explain_files, an_item_begun_too_far_back_in_a_pipe_is_said_to_be_unquotable)
{
	// One column of 100,000 digits: by the time its end is reached, its start is further back than
	// what a pipe's reader keeps.
	const std::string column(100000, '9');
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 1");
	program_output from_pipe = run_with_piped_file(scratch, column, [&](const std::string &path) {
		return explain({"QUEENS.IN", path});
	});
	EXPECT_EQ(from_pipe.status, 0);
	// The verdict on the column itself is unaffected: it is still known to be off the board, and
	// only its quote and its place give way to the explanation.
	EXPECT_EQ(first_line(from_pipe.out.substr(from_pipe.out.find('\n') + 1)),
		  "test 1 of 1 (1 \u00d7 1), row 1: the column (an item that can be neither quoted nor placed: it began "
		  "further back than a pipe's reader keeps) is off the board, whose columns are 1 to 1");
	program_output from_file = run_on_files(scratch, "1 1", column, explain());
	EXPECT_NE(from_file.out.find("the column \"9999999999999999999999999999999999999999...\" at line 1, column 1"),
		  std::string::npos)
		<< from_file.out;
}

// An off-board column is drawn on the side it lies as written, 0 or less on the left, however
// long it is: from a file, and through a pipe, which keeps too little of a huge one to quote
// or place it. Its value modulo 2^32 may have either sign.
TEST(explain_files, an_off_board_column_is_drawn_on_the_side_it_lies)
{
	// Cutting to 32 bits must not decide the side. A power of ten this large is a multiple of
	// 2^32, so the second number leaves 3000000000, which is -1294967296 as a signed 32-bit value
	// although the column lies far to the right; with a minus in front the sign is turned round.
	// The last case is a plain zero with more digits than a quote shows.
	const struct {
		const char *name;
		std::string column;
		bool left;
	} cases[] = {
		{"huge", "1" + std::string(69999, '7'), false},
		{"huge, negative modulo 2^32", "1" + std::string(69989, '0') + "3000000000", false},
		{"huge and negative", "-" + std::string(70000, '7'), true},
		{"huge and negative, positive modulo 2^32", "-1" + std::string(69989, '0') + "3000000000", true},
		{"zero in more digits than are quoted", "+" + std::string(50, '0'), true},
	};
	// Both arrays are indexed by `left`, so the right side comes first and the left side second.
	const std::string drawn_row[2] = {"     1   . . . . . . . . >  <- row 1: ", "     1 < . . . . . . . .    <- row 1: "};
	// The page makes room on the side where the queen lies: the view begins at -6.33 instead of
	// -1.4 when it is on the left.
	const std::string view_box[2] = {"viewBox=\"-1.4 -0.8 15 9.13\"", "viewBox=\"-6.33 -0.8 15 9.13\""};
	// The expected start ends before the "text" field, since a pipe may no longer be able to quote
	// the item.
	const std::string json_start = "{\"verdict\": \"WA\", \"tests\": 1, \"passed\": 0, \"test\": 1, \"size\": 8, "
				       "\"reason\": \"off-board\", \"rows\": [1], ";
	for (const auto &c : cases) {
		// The other seven rows are needed, because a short answer would be CRV. They attack each
		// other along a diagonal, but the off-board column is reported ahead of that.
		const std::string answer = c.column + "\n2 3 4 5 6 7 8\n";
		scratch_directory scratch;
		scratch.put_task("1 8", answer);
		for (bool piped : {false, true}) {
			SCOPED_TRACE(std::string(c.name) + (piped ? ", through a pipe" : ", from a file"));
			// Runs explain on this answer in the given format, either from the files in the
			// scratch directory or with the pipe's path as the last argument, so the checks below
			// are the same for both.
			auto run = [&](const std::vector<std::string> &format) {
				if (!piped)
					return scratch.run(explain(format));
				return run_with_piped_file(scratch, answer, [&](const std::string &path) {
					std::vector<std::string> arguments = format;
					arguments.insert(arguments.end(), {"QUEENS.IN", path});
					return explain(arguments);
				});
			};
			program_output text = run({});
			EXPECT_EQ(text.status, 0);
			// Exactly five spaces before the 1 pick out the line of row 1; the header above it has
			// nine.
			std::size_t row = text.out.find("\n     1 ");
			ASSERT_NE(row, std::string::npos) << text.out;
			EXPECT_EQ(text.out.substr(row + 1, drawn_row[c.left].size()), drawn_row[c.left]) << text.out;
			program_output page = run({"--html"});
			EXPECT_EQ(page.status, 0);
			// The search for the view starts at the whole board's drawing, so no other drawing
			// earlier in the page is taken for it.
			std::size_t board = page.out.find("<svg class=\"whole-board\"");
			ASSERT_NE(board, std::string::npos);
			EXPECT_EQ(page.out.substr(page.out.find("viewBox=", board), view_box[c.left].size()), view_box[c.left]);
			program_output json = run({"--json"});
			EXPECT_EQ(json.status, 0);
			EXPECT_EQ(json.out.rfind(json_start, 0), 0u) << json.out;
		}
	}
}

// Every row after the first off-board one is drawn as its number is written, whatever its value
// modulo 2^32: a column on its cell, a number off the board beyond the edge it went past, from a
// file and through a pipe alike. A pipe's reader that no longer holds a row's number draws the
// row with a ? and without a queen, never where the number does not say.
TEST(explain_files, the_rows_after_an_off_board_one_are_drawn_as_written)
{
	// Row 1 is the off-board one that is reported. The next three would mislead if cut to 32 bits:
	// 3000000000 would turn negative, -4294967295 would become column 1 and 4294967300 column 4.
	const std::string columns = "0 3000000000 -4294967295 4294967300";
	const std::string as_written = "     2   . . . . . . . . >\n     3 < . . . . . . . .\n     4   . . . . . . . . >\n"
				       "     5   . . . . Q . . .\n";
	// The queens' path counts from 0, so "M4 4" is row 5, column 5. In the path after it, rows 2
	// to 4 stand at heights 1.5 to 3.5, at 9.07 to the right of the board or -1.8 to the left.
	const std::string page_as_written = "d=\"M4 4h0M5 5h0M6 6h0M7 7h0\"/>\n<path class=\"off-board\" fill=\"none\" "
					    "stroke=\"#1f1f1f\" stroke-linecap=\"round\" stroke-width=\"0.27\" "
					    "d=\"M9.07 1.5h0M-1.8 2.5h0M9.07 3.5h0\"/>";
	const std::string not_kept = "     2 ? . . . . . . . .\n     3 ? . . . . . . . .\n     4 ? . . . . . . . .\n"
				     "     5   . . . . Q . . .\n";
	// The circle follows the queens' path directly, so no off-board mark is drawn for rows whose
	// numbers are gone.
	const std::string page_not_kept = "d=\"M4 4h0M5 5h0M6 6h0M7 7h0\"/>\n<circle";
	const struct {
		const char *name;
		std::string answer;
		bool piped;
		// Both members refer to the strings defined above, which live until the end of the test.
		const std::string &rows;
		const std::string &page;
	} cases[] = {
		{"from a file", columns + " 5 6 7 8\n", false, as_written, page_as_written},
		{"through a pipe", columns + " 5 6 7 8\n", true, as_written, page_as_written},
		{"from a file, a gap after them", columns + std::string(100000, ' ') + "5 6 7 8\n", false, as_written,
		 page_as_written},
		{"through a pipe that no longer holds them", columns + std::string(100000, ' ') + "5 6 7 8\n", true,
		 not_kept, page_not_kept},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		scratch_directory scratch;
		scratch.put_task("1 8", c.answer);
		auto run = [&](const std::vector<std::string> &format) {
			if (!c.piped)
				return scratch.run(explain(format));
			return run_with_piped_file(scratch, c.answer, [&](const std::string &path) {
				std::vector<std::string> arguments = format;
				arguments.insert(arguments.end(), {"QUEENS.IN", path});
				return explain(arguments);
			});
		};
		program_output text = run({});
		EXPECT_EQ(text.status, 0);
		EXPECT_EQ(text.err, "");
		std::size_t row = text.out.find("\n     2 ");
		ASSERT_NE(row, std::string::npos) << text.out;
		EXPECT_EQ(text.out.substr(row + 1, c.rows.size()), c.rows) << text.out;
		program_output page = run({"--html"});
		EXPECT_EQ(page.status, 0);
		// The queens' path is found first and then its own "d", since other paths in the page have
		// one as well.
		std::size_t queens = page.out.find("d=\"", page.out.find("<path class=\"queens\""));
		ASSERT_NE(queens, std::string::npos);
		EXPECT_EQ(page.out.substr(queens, c.page.size()), c.page);
	}
}

// The page places the two attacking queens in the answer where it can read them again: from a
// file always; through a pipe only while its reader still holds their numbers, and else says so.
TEST(explain_files, the_places_of_the_attacking_queens_or_why_they_are_not_shown)
{
	const std::string gap(100000, ' ');
	// Once the reader has gone on to the second block, `first_held` is the offset of the earliest
	// byte it still has. `eighth_at` lies inside the second block, so reading row 8's column
	// forces that step.
	const std::size_t first_held = READER_BUFFER_BYTES - READER_KEPT_BYTES, eighth_at = READER_BUFFER_BYTES + 500;
	// One space fewer than `first_held` puts the first "0" of "0001" on the last byte that is
	// dropped. What is left, "001", still has the value 1, so a report built on it would look
	// right but quote the wrong text and the wrong column.
	std::string across_held_start(first_held - 1, ' ');
	across_held_start += "0001 3 5 7 2 4 6";
	// The spaces up to `eighth_at` put the 8 at that offset, which is column eighth_at + 1 because
	// columns count from 1.
	across_held_start.resize(eighth_at, ' ');
	across_held_start += "8\n";
	// This text stands for both queens: when the first one's number is gone, the second one's
	// place is not shown either, though it has only just been read.
	const std::string lost = "<dt>In the answer</dt><dd>the places of the two queens cannot be shown: the answer "
				 "cannot be read again, and its test has been read past</dd>";
	const struct {
		const char *name;
		std::string answer;
		bool piped;
		std::string places;
	} cases[] = {
		{"from a file", "1 3 5 7 2 4 6 8\n", false,
		 "<dt>In the answer</dt><dd>row 1: line 1, column 1, <code>&quot;1&quot;</code><br>row 8: line 1, column 15, "
		 "<code>&quot;8&quot;</code></dd>"},
		{"through a pipe that holds both", "1 3 5 7 2 4 6 8\n", true,
		 "<dt>In the answer</dt><dd>row 1: line 1, column 1, <code>&quot;1&quot;</code><br>row 8: line 1, column 15, "
		 "<code>&quot;8&quot;</code></dd>"},
		{"from a file, the first far back", "1" + gap + "3 5 7 2 4 6 8\n", false,
		 "<dt>In the answer</dt><dd>row 1: line 1, column 1, <code>&quot;1&quot;</code><br>row 8: line 1, column 100014, "
		 "<code>&quot;8&quot;</code></dd>"},
		{"through a pipe that no longer holds the first", "1" + gap + "3 5 7 2 4 6 8\n", true, lost},
		// Row 1's "0001" starts a byte before the first byte the reader holds, where "001" is left.
		{"from a file, the first across a block's end", across_held_start, false,
		 "<dt>In the answer</dt><dd>row 1: line 1, column " + std::to_string(first_held) +
			 ", <code>&quot;0001&quot;</code><br>row 8: line 1, column " + std::to_string(eighth_at + 1) +
			 ", <code>&quot;8&quot;</code></dd>"},
		{"through a pipe that holds only the end of the first", across_held_start, true, lost},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		scratch_directory scratch;
		scratch.put_task("1 8", c.answer);
		program_output page = c.piped ? run_with_piped_file(scratch, c.answer, [&](const std::string &path) {
			return explain({"--html", "QUEENS.IN", path});
		})
					      : scratch.run(explain({"--html"}));
		EXPECT_EQ(page.status, 0);
		// The attack itself is found whether or not the places can be shown, so this holds for
		// every case.
		EXPECT_NE(page.out.find("the queens in rows 1 and 8 attack each other along a diagonal"), std::string::npos)
			<< page.out;
		EXPECT_NE(page.out.find(c.places), std::string::npos) << page.out;
		// The first and the last match are the same, so the entry appears once and the page cannot
		// give the places and the excuse together.
		EXPECT_EQ(page.out.find("<dt>In the answer</dt>"), page.out.rfind("<dt>In the answer</dt>")) << page.out;
	}
}

// Once a pipe's reader is past its first block, it holds the block's last READER_KEPT_BYTES
// bytes and on: a number that starts at the first byte held, or before it, is not whole there
// and its row is drawn with a ?; one that starts a byte later is drawn as written.
TEST(explain_files, a_row_whose_number_a_pipe_holds_only_in_part_is_not_drawn)
{
	const std::size_t first_held = READER_BUFFER_BYTES - READER_KEPT_BYTES;
	// The three starts lie just before, on and just after the first byte held. For a number
	// starting on that byte, nothing held shows whether more digits came before it, so it is
	// treated like the one that is cut.
	const struct {
		std::size_t starts_at;
		const char *row;
	} cases[] = {
		{first_held - 1, "     2 ? . . . . . . . .\n"},
		{first_held, "     2 ? . . . . . . . .\n"},
		{first_held + 1, "     2   . . . . . . . . >\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.starts_at);
		// Row 1 is off the board; rows 5 to 8 lie in the second block.
		std::string answer = "0";
		// Filling up with spaces makes row 2's number begin exactly at `starts_at`.
		answer.resize(c.starts_at, ' ');
		answer += "3000000000 -4294967295 4294967300";
		// Rows 5 to 8 come 500 bytes into the second block, so the reader has to go past the first
		// block and drop its beginning before the answer is complete.
		answer.resize(READER_BUFFER_BYTES + 500, ' ');
		answer += "5 6 7 8\n";
		scratch_directory scratch;
		scratch.put_task("1 8", answer);
		program_output text = run_with_piped_file(scratch, answer, [&](const std::string &path) {
			return explain({"QUEENS.IN", path});
		});
		EXPECT_EQ(text.status, 0);
		EXPECT_EQ(text.err, "");
		std::size_t row = text.out.find("\n     2 ");
		ASSERT_NE(row, std::string::npos) << text.out;
		// Only row 2's line is compared. Its number, 3000000000, is drawn past the right edge when
		// it is held whole, and as a ? otherwise.
		EXPECT_EQ(text.out.substr(row + 1, std::string(c.row).size()), c.row) << text.out;
	}
}

} // namespace
