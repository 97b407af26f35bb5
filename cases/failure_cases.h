// Broken test files and the one line the checker must write about each to standard error, with
// no verdict: every build runs them, each writing the line end of its own system.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "task_limits.h"

struct failure_case {
	const char *name;
	// Built from a literal in most rows, which would stop at a zero byte; a case with one needs an
	// explicit length.
	std::string test_file;
	// Where a later test is the broken one, this holds valid answers for the tests before it, such
	// as "2 4 1 3" for a board of 4, so that the run gets as far as the fault.
	std::string answer_file;
	// Quotes the item with junk bytes, quotes and backslashes as \x escapes, and cuts it to 40
	// characters before "...".
	std::string message; // without "checker: " and the line end
};

// Test names show the case; its bytes would say less.
inline void PrintTo(const failure_case &c, std::ostream *os) { *os << c.name; }

inline const std::vector<failure_case> &failure_cases()
{
	static const std::string largest = std::to_string(MAX_BOARD_ROWS);
	static const std::string beyond_largest = std::to_string(MAX_BOARD_ROWS + 1);
	static const std::vector<failure_case> cases = {
		{"empty test file", "", "1", "QUEENS.IN:1:1: the number of tests is missing: the file ends"},
		{"only white space", " \n\n", "1", "QUEENS.IN:3:1: the number of tests is missing: the file ends"},
		{"number of tests not a number", "x", "", "QUEENS.IN:1:1: the number of tests \"x\" is invalid: not a number"},
		{"number of tests negative", "-1 4", "", "QUEENS.IN:1:1: the number of tests \"-1\" is too small (at least 0)"},
		{"number of tests above 32 bits", "\n 4294967296", "", "QUEENS.IN:2:2: the number of tests \"4294967296\" is too large (at most 4294967295)"},
		{"board size missing", "1\n", "1", "QUEENS.IN:2:1: test 1 of 1: the board size is missing: the file ends"},
		{"board size missing after a passed test", "2\n4\n", "2 4 1 3", "QUEENS.IN:3:1: test 2 of 2: the board size is missing: the file ends"},
		{"a board size after a passed test in CRLF lines", "2\r\n4\r\n", "2 4 1 3\r\n", "QUEENS.IN:3:1: test 2 of 2: the board size is missing: the file ends"},
		{"board size not a number", "2 1\nfour", "1 1", "QUEENS.IN:2:1: test 2 of 2: the board size \"four\" is invalid: not a number"},
		{"board size above the largest board", "1 " + beyond_largest, "", "QUEENS.IN:1:3: test 1 of 1: the board size \"" + beyond_largest + "\" is too large (at most " + largest + ")"},
		{"board size far above", "1 4294967297", "1", "QUEENS.IN:1:3: test 1 of 1: the board size \"4294967297\" is too large (at most " + largest + ")"},
		{"board size far above, more data after it", "1 4294967297 1\n", "1", "QUEENS.IN:1:3: test 1 of 1: the board size \"4294967297\" is too large (at most " + largest + ")"},
		// The reader takes the file in blocks of 64 KiB: the size starts 2 bytes before the first one ends.
		{"board size split by the first block's end", "1" + std::string(65533, ' ') + beyond_largest, "", "QUEENS.IN:1:65535: test 1 of 1: the board size \"" + beyond_largest + "\" is too large (at most " + largest + ")"},
		{"board size negative", "1 -4", "", "QUEENS.IN:1:3: test 1 of 1: the board size \"-4\" is too small (at least 0)"},
		{"binary junk is escaped", "1 \x01\xff\"\\", "", "QUEENS.IN:1:3: test 1 of 1: the board size \"\\x01\\xff\\x22\\x5c\" is invalid: not a number"},
		{"a long item is cut", "1 " + std::string(50, 'z'), "", "QUEENS.IN:1:3: test 1 of 1: the board size \"" + std::string(40, 'z') + "...\" is invalid: not a number"},
		{"a long item in CRLF lines is cut", "1\r\n" + std::string(50, 'z') + "\r\n", "", "QUEENS.IN:2:1: test 1 of 1: the board size \"" + std::string(40, 'z') + "...\" is invalid: not a number"},
		{"place found beyond the first block", "1" + std::string(70000, '\n') + "   x", "", "QUEENS.IN:70001:4: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"long line beyond the first block", "1" + std::string(140000, ' ') + "x", "", "QUEENS.IN:1:140002: test 1 of 1: the board size \"x\" is invalid: not a number"},
		// The last line feed 20, 36, 52 and 68 bytes in: in each 16 bytes of the 64 that end
		// 24 bytes before the item.
		{"a line feed 82 bytes before the item", "1" + std::string(19, ' ') + "\n" + std::string(81, ' ') + "x", "", "QUEENS.IN:2:82: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"a line feed 66 bytes before the item", "1" + std::string(35, ' ') + "\n" + std::string(65, ' ') + "x", "", "QUEENS.IN:2:66: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"a line feed 50 bytes before the item", "1" + std::string(51, ' ') + "\n" + std::string(49, ' ') + "x", "", "QUEENS.IN:2:50: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"a line feed 34 bytes before the item", "1" + std::string(67, ' ') + "\n" + std::string(33, ' ') + "x", "", "QUEENS.IN:2:34: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"CRLF lines count as lines", "1\r\n\r\nx", "", "QUEENS.IN:3:1: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"CRLF lines count as lines, columns after them", "1\r\n\r\n  x", "", "QUEENS.IN:3:3: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"a lone carriage return is no line end", "1 \r x", "", "QUEENS.IN:1:5: test 1 of 1: the board size \"x\" is invalid: not a number"},
		{"missing answer file does not hide it", "3 1 1 -", "1 1", "QUEENS.IN:1:7: test 3 of 3: the board size \"-\" is invalid: not a number"},
		// A byte order mark is no white space: the file is broken, and its first item says why.
		{"a byte order mark before the number of tests", "\xef\xbb\xbf" "2\r\n4\r\n1\r\n", "2 4 1 3\n1\n", "QUEENS.IN:1:1: the number of tests \"\\xef\\xbb\\xbf2\" is invalid: the file begins with a UTF-8 byte order mark"},
		{"a byte order mark further on", "1\n\xef\xbb\xbf" "4\n", "2 4 1 3", "QUEENS.IN:2:1: test 1 of 1: the board size \"\\xef\\xbb\\xbf4\" is invalid: not a number"},
	};
	return cases;
}
