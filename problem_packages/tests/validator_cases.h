// Test files for the input validators, each with the reason a validator gives for it ("" for
// a valid one): the validators of all the packages share their source and their reasons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "judge.h"
#include "program_run.h"
#include "task_bounds.h"

struct validator_case {
	std::string name;
	std::string test_file;
	std::string reason; // "" for a valid test file
};

inline void PrintTo(const validator_case &c, std::ostream *out) { *out << c.name; }

// The exit statuses of a validator's convention: Kattis's 42 and 43, testlib's 0 and 3.
struct validator_statuses {
	int accepted, rejected;
};

// `validator` on the test file `test_file`: nothing on standard output, `reason` and a line
// feed on standard error ("" for none), and its convention's exit status.
inline void expect_validated(const std::vector<std::string> &validator, validator_statuses statuses,
			     const std::filesystem::path &test_file, const std::string &reason)
{
	scratch_directory scratch;
	program_output checked = scratch.run(validator, with_input(test_file));
	EXPECT_EQ(checked.err, reason.empty() ? "" : reason + "\n");
	EXPECT_EQ(checked.out, "");
	EXPECT_EQ(checked.status, reason.empty() ? statuses.accepted : statuses.rejected);
}

inline const std::string largest = std::to_string(MAX_BOARD_ROWS);
inline const std::string beyond_largest = std::to_string(MAX_BOARD_ROWS + 1);
inline const std::string beyond_count = std::to_string(std::uint64_t{MAX_TEST_COUNT} + 1);
inline const std::string most_tests = std::to_string(TASK_MAX_TESTS);
inline const std::string most_rows = std::to_string(TASK_MAX_TOTAL_ROWS);

// A test file of `tests` empty boards.
inline std::string empty_boards(std::uint64_t tests)
{
	std::string file = std::to_string(tests) + "\n";
	for (std::uint64_t test = 0; test < tests; ++test)
		file += "0\n";
	return file;
}

// `rows` rows in all, in boards of the largest size and one smaller after them, then
// `more_tests` boards of 1 row.
inline std::string rows_in_all(std::uint64_t rows, std::uint64_t more_tests)
{
	std::string sizes;
	std::uint64_t tests = more_tests;
	for (; rows > 0; ++tests) {
		std::uint64_t board = rows < MAX_BOARD_ROWS ? rows : MAX_BOARD_ROWS;
		sizes += std::to_string(board) + "\n";
		rows -= board;
	}
	for (std::uint64_t more = 0; more < more_tests; ++more)
		sizes += "1\n";
	return std::to_string(tests) + "\n" + sizes;
}

// The tests of rows_in_all(TASK_MAX_TOTAL_ROWS, 1).
inline const std::uint64_t tests_past_most_rows = (TASK_MAX_TOTAL_ROWS + MAX_BOARD_ROWS - 1) / MAX_BOARD_ROWS + 1;

