// The built problem package, checked as a contest system would before a contest: what it
// holds, the zip against the folder, the test files against the input validator and the
// limits of the judging core, and every submission's answers judged by the checker.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "judge.h"
#include "package_files.h"
#include "case_name.h"
#include "program_run.h"

namespace {

const std::vector<std::string> checker = {CHECKER_PROGRAM};
const std::vector<std::string> input_validator = {INPUT_VALIDATOR_PROGRAM};

TEST(package, holds_the_statement_the_tests_the_validators_and_the_submissions)
{
	std::vector<std::string> expected = {
		".timelimit",
	};
	for (const char *test : {"sample/01-example", "sample/02-small-boards", "secret/01-sizes-1-to-12",
				 "secret/02-remainder-0", "secret/03-remainder-1", "secret/04-remainder-2",
				 "secret/05-remainder-3", "secret/06-remainder-4", "secret/07-remainder-5",
				 "secret/08-largest-board", "secret/09-large-boards", "secret/10-many-small-boards",
				 "secret/11-empty-boards", "secret/12-empty-boards-between", "secret/13-no-tests",
				 "secret/14-random-1", "secret/15-random-2", "secret/16-random-3"}) {
		expected.push_back(std::string("data/") + test + ".ans");
		expected.push_back(std::string("data/") + test + ".in");
	}
	expected.push_back("input_validators/validate.cpp");
	if (OUTPUT_VALIDATOR_MADE)
		expected.push_back("output_validators/queens/kattis_validator.cpp");
	for (const char *file : {"problem.yaml", "problem_statement/problem.en.tex", "submissions/accepted/solve.cpp",
				 "submissions/wrong_answer/evens_then_odds.cpp", "submissions/wrong_answer/extra_number.cpp",
				 "submissions/wrong_answer/one_diagonal.cpp", "submissions/wrong_answer/zero_based.cpp"})
		expected.push_back(file);
	EXPECT_EQ(files_below(package_folder), expected);
}

TEST(package, problem_yaml_asks_for_the_output_validator)
{
	std::string yaml = read_bytes(package_folder / "problem.yaml");
	EXPECT_NE(yaml.find("\nvalidation: custom\n"), std::string::npos) << yaml;
}

TEST(package, the_zip_holds_the_folder_byte_for_byte)
{
	scratch_directory scratch;
	program_output unpacked = scratch.run({CMAKE_PROGRAM, "-E", "tar", "xf", PACKAGE_ZIP});
	ASSERT_EQ(unpacked.status, 0) << unpacked.err;
	std::vector<std::string> in_zip;
	for (const std::string &name : files_below(scratch.work()))
		if (name != ".stdout" && name != ".stderr")
			in_zip.push_back(name);
	ASSERT_EQ(in_zip, files_below(package_folder));
	for (const std::string &name : in_zip)
		EXPECT_TRUE(read_bytes((scratch.work() / name)) == read_bytes(package_folder / name)) << name;
}

TEST(package, the_sample_starts_with_the_example_of_examples)
{
	EXPECT_EQ(read_bytes(test_input("sample/01-example")), read_bytes(EXAMPLE_TEST_FILE));
}

// What the test files are chosen to hold.
struct holding_case {
	const char *name;
	const char *test;
	bool (*holds)(const std::vector<std::uint32_t> &sizes);
};

void PrintTo(const holding_case &c, std::ostream *out) { *out << c.name; }

bool has(const std::vector<std::uint32_t> &sizes, std::uint32_t rows)
{
	for (std::uint32_t size : sizes)
		if (size == rows)
			return true;
	return false;
}

template <std::uint32_t rest> bool all_of_remainder_with_smallest_and_largest(const std::vector<std::uint32_t> &sizes)
{
	std::uint32_t smallest = rest == 2 ? 8 : rest == 3 ? 9 : rest == 0 ? 6 : rest;
	std::uint32_t largest = MAX_BOARD_ROWS - (MAX_BOARD_ROWS + 6 - rest) % 6;
	for (std::uint32_t rows : sizes)
		if (rows % 6 != rest)
			return false;
	return sizes.size() >= 20 && has(sizes, smallest) && has(sizes, largest);
}

const holding_case holding_cases[] = {
	{"every size from 1 to 12 with a placement", "secret/01-sizes-1-to-12",
	 [](const std::vector<std::uint32_t> &sizes) {
		 return sizes == std::vector<std::uint32_t>{1, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	 }},
	{"sizes leaving 0 over 6", "secret/02-remainder-0", all_of_remainder_with_smallest_and_largest<0>},
	{"sizes leaving 1 over 6", "secret/03-remainder-1", all_of_remainder_with_smallest_and_largest<1>},
	{"sizes leaving 2 over 6", "secret/04-remainder-2", all_of_remainder_with_smallest_and_largest<2>},
	{"sizes leaving 3 over 6", "secret/05-remainder-3", all_of_remainder_with_smallest_and_largest<3>},
	{"sizes leaving 4 over 6", "secret/06-remainder-4", all_of_remainder_with_smallest_and_largest<4>},
	{"sizes leaving 5 over 6", "secret/07-remainder-5", all_of_remainder_with_smallest_and_largest<5>},
	{"the largest board alone", "secret/08-largest-board",
	 [](const std::vector<std::uint32_t> &sizes) { return sizes == std::vector<std::uint32_t>{MAX_BOARD_ROWS}; }},
	{"large boards", "secret/09-large-boards",
	 [](const std::vector<std::uint32_t> &sizes) {
		 for (std::uint32_t rows : sizes)
			 if (rows + 100 < MAX_BOARD_ROWS)
				 return false;
		 return sizes.size() >= 10 && has(sizes, MAX_BOARD_ROWS);
	 }},
	{"many small boards", "secret/10-many-small-boards",
	 [](const std::vector<std::uint32_t> &sizes) {
		 std::set<std::uint32_t> seen(sizes.begin(), sizes.end());
		 return sizes.size() >= 10000 && seen == std::set<std::uint32_t>{0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	 }},
	{"only empty boards", "secret/11-empty-boards",
	 [](const std::vector<std::uint32_t> &sizes) {
		 return !sizes.empty() && std::set<std::uint32_t>(sizes.begin(), sizes.end()) == std::set<std::uint32_t>{0};
	 }},
	{"empty boards between others", "secret/12-empty-boards-between",
	 [](const std::vector<std::uint32_t> &sizes) {
		 return sizes.size() >= 3 && sizes.front() == 0 && sizes.back() == 0 && has(sizes, 1) && has(sizes, 8);
	 }},
	{"no boards at all", "secret/13-no-tests",
	 [](const std::vector<std::uint32_t> &sizes) { return sizes.empty(); }},
};

class package_test_file : public testing::TestWithParam<holding_case> {};

TEST_P(package_test_file, holds_what_it_is_named_for)
{
	std::vector<std::uint32_t> sizes = board_sizes(GetParam().test);
	EXPECT_TRUE(GetParam().holds(sizes)) << GetParam().test << ": " << testing::PrintToString(sizes);
}

INSTANTIATE_TEST_SUITE_P(package, package_test_file, testing::ValuesIn(holding_cases),
			 [](const testing::TestParamInfo<holding_case> &info) { return case_name_from(info.param.name); });

TEST(package, no_test_has_a_board_of_2_or_3_rows_and_each_answer_is_accepted)
{
	for (const std::string &test : package_tests()) {
		SCOPED_TRACE(test);
		for (std::uint32_t rows : board_sizes(test))
			EXPECT_TRUE(rows != 2 && rows != 3) << rows;
		scratch_directory scratch;
		scratch.put("QUEENS.IN", read_bytes(test_input(test)));
		scratch.put("QUEENS.OUT", read_bytes(test_answer(test)));
		program_output judged = scratch.run(checker);
		EXPECT_EQ(judged.out, "ACC\n");
		EXPECT_EQ(judged.status, 0);
	}
}

TEST(package, input_validator_accepts_every_test_file_of_the_package)
{
	for (const std::string &test : package_tests()) {
		SCOPED_TRACE(test);
		scratch_directory scratch;
		program_output checked = scratch.run(input_validator, with_input(test_input(test)));
		EXPECT_EQ(checked.err, "");
		EXPECT_EQ(checked.out, "");
		EXPECT_EQ(checked.status, 42);
	}
}

struct validator_case {
	std::string name;
	std::string test_file;
	std::string reason; // "" for a valid test file
};

void PrintTo(const validator_case &c, std::ostream *out) { *out << c.name; }

const std::string largest = std::to_string(MAX_BOARD_ROWS);
const std::string beyond_largest = std::to_string(MAX_BOARD_ROWS + 1);
const std::string beyond_count = std::to_string(std::uint64_t{MAX_TEST_COUNT} + 1);

const validator_case validator_cases[] = {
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
	 "line 1: the number of tests is above " + std::to_string(MAX_TEST_COUNT) + ": \"" + beyond_count + "\""},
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
	{"CRLF line ends", "1\r\n5\r\n", "line 1: the number of tests is not a plain decimal number: \"1\\r\""},
	{"a space before", "1\n 5\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \" 5\""},
	{"a space after", "1\n5 \n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"5 \""},
	{"a tab", "1\n\t5\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"\\t5\""},
	{"a decimal point", "1\n5.0\n", "line 2: the board size of test 1 of 1 is not a plain decimal number: \"5.0\""},
	{"a byte order mark", "\xef\xbb\xbf" "1\n5\n",
	 "line 1: the number of tests is not a plain decimal number: \"\\xef\\xbb\\xbf1\""},
	{"a NUL byte", std::string("1\n5\0\n", 5), "line 2: the board size of test 1 of 1 is not a plain decimal number: \"5\\x00\""},
};

class package_input_validator : public testing::TestWithParam<validator_case> {};

TEST_P(package_input_validator, exits_42_for_the_canonical_form_else_43_with_the_reason)
{
	scratch_directory scratch;
	program_output checked = scratch.run(input_validator, with_input(scratch.put("test.in", GetParam().test_file)));
	EXPECT_EQ(checked.err, GetParam().reason.empty() ? "" : GetParam().reason + "\n");
	EXPECT_EQ(checked.out, "");
	EXPECT_EQ(checked.status, GetParam().reason.empty() ? 42 : 43);
}

INSTANTIATE_TEST_SUITE_P(package, package_input_validator, testing::ValuesIn(validator_cases),
			 [](const testing::TestParamInfo<validator_case> &info) { return case_name_from(info.param.name); });

// The submissions' answers, judged by the checker.
TEST(package, accepted_submission_writes_the_answer_of_the_package_to_every_test)
{
	for (const std::string &test : package_tests()) {
		SCOPED_TRACE(test);
		scratch_directory scratch;
		program_output answered = scratch.run(submission("accepted/solve"), with_input(test_input(test)));
		EXPECT_EQ(answered.status, 0);
		EXPECT_TRUE(answered.out == read_bytes(test_answer(test)));
	}
}

struct wrong_case {
	const char *submission;
	const char *test;
	const char *verdict;
	std::string explained; // how explain --json starts
};

void PrintTo(const wrong_case &c, std::ostream *out) { *out << c.submission; }

const wrong_case wrong_cases[] = {
	{"one_diagonal", "secret/01-sizes-1-to-12", "WA",
	 R"({"verdict": "WA", "tests": 10, "passed": 1, "test": 2, "size": 4, "reason": "same-diagonal", )"},
	{"zero_based", "secret/01-sizes-1-to-12", "WA",
	 R"({"verdict": "WA", "tests": 10, "passed": 0, "test": 1, "size": 1, "reason": "off-board", )"},
	{"evens_then_odds", "secret/04-remainder-2", "WA",
	 R"({"verdict": "WA", "tests": 25, "passed": 0, "test": 1, "size": 8, "reason": "same-diagonal", )"},
	{"evens_then_odds", "secret/05-remainder-3", "WA",
	 R"({"verdict": "WA", "tests": 25, "passed": 0, "test": 1, "size": 9, "reason": "same-diagonal", )"},
	{"extra_number", "secret/01-sizes-1-to-12", "PE",
	 R"({"verdict": "PE", "tests": 10, "passed": 10, "reason": "extra-number", "text": "0", )"},
};

class package_wrong_submission : public testing::TestWithParam<wrong_case> {};

TEST_P(package_wrong_submission, fails_its_test_for_its_own_reason)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", read_bytes(test_input(GetParam().test)));
	program_output answered = scratch.run(submission(std::string("wrong_answer/") + GetParam().submission), with_input(test_input(GetParam().test), (scratch.work() / "QUEENS.OUT")));
	ASSERT_EQ(answered.status, 0);
	program_output judged = scratch.run(checker);
	EXPECT_EQ(judged.out, std::string(GetParam().verdict) + "\n");
	program_output explained = scratch.run({EXPLAIN_PROGRAM, "--json"});
	EXPECT_EQ(explained.out.substr(0, GetParam().explained.size()), GetParam().explained) << explained.out;
}

INSTANTIATE_TEST_SUITE_P(package, package_wrong_submission, testing::ValuesIn(wrong_cases),
			 [](const testing::TestParamInfo<wrong_case> &info) {
				 return case_name_from(std::string(info.param.submission) + "_" + info.param.test);
			 });

// The construction without its moves is right for the other four remainders, so it is the
// tests of 2 and 3 over 6 that find it out.
TEST(package, evens_then_odds_passes_the_other_remainders)
{
	for (const char *test : {"secret/02-remainder-0", "secret/03-remainder-1", "secret/06-remainder-4", "secret/07-remainder-5"}) {
		SCOPED_TRACE(test);
		scratch_directory scratch;
		scratch.put("QUEENS.IN", read_bytes(test_input(test)));
		scratch.run(submission("wrong_answer/evens_then_odds"), with_input(test_input(test), (scratch.work() / "QUEENS.OUT")));
		EXPECT_EQ(scratch.run(checker).out, "ACC\n");
	}
}

} // namespace
