// The built checker, end to end: verdict bytes, standard error and exit status, byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>

#include "case_name.h"
#include "program_run.h"
#include "verdict_cases.h"
#include "verdict_run.h"

namespace {

const std::string checker = std::string("'") + CHECKER_PROGRAM + "'";

void expect_verdict(const std::string &test_file, const std::string &answer_file,
		    const char *verdict)
{
	expect_verdict_output(checker, test_file, answer_file, std::string(verdict) + "\n");
}

class verdict_table : public testing::TestWithParam<verdict_case> {};

TEST_P(verdict_table, as_written)
{
	expect_verdict(GetParam().test_file, GetParam().answer_file, GetParam().verdict);
}

TEST_P(verdict_table, with_crlf_line_ends)
{
	expect_verdict(with_crlf_lines(GetParam().test_file), with_crlf_lines(GetParam().answer_file),
		       GetParam().verdict);
}

TEST_P(verdict_table, one_item_a_line)
{
	expect_verdict(one_item_a_line(GetParam().test_file), one_item_a_line(GetParam().answer_file),
		       GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(checker, verdict_table, testing::ValuesIn(verdict_cases()),
			 case_name());

// A broken test file: no verdict, one line on standard error, exit status 1.
const failure_case failure_cases[] = {
	{"empty test file", "", "1", "QUEENS.IN:1:1: the number of tests is missing: the file ends"},
	{"only white space", " \n\n", "1", "QUEENS.IN:3:1: the number of tests is missing: the file ends"},
	{"number of tests not a number", "x", "", "QUEENS.IN:1:1: the number of tests \"x\" is invalid: not a number"},
	{"number of tests negative", "-1 4", "", "QUEENS.IN:1:1: the number of tests \"-1\" is too small (at least 0)"},
	{"number of tests above 32 bits", "\n 4294967296", "", "QUEENS.IN:2:2: the number of tests \"4294967296\" is too large (at most 4294967295)"},
	{"board size missing", "1\n", "1", "QUEENS.IN:2:1: test 1 of 1: the board size is missing: the file ends"},
	{"board size missing after a passed test", "2\n4\n", "2 4 1 3", "QUEENS.IN:3:1: test 2 of 2: the board size is missing: the file ends"},
	{"board size not a number", "2 1\nfour", "1 1", "QUEENS.IN:2:1: test 2 of 2: the board size \"four\" is invalid: not a number"},
	{"board size above the largest board", "1 5002", "", "QUEENS.IN:1:3: test 1 of 1: the board size \"5002\" is too large (at most 5001)"},
	{"board size far above", "1 4294967297", "1", "QUEENS.IN:1:3: test 1 of 1: the board size \"4294967297\" is too large (at most 5001)"},
	{"board size negative", "1 -4", "", "QUEENS.IN:1:3: test 1 of 1: the board size \"-4\" is too small (at least 0)"},
	{"binary junk is escaped", "1 \x01\xff\"\\", "", "QUEENS.IN:1:3: test 1 of 1: the board size \"\\x01\\xff\\x22\\x5c\" is invalid: not a number"},
	{"a long item is cut", "1 " + std::string(50, 'z'), "", "QUEENS.IN:1:3: test 1 of 1: the board size \"" + std::string(40, 'z') + "...\" is invalid: not a number"},
	{"place found beyond the first block", "1" + std::string(70000, '\n') + "   x", "", "QUEENS.IN:70001:4: test 1 of 1: the board size \"x\" is invalid: not a number"},
	{"long line beyond the first block", "1" + std::string(140000, ' ') + "x", "", "QUEENS.IN:1:140002: test 1 of 1: the board size \"x\" is invalid: not a number"},
	{"CRLF lines count as lines", "1\r\n\r\nx", "", "QUEENS.IN:3:1: test 1 of 1: the board size \"x\" is invalid: not a number"},
	{"missing answer file does not hide it", "3 1 1 -", "1 1", "QUEENS.IN:1:7: test 3 of 3: the board size \"-\" is invalid: not a number"},
};

class failure_table : public testing::TestWithParam<failure_case> {};

TEST_P(failure_table, names_the_file_the_place_and_the_finding)
{
	expect_failure_output(checker, GetParam(), "\n");
}

INSTANTIATE_TEST_SUITE_P(checker, failure_table, testing::ValuesIn(failure_cases),
			 case_name());

TEST(checker_files, missing_test_file_is_a_checker_failure)
{
	scratch_directory scratch;
	scratch.put("QUEENS.OUT", "1");
	program_output run = scratch.run(checker);
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, "checker: QUEENS.IN: cannot open: No such file or directory\n");
	EXPECT_EQ(run.status, 1);
}

TEST(checker_files, test_file_that_is_a_directory_is_a_checker_failure)
{
	scratch_directory scratch;
	std::filesystem::create_directory(scratch.work() / "QUEENS.IN");
	scratch.put("QUEENS.OUT", "1");
	program_output run = scratch.run(checker);
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, "checker: QUEENS.IN: cannot read: Is a directory\n");
	EXPECT_EQ(run.status, 1);
}

TEST(checker_files, missing_answer_is_an_empty_answer)
{
	expect_unopened_answer_reads_empty(checker, "\n", 0);
}

TEST(checker_files, answer_that_is_a_directory_is_an_empty_answer)
{
	expect_unopened_answer_reads_empty(checker, "\n", 1);
}

TEST(checker_files, unreadable_answer_is_an_empty_answer)
{
	scratch_directory scratch;
	if (!scratch.run_as_unprivileged_user(CHECKER_PROGRAM))
		GTEST_SKIP() << "root reads every file, and nobody cannot run the checker here";
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("QUEENS.OUT", "2 4 1 3");
	std::filesystem::permissions(scratch.work() / "QUEENS.OUT", std::filesystem::perms::none);
	program_output run = scratch.run(checker);
	EXPECT_EQ(run.out, "CRV\n");
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
}

TEST(checker_files, names_in_other_cases_are_found)
{
	expect_names_in_other_cases_found(checker, "\n");
}

TEST(checker_files, the_exact_name_comes_first_then_byte_order)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("queens.in", "1 1");
	scratch.put("queens.out", "1 2 3 4");
	scratch.put("Queens.out", "2 4 1 3"); // "Q" sorts before "q"
	program_output run = scratch.run(checker);
	EXPECT_EQ(run.out, "ACC\n");
	EXPECT_EQ(run.status, 0);
}

TEST(checker_files, a_lower_case_test_file_is_named_in_the_failure)
{
	expect_lower_case_test_file_named(checker, "queens.in", "\n");
}

TEST(checker_output, a_verdict_that_cannot_be_written_is_a_failure)
{
	expect_unwritten_verdict_fails(checker, "\n");
}

TEST(checker_output, arguments_and_environment_change_nothing)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("QUEENS.OUT", "1 2 3 4");
	program_output run = scratch.run("QUEENS_IN=x LANG=C " + checker + " QUEENS.OUT --help");
	EXPECT_EQ(run.out, "WA\n");
	EXPECT_EQ(run.status, 0);
}

} // namespace
