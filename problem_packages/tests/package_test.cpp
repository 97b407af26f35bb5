// The built problem package, checked as a contest system would before a contest: what it
// holds, the zip against the folder, the test files against the limits of the judging core,
// and every submission's answers judged by the checker. Its input validator is tested with the
// Polygon package's in input_validators_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "failure_cases.h"
#include "judge.h"
#include "package_files.h"
#include "case_name.h"
#include "program_run.h"

namespace {

const std::vector<std::string> checker = {CHECKER_PROGRAM};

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
	expected.push_back("output_validators/queens/kattis_validator.cpp");
	for (const char *file : {"problem.yaml", "problem_statement/problem.en.tex", "problem_statement/problem.html",
				 "problem_statement/problem.ru.tex",
				 "submissions/accepted/solve.cpp",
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

// problemtools warns without one, and its newer format requires it; it must never change, or
// the systems take the package for another problem.
TEST(package, problem_yaml_names_the_problem_by_a_fixed_uuid_and_sets_the_memory_limit)
{
	std::string yaml = read_bytes(package_folder / "problem.yaml");
	EXPECT_NE(yaml.find("\nuuid: 738359b0-c856-42aa-a10e-381ebf344818\n"), std::string::npos) << yaml;
	EXPECT_NE(yaml.find("\nlimits:\n  memory: 256\n"), std::string::npos) << yaml;
}

TEST(package, the_zip_holds_the_folder_byte_for_byte)
{
	EXPECT_TRUE(zip_holds_the_folder(PACKAGE_ZIP, package_folder));
}

// DOMjudge shows teams only a PDF, HTML or text statement.
TEST(package, html_statement_is_one_page_with_no_script_and_nothing_from_elsewhere)
{
	std::string html = read_bytes(package_folder / "problem_statement/problem.html");
	EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
	EXPECT_NE(html.find("<title>N Queens</title>"), std::string::npos);
	for (const char *absent : {"<script", "<link", "<img", "<iframe", "src=", "href=", "url(", "@import", "javascript:"})
		EXPECT_EQ(html.find(absent), std::string::npos) << absent;
}

// The same text as the TeX statement, with the limits of judge.h.
TEST(package, html_statement_says_what_the_tex_statement_says)
{
	std::string html = read_bytes(package_folder / "problem_statement/problem.html");
	for (const char *said :
	     {"<h1>N Queens</h1>", "<h2>Input</h2>", "<h2>Output</h2>",
	      "The input holds the number of tests <var>T</var> (0 \u2264 <var>T</var> \u2264 100000), then",
	      "one per test (0 \u2264 <var>N</var> \u2264 5001).", "No board has 2 or 3 rows: those have no placement.",
	      "The board\nsizes of all tests add up to at most 1000000.",
	      "<var>c</var><sub><var>i</var></sub> \u2260 <var>c</var><sub><var>j</var></sub> and |<var>c</var><sub><var>i</var></sub> "
	      "\u2212 <var>c</var><sub><var>j</var></sub>| \u2260 |<var>i</var> \u2212 <var>j</var>|.",
	      "Nothing\nshould follow the answer of the last test. If a number follows it (digits, with or without a\n"
	      "sign), the answer is judged a presentation error; if anything else follows, that and all after\n"
	      "it are not looked at.</p>"})
		EXPECT_NE(html.find(said), std::string::npos) << said;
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
			 case_name());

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

// The accepted submission is solve as one self-contained source, with a reader of its own: it
// must still refuse every test file the checker refuses in the checker's words, naming
// standard input, with exit status 2.
class package_accepted_submission_on_a_broken_test_file : public testing::TestWithParam<failure_case> {};

TEST_P(package_accepted_submission_on_a_broken_test_file, is_refused_as_the_checker_refuses_it)
{
	scratch_directory scratch;
	program_output run = scratch.run(submission("accepted/solve"), with_input(scratch.put("QUEENS.IN", GetParam().test_file)));
	std::string message = GetParam().message;
	message.replace(0, std::string("QUEENS.IN").size(), "standard input");
	EXPECT_EQ(run.err, "solve: " + message + "\n");
	EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(package, package_accepted_submission_on_a_broken_test_file, testing::ValuesIn(failure_cases()),
			 case_name());

class package_wrong_submission : public testing::TestWithParam<failing_test> {};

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

INSTANTIATE_TEST_SUITE_P(package, package_wrong_submission, testing::ValuesIn(failing_tests),
			 failing_test_name());

TEST(package, every_wrong_submission_has_a_test_it_fails)
{
	std::set<std::string> tested;
	for (const failing_test &failing : failing_tests)
		tested.insert(failing.submission);
	std::vector<std::string> listed = wrong_submissions();
	EXPECT_EQ(tested, std::set<std::string>(listed.begin(), listed.end()));
	for (const std::string &name : listed)
		EXPECT_TRUE(std::filesystem::exists(package_folder / "submissions/wrong_answer" / (name + ".cpp"))) << name;
}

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
