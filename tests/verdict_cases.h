// The verdict table: test file, answer file and the verdict line the checker must write.
// Every build of the checker runs it, with each case also in CRLF lines and one item a line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct verdict_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	const char *verdict; // the word, without the line end
};

// Test names show the case; its bytes would say less.
inline void PrintTo(const verdict_case &c, std::ostream *os) { *os << c.name; }

inline std::string valid_placement(unsigned rows)
{
	// 1-based columns of a placement without attack for 5,001 rows and other sizes that
	// leave 3 when divided by 6: the even columns from 4, then 2, the odd ones from 5, then 1 and 3.
	std::string answer;
	for (unsigned c = 4; c < rows; c += 2)
		answer += std::to_string(c) + ' ';
	answer += "2 ";
	for (unsigned c = 5; c <= rows; c += 2)
		answer += std::to_string(c) + ' ';
	return answer + "1 3\n";
}

inline const std::vector<verdict_case> &verdict_cases()
{
	static const std::vector<verdict_case> cases = {
		{"no tests and an empty answer", "0", "", "ACC"},
		{"no tests and only white space", "0", " \n\t\n", "ACC"},
		{"no tests and a number", "0", "1", "PE"},
		{"two empty boards and a number", "2 0 0", "5", "PE"},
		{"two empty boards and an empty answer", "2 0 0", "", "ACC"},
		{"valid placement", "1 4", "2 4 1 3", "ACC"},
		{"valid placement with line end", "1\n4\n", "2 4 1 3\n", "ACC"},
		{"all queens on one diagonal", "1 4", "1 2 3 4", "WA"},
		{"two queens in one column", "1 4", "2 4 2 3", "WA"},
		{"answer ends before the last column", "1 4", "2 4 1", "CRV"},
		{"a letter where a column belongs", "1 4", "2 4 x 3", "CRV"},
		{"a sign followed by a space", "1 4", "2 4 1 - 3", "CRV"},
		{"a fraction", "1 4", "2 4.0 1 3", "CRV"},
		{"an extra number", "1 4", "2 4 1 3 5", "PE"},
		{"an extra negative number", "1 4", "2 4 1 3 -1", "PE"},
		{"an extra number with a plus sign", "1 4", "2 4 1 3 +5", "PE"},
		{"an extra number too large for 32 bits", "1 4", "2 4 1 3 99999999999999999999", "PE"},
		{"an extra zero", "1 4", "2 4 1 3 0", "PE"},
		{"trailing text", "1 4", "2 4 1 3 x", "ACC"},
		{"only the first trailing item counts", "1 4", "2 4 1 3 x 5", "ACC"},
		{"a lone sign at the end", "1 4", "2 4 1 3 -", "ACC"},
		{"trailing empty lines", "1 4", "2 4 1 3\n\n\n", "ACC"},
		{"byte 0x1A and a number", "1 4", "2 4 1 3\x1A" "5", "ACC"},
		{"byte order mark", "1 4", "\xEF\xBB\xBF" "2 4 1 3", "CRV"},
		{"NUL byte in a column", "1 4", std::string("2 4\0 1 3", 8), "CRV"},
		{"two valid tests", "2 4 1", "2 4 1 3 1", "ACC"},
		{"second test gets no column", "2 4 1", "2 4 1 3", "CRV"},
		{"test 1 fails before test 2 runs short", "2 2 4", "1 2", "WA"},
		{"short answer is judged before its attack", "1 3", "1 2", "CRV"},
		{"plus sign and leading zeros are the number", "1 4", "+2 004 1 3", "ACC"},
		{"empty board reads no column", "3 4 0 1", "2 4 1 3 1", "ACC"},
		{"a board of 1 row", "1 1", "1", "ACC"},
		{"boards of 2 rows have no placement", "1 2", "1 2", "WA"},
		{"boards of 3 rows have no placement", "1 3", "1 3 2", "WA"},
		{"column above the board", "1 2", "1 5", "WA"},
		{"column above a 1-row board", "1 1", "7", "WA"},
		{"column 0", "1 2", "0 1", "WA"},
		{"negative column", "1 2", "-1 1", "WA"},
		{"column -0", "1 1", "-0", "WA"},
		{"column 2^32", "1 2", "4294967296 1", "WA"},
		{"column 2^32 + 2 is not column 2", "1 4", "4294967298 4 1 3", "WA"},
		{"column 2^32 + 1 is not column 1", "1 1", "4294967297", "WA"},
		{"off-board column then a short answer", "1 3", "9 9", "CRV"},
		{"off-board column in test 2", "2 1 1", "1 2", "WA"},
		{"largest board", "1 5001", valid_placement(5001), "ACC"},
		{"largest board and an extra number", "1 5001", valid_placement(5001) + "7", "PE"},
		{"nothing after the last board size is read", "1 4 x", "2 4 1 3", "ACC"},
		{"test file shorter than announced, answer fails first", "2 4", "1 2 3 4", "WA"},
	};
	return cases;
}

// The same files with every line ending in a carriage return and a line feed.
inline std::string with_crlf_lines(const std::string &text)
{
	std::string out;
	for (char c : text) {
		if (c == '\n')
			out += '\r';
		out += c;
	}
	return out;
}

// The same files with every space turned into a line end: one item a line.
inline std::string one_item_a_line(const std::string &text)
{
	std::string out = text;
	for (char &c : out)
		if (c == ' ')
			c = '\n';
	return out;
}
