// The built CMS task folder as CMS's italy_yaml loader takes it: what it holds, the zip against
// the folder, the tests and the solution against the Kattis package's, and check/checker run in
// CMS's order,
//     checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT
// on every test with the reference answer and with each wrong submission's answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "package_files.h"
#include "case_name.h"
#include "program_run.h"

namespace {

const std::filesystem::path checker_program = cms_folder / "check/checker";

std::filesystem::path cms_input(std::size_t number)
{
	return cms_folder / "input" / ("input" + std::to_string(number) + ".txt");
}

std::filesystem::path cms_output(std::size_t number)
{
	return cms_folder / "output" / ("output" + std::to_string(number) + ".txt");
}

TEST(cms_task, holds_task_yaml_the_tests_the_checker_the_solution_and_the_statement)
{
	std::vector<std::string> expected = {"check/checker", "sol/solve.cpp", "task.yaml"};
	if (STATEMENT_PDF_MADE) {
		expected.push_back("statement/english.pdf");
		expected.push_back("statement/russian.pdf");
	}
	for (int number = 0; number < 18; ++number) {
		expected.push_back("input/input" + std::to_string(number) + ".txt");
		expected.push_back("output/output" + std::to_string(number) + ".txt");
	}
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(files_below(cms_folder), expected);
	if (!STATEMENT_PDF_MADE) {
		EXPECT_FALSE(std::filesystem::exists(cms_folder / "statement"));
	}
}

TEST(cms_task, task_yaml_sets_standard_input_and_output_the_limits_the_tests_and_the_score)
{
	// The samples worth nothing, then a group a secret test, but the empty boards, the boards between
	// them and no test at all, which are one group (problem_packages/score_groups).
	std::string groups = "[0, 2]";
	for (int test = 0; test < 10; ++test)
		groups += ", [6.25, 1]";
	groups += ", [18.75, 3]";
	for (int test = 0; test < 3; ++test)
		groups += ", [6.25, 1]";
	EXPECT_EQ(read_bytes(cms_folder / "task.yaml"), "name: queens\n"
							"title: N Queens\n"
							"n_input: 18\n"
							"time_limit: 2\n"
							"memory_limit: 256\n"
							"infile: \"\"\n"
							"outfile: \"\"\n"
							"token_mode: disabled\n"
							"public_testcases: \"0, 1\"\n"
							"score_type: GroupMin\n"
							"score_type_parameters: [" + groups + "]\n"
							"primary_language: en\n");
}

TEST(cms_task, the_zip_holds_the_folder_byte_for_byte)
{
	EXPECT_TRUE(zip_holds_the_folder(cms_folder.string() + ".zip", cms_folder));
}

TEST(cms_task, tests_are_those_of_the_kattis_package_byte_for_byte_samples_first)
{
	std::size_t number = 0;
	for (const char *test : numbered_tests) {
		SCOPED_TRACE(test);
		EXPECT_TRUE(read_bytes(cms_input(number)) == read_bytes(test_input(test)));
		EXPECT_TRUE(read_bytes(cms_output(number)) == read_bytes(test_answer(test)));
		++number;
	}
}

TEST(cms_task, solution_is_the_reference_solution_and_the_checker_the_built_cms_checker)
{
	EXPECT_EQ(read_bytes(cms_folder / "sol/solve.cpp"), read_bytes(package_folder / "submissions/accepted/solve.cpp"));
	EXPECT_TRUE(read_bytes(checker_program) == read_bytes(CMS_CHECKER_PROGRAM));
}

// A PDF a language, as the loader finds them (statement/LANGUAGE.pdf, no statement.pdf beside
// them), each the one Polygon gets.
TEST(cms_task, statements_are_the_pdfs_polygon_gets)
{
	if (!STATEMENT_PDF_MADE)
		GTEST_SKIP() << "Chromium was not found: install chromium to print the statement to PDF";
	for (const std::string language : {"english", "russian"}) {
		SCOPED_TRACE(language);
		std::string pdf = read_bytes(cms_folder / "statement" / (language + ".pdf"));
		EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
		EXPECT_NE(pdf.find("/CreationDate (D:19800101000000"), std::string::npos);
		EXPECT_TRUE(pdf == read_bytes(polygon_folder / "statements/.pdf" / language / "problem.pdf"));
	}
	EXPECT_NE(read_bytes(cms_folder / "statement/english.pdf").find("/Title (N Queens)"), std::string::npos);
}

TEST(cms_task, checker_scores_the_reference_answer_of_every_test_1)
{
	for (std::size_t number = 0; number < std::size(numbered_tests); ++number) {
		SCOPED_TRACE(number);
		scratch_directory scratch;
		program_output judged = judged_as_cms_judges(checker_program, scratch, cms_input(number), cms_output(number), cms_output(number));
		expect_cms_score(judged, true, CMS_TASK_FIRST_LINE);
	}
}

class cms_checker_on_wrong : public testing::TestWithParam<failing_test> {};

TEST_P(cms_checker_on_wrong, scores_the_answer_0)
{
	expect_wrong_answer_scored_0(checker_program, GetParam(), CMS_TASK_FIRST_LINE);
}

INSTANTIATE_TEST_SUITE_P(cms_task, cms_checker_on_wrong, testing::ValuesIn(failing_tests),
			 failing_test_name());

} // namespace
