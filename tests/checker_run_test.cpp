// The built checker, end to end: verdict bytes, standard error and exit status, byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

#include "case_name.h"
#include "program_run.h"
#include "verdict_cases.h"
#include "verdict_run.h"

namespace {

const std::vector<std::string> checker = {CHECKER_PROGRAM};

class verdict_table : public testing::TestWithParam<verdict_case> {};

TEST_P(verdict_table, as_written)
{
	expect_case_verdict(checker, "\n", GetParam(), as_written);
}

TEST_P(verdict_table, with_crlf_line_ends)
{
	expect_case_verdict(checker, "\n", GetParam(), one_item_a_crlf_line);
}

TEST_P(verdict_table, one_item_a_line)
{
	expect_case_verdict(checker, "\n", GetParam(), one_item_a_line);
}

INSTANTIATE_TEST_SUITE_P(checker, verdict_table, testing::ValuesIn(verdict_cases()),
			 case_name());

// A broken test file: no verdict, one line on standard error, exit status 1.
class failure_table : public testing::TestWithParam<failure_case> {};

TEST_P(failure_table, names_the_file_the_place_and_the_finding)
{
	expect_failure_output(checker, GetParam(), "\n");
}

INSTANTIATE_TEST_SUITE_P(checker, failure_table, testing::ValuesIn(failure_cases()),
			 case_name());

// Every byte value between the columns, at each of the reader's paths: a lone column, a run of
// single digits, a run of white space. Only space, tab, line feed, vertical tab, form feed and
// carriage return separate numbers; a sign starts one; a digit joins the number before it; any
// other byte is not a number.
TEST(checker_answer_bytes, every_byte_between_two_columns)
{
	enum byte_class { white_space, digit, plus, minus, other };
	struct layout {
		const char *test_file;
		std::string before, after;
		const char *verdict[5]; // by the byte's class
	};
	const layout layouts[] = {
		// "4+1" is 4 and +1, "4-1" is 4 and -1; "401" leaves the answer a column short.
		{"1 4", "2 4", "1 3", {"ACC", "CRV", "ACC", "WA", "CRV"}},
		// "40" is a column off the board; a lone sign is not a number.
		{"1 4", "2 4", " 1 3", {"ACC", "WA", "CRV", "CRV", "CRV"}},
		// Within a run of single digits.
		{"1 8", "1 5 8 6", "3 7 2 4", {"ACC", "CRV", "ACC", "WA", "CRV"}},
		// Within a run of white space longer than a vector.
		{"1 4", "2 4" + std::string(20, ' '), std::string(20, ' ') + "1 3", {"ACC", "WA", "CRV", "CRV", "CRV"}},
	};
	for (const layout &l : layouts)
		for (int value = 0; value < 256; ++value) {
			const char byte = static_cast<char>(value);
			const byte_class kind = std::string(" \t\n\v\f\r").find(byte) != std::string::npos ? white_space
						: value >= '0' && value <= '9'                         ? digit
						: byte == '+'                                          ? plus
						: byte == '-'                                          ? minus
											       : other;
			scratch_directory scratch;
			scratch.put_task(l.test_file, l.before + std::string(1, byte) + l.after);
			program_output run = scratch.run(checker);
			EXPECT_EQ(run.out, std::string(l.verdict[kind]) + "\n") << "byte " << value << " after \"" << l.before << "\"";
			EXPECT_EQ(run.status, 0) << "byte " << value;
		}
}

TEST(checker_files, missing_test_file_is_a_checker_failure)
{
	expect_unopened_test_file_fails(checker, 0, "checker: QUEENS.IN: cannot open: No such file or directory\n");
}

TEST(checker_files, test_file_that_is_a_directory_is_a_checker_failure)
{
	expect_unopened_test_file_fails(checker, 1, "checker: QUEENS.IN: cannot read: Is a directory\n");
}

TEST(checker_files, missing_answer_is_an_empty_answer)
{
	expect_unopened_answer_reads_empty(checker, "\n", 0,
					   "checker: QUEENS.OUT: cannot open: No such file or directory; the answer reads as empty\n");
}

TEST(checker_files, answer_that_is_a_directory_is_an_empty_answer)
{
	expect_unopened_answer_reads_empty(checker, "\n", 1,
					   "checker: QUEENS.OUT: cannot read: Is a directory; the answer reads as ending there\n");
}

TEST(checker_files, unreadable_answer_is_an_empty_answer)
{
	scratch_directory scratch;
	if (!scratch.run_as_unprivileged_user(CHECKER_PROGRAM))
		GTEST_SKIP() << "root reads every file, and nobody cannot run the checker here";
	scratch.put_task("1 4", "2 4 1 3");
	std::filesystem::permissions(scratch.work() / "QUEENS.OUT", std::filesystem::perms::none);
	program_output run = scratch.run(checker);
	EXPECT_EQ(run.out, "CRV\n");
	EXPECT_EQ(run.err, "checker: QUEENS.OUT: cannot open: Permission denied; the answer reads as empty\n");
	EXPECT_EQ(run.status, 0);
}

// Any error at the answer's open or read but its own faults above is the judging system's: the
// checker fails and says so, never a verdict on the contestant.
TEST(checker_files, an_answer_the_judges_side_cannot_read_fails_the_judging)
{
	for (const judges_side_fault &fault : judges_side_faults) {
		SCOPED_TRACE(fault.name);
		scratch_directory scratch;
		const run_options options = with_judges_side_fault(scratch, fault);
		program_output run = scratch.run(checker, options);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.err, std::string("checker: ") + fault.message + "\n");
		EXPECT_EQ(run.status, 1);
		EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.IN"), "1 4");
	}
}

// A standard stream left closed by whoever started the checker is opened again before any file:
// a closed standard input changes nothing, and a verdict to a closed standard output is not
// written, so the checker fails.
TEST(checker_output, closed_standard_streams)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	run_options input_closed;
	input_closed.stdin_closed = true;
	program_output run = scratch.run(checker, input_closed);
	EXPECT_EQ(run.out, "ACC\n");
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	run_options output_closed;
	output_closed.stdout_closed = true;
	run = scratch.run(checker, output_closed);
	EXPECT_EQ(run.err, "checker: standard output: cannot write the verdict ACC: Bad file descriptor\n");
	EXPECT_EQ(run.status, 1);
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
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

// A judge that stops reading leaves a pipe without reader: writing the verdict there fails
// like any other write, instead of the checker being killed by SIGPIPE.
TEST(checker_output, a_verdict_to_a_pipe_without_reader_is_a_failure)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	program_output run = scratch.run_into_pipe_without_reader(checker);
	EXPECT_EQ(run.status, 1) << "-1: ended by a signal";
	EXPECT_TRUE(one_line_starting_with(run.err, "checker: standard output: cannot write the verdict ACC: ", "\n"));
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
}

TEST(checker_output, arguments_and_environment_change_nothing)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "1 2 3 4");
	run_options options;
	options.environment = {"QUEENS_IN=x", "LANG=C"};
	program_output run = scratch.run({CHECKER_PROGRAM, "QUEENS.OUT", "--help"}, options);
	EXPECT_EQ(run.out, "WA\n");
	EXPECT_EQ(run.status, 0);
}

} // namespace
