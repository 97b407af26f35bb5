// The built reference solution, end to end: its answers byte for byte on small test files,
// what it says about test files it cannot answer, and the checker's verdict on its answers to
// random test files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_cases.h"
#include "program_run.h"

namespace {

const std::vector<std::string> solve = {SOLVE_PROGRAM};
const std::vector<std::string> checker = {CHECKER_PROGRAM};

struct solve_case {
	const char *name;
	std::string test_file;
	std::string out;
	std::string err;
	int status;
};

const solve_case solve_cases[] = {
	{"the example", "1\n8\n", "2 4 6 8 3 1 7 5\n", "", 0},
	{"no tests", "0\n", "", "", 0},
	{"an empty board is an empty line", "3\n0\n1\n0\n", "\n1\n\n", "", 0},
	{"each remainder over 6 from 4 to 9", "6\n4\n5\n6\n7\n8\n9\n",
	 "2 4 1 3\n2 4 1 3 5\n2 4 6 1 3 5\n2 4 6 1 3 5 7\n2 4 6 8 3 1 7 5\n4 6 8 2 5 7 9 1 3\n", "", 0},
	{"any white space between numbers", "2\r\n\t1 \v\f5", "1\n2 4 1 3 5\n", "", 0},
	{"a board of 2 rows", "3\n1\n2\n4\n", "1\n", "solve: test 2: a board of 2 rows has no placement\n", 1},
	{"a board of 3 rows", "1\n3\n", "", "solve: test 1: a board of 3 rows has no placement\n", 1},
	{"an empty test file", "", "", "solve: standard input:1:1: the number of tests is missing: the file ends\n", 2},
	{"a number of tests above 32 bits", "4294967296\n", "",
	 "solve: standard input:1:1: the number of tests \"4294967296\" is too large (at most 4294967295)\n", 2},
	{"a signed number of tests is the number", "+1\n1\n", "1\n", "", 0},
	{"a board size missing", "2\n1\n", "1\n", "solve: standard input:3:1: test 2 of 2: the board size is missing: the file ends\n", 2},
	{"a board size that is a word", "1\nfour\n", "",
	 "solve: standard input:2:1: test 1 of 1: the board size \"four\" is invalid: not a number\n", 2},
	{"a negative board size", "1\n-4\n", "", "solve: standard input:2:1: test 1 of 1: the board size \"-4\" is too small (at least 0)\n", 2},
	{"a board larger than the largest", "2\n1\n5002\n", "1\n",
	 "solve: standard input:3:1: test 2 of 2: the board size \"5002\" is too large (at most 5001)\n", 2},
};

void PrintTo(const solve_case &c, std::ostream *out) { *out << c.name; }

class solve_table : public testing::TestWithParam<solve_case> {};

TEST_P(solve_table, answers_exactly)
{
	scratch_directory scratch;
	program_output run = scratch.run(solve, with_input(scratch.put("QUEENS.IN", GetParam().test_file)));
	EXPECT_EQ(run.out, GetParam().out);
	EXPECT_EQ(run.err, GetParam().err);
	EXPECT_EQ(run.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(solve, solve_table, testing::ValuesIn(solve_cases),
			 case_name());

TEST(solve, says_what_it_is_for_help_and_version)
{
	scratch_directory scratch;
	program_output run = scratch.run({SOLVE_PROGRAM, "--version"}, with_input(scratch.put("QUEENS.IN", "1\n8\n")));
	EXPECT_EQ(run.out, "solve " RELEASE "\n");
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	run = scratch.run({SOLVE_PROGRAM, "--help"});
	EXPECT_EQ(run.out.rfind("usage: solve < TEST_FILE > ANSWER_FILE\n", 0), 0u) << run.out;
	EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
}

// An argument is never taken for the test file, which comes on standard input: nothing is
// answered, and the usage says how to call it.
TEST(solve, any_other_argument_is_bad_usage)
{
	struct {
		std::vector<std::string> arguments;
		const char *named;
	} cases[] = {{{"QUEENS.IN"}, "QUEENS.IN"}, {{"-v"}, "-v"}, {{"--version", "x"}, "x"}, {{"--help", "--help"}, "--help"}};
	for (const auto &c : cases) {
		scratch_directory scratch;
		program_output run = scratch.run(command_of(SOLVE_PROGRAM, c.arguments), with_input(scratch.put("QUEENS.IN", "1\n8\n")));
		EXPECT_EQ(run.out, "") << c.named;
		EXPECT_EQ(run.err.rfind(std::string("solve: unexpected argument \"") + c.named +
						"\": the test file comes on standard input\nusage: solve < TEST_FILE > ANSWER_FILE\n",
					0),
			  0u)
			<< run.err;
		EXPECT_EQ(run.status, 2) << c.named;
	}
}

// Every test file the checker refuses, solve refuses in the checker's words, standard input
// named where the checker names QUEENS.IN, with exit status 2.
class solve_on_broken_test_file : public testing::TestWithParam<failure_case> {};

TEST_P(solve_on_broken_test_file, is_refused_as_the_checker_refuses_it)
{
	scratch_directory scratch;
	program_output run = scratch.run(solve, with_input(scratch.put("QUEENS.IN", GetParam().test_file)));
	std::string message = GetParam().message;
	message.replace(0, std::string("QUEENS.IN").size(), "standard input");
	EXPECT_EQ(run.err, "solve: " + message + "\n");
	EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(solve, solve_on_broken_test_file, testing::ValuesIn(failure_cases()), case_name());

// Input that cannot be read is named as such, apart from an empty one.
TEST(solve, input_that_cannot_be_read_is_named_by_its_error)
{
	scratch_directory scratch;
	std::filesystem::create_directory(scratch.work() / "folder");
	program_output run = scratch.run(solve, with_input(scratch.work() / "folder"));
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, "solve: standard input: cannot read: Is a directory\n");
	EXPECT_EQ(run.status, 2);
	run_options closed;
	closed.stdin_closed = true;
	run = scratch.run(solve, closed);
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.err, "solve: standard input: cannot read: Bad file descriptor\n");
	EXPECT_EQ(run.status, 2);
}

TEST(solve, a_failed_write_is_an_error)
{
	scratch_directory scratch;
	program_output run = scratch.run(solve, with_input(scratch.put("QUEENS.IN", "1\n8\n"), "/dev/full"));
	EXPECT_EQ(run.err, "solve: cannot write the answer\n");
	EXPECT_EQ(run.status, 1);
}

// Random test files of a given shape; boards of 2 and 3 rows are drawn again.
struct random_case {
	const char *name;
	std::uint32_t seed;
	std::uint32_t tests;
	std::uint32_t smallest;
	std::uint32_t largest;
};

const random_case random_cases[] = {
	{"many small boards", 1, 5000, 0, 12},
	{"boards of any size", 2, 60, 0, 5001},
	{"large boards", 3, 12, 4900, 5001},
	{"boards up to a hundred rows", 4, 500, 0, 100},
};

void PrintTo(const random_case &c, std::ostream *out) { *out << c.name; }

class solve_against_checker : public testing::TestWithParam<random_case> {};

TEST_P(solve_against_checker, every_answer_is_accepted)
{
	const random_case &shape = GetParam();
	std::mt19937 random(shape.seed);
	std::string test_file = std::to_string(shape.tests) + "\n";
	for (std::uint32_t test = 0; test < shape.tests; ++test) {
		std::uint32_t rows;
		do
			rows = shape.smallest + static_cast<std::uint32_t>(random() % (shape.largest - shape.smallest + 1));
		while (rows == 2 || rows == 3);
		test_file += std::to_string(rows) + "\n";
	}
	scratch_directory scratch;
	program_output answered = scratch.run(solve, with_input(scratch.put("QUEENS.IN", test_file), (scratch.work() / "QUEENS.OUT")));
	ASSERT_EQ(answered.err, "");
	ASSERT_EQ(answered.status, 0);
	program_output judged = scratch.run(checker);
	EXPECT_EQ(judged.out, "ACC\n");
	EXPECT_EQ(judged.err, "");
	EXPECT_EQ(judged.status, 0);
}

INSTANTIATE_TEST_SUITE_P(solve, solve_against_checker, testing::ValuesIn(random_cases),
			 case_name());

} // namespace