inline const validator_case validator_cases[] = {
	{"no tests", "0\n", ""},
	{"an empty board", "1\n0\n", ""},
	{"one row", "1\n1\n", ""},
	{"the smallest boards either side of 2 and 3", "2\n1\n4\n", ""},
	{"the largest board", "1\n" + largest + "\n", ""},
	{"sizes of two and more digits", "3\n10\n100\n1000\n", ""},
	{"a board of 2 rows", "2\n1\n2\n", "line 3: test 2 has a board of 2 rows, which has no placement"},
	{"a board of 3 rows", "1\n3\n", "line 2: test 1 has a board of 3 rows, which has no placement"},
	{"a board above the largest", "1\n" + beyond_largest + "\n",
	 "line 2: the board size of test 1 of 1 is above " + largest + ": \"" + beyond_largest + "\""},
	{"a board far above the largest", "1\n99999999999999999999999\n",
	 "line 2: the board size of test 1 of 1 is above " + largest + ": \"99999999999999999999...\""},
	{"more tests than the checker takes", beyond_count + "\n1\n",
	 "line 1: the number of tests is above " + most_tests + ": \"" + beyond_count + "\""},
	{"the most tests the task allows", empty_boards(TASK_MAX_TESTS), ""},
	{"a test more than the task allows", empty_boards(TASK_MAX_TESTS + 1),
	 "line 1: the number of tests is above " + most_tests + ": \"" + std::to_string(TASK_MAX_TESTS + 1) + "\""},
	{"the most rows the task allows", rows_in_all(TASK_MAX_TOTAL_ROWS, 0), ""},
	{"a row more than the task allows", rows_in_all(TASK_MAX_TOTAL_ROWS, 1),
	 "line " + std::to_string(tests_past_most_rows + 1) + ": the boards of tests 1 to " +
		 std::to_string(tests_past_most_rows) + " have " + std::to_string(TASK_MAX_TOTAL_ROWS + 1) +
		 " rows in all, above " + most_rows},
	{"a plus sign", "1\n+5\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"+5\""},
	{"a minus sign", "1\n-5\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"-5\""},
	{"a leading zero", "1\n05\n", "line 2: the board size of test 1 of 1 has a leading zero: \"05\""},
	{"a leading zero in the number of tests", "01\n5\n", "line 1: the number of tests has a leading zero: \"01\""},
	{"a zero written twice", "1\n00\n", "line 2: the board size of test 1 of 1 has a leading zero: \"00\""},
	{"no final line feed", "1\n5", "line 2: the line does not end in a line feed"},
	{"no line feed at all", "0", "line 1: the line does not end in a line feed"},
	{"two sizes on a line", "2\n4 5\n", "line 2: the board size of test 1 of 2 is not a plain decimal number: \"4 5\""},
	{"a line more than the tests", "1\n5\n6\n", "line 3: a line more than the number of tests calls for: \"6\""},
	{"an empty line at the end", "1\n5\n\n", "line 3: a line more than the number of tests calls for: \"\""},
	{"too few sizes", "3\n4\n5\n", "line 4: the file ends where the board size of test 3 of 3 should be"},
	{"an empty line between", "2\n4\n\n5\n", "line 3: an empty line where the board size of test 2 of 2 should be"},
	{"an empty file", "", "line 1: the file ends where the number of tests should be"},
	{"letters", "1\nfive\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"five\""},
	{"CRLF line ends", "1\r\n5\r\n",
	 "line 1: the number of tests ends in a Windows line end (CR LF), where a line feed alone belongs: \"1\\r\""},
	{"a CRLF line end at the last line", "1\n5\r\n",
	 "line 2: the board size of test 1 of 1 ends in a Windows line end (CR LF), where a line feed alone belongs: "
	 "\"5\\r\""},
	{"a carriage return after a space", "1\n5 \r\n",
	 "line 2: the board size of test 1 of 1 is not a plain decimal number: \"5 \\r\""},
	{"a carriage return alone", "1\n\r\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"\\r\""},
	{"a space before", "1\n 5\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \" 5\""},
	{"a space after", "1\n5 \n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"5 \""},
	{"a tab", "1\n\t5\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"\\t5\""},
	{"a decimal point", "1\n5.0\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"5.0\""},
	{"a byte order mark", "\xef\xbb\xbf" "1\n5\n",
	 "line 1: the file begins with a UTF-8 byte order mark, before the number of tests: \"\\xef\\xbb\\xbf1\""},
	{"a byte order mark in CRLF lines", "\xef\xbb\xbf" "1\r\n5\r\n",
	 "line 1: the file begins with a UTF-8 byte order mark, before the number of tests: \"\\xef\\xbb\\xbf1\\r\""},
	{"a byte order mark further on", "1\n\xef\xbb\xbf" "5\n",
	 "line 2: the board size of test 1 of 1 is not a plain decimal number: \"\\xef\\xbb\\xbf5\""},
	{"a NUL byte", std::string("1\n5\0\n", 5), "line 2: the board size of test 1 of 1 is not a plain decimal number: \"5\\x00\""},
};
