// The built Polygon package as Polygon and CMS's Polygon loader take it: what it holds, the zip
// against the folder, the tests and solutions against the Kattis package's (its input validator
// in testlib's convention is tested in input_validators_test.cpp), and check.cpp compiled as
// the loader compiles it (with
// CMS defined, beside a testlib.h of CMS's) and run in CMS's order,
//     check INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT
// on every test with the reference answer and with each wrong submission's answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "package_files.h"
#include "program_run.h"

namespace {

const std::filesystem::path checker_program = POLYGON_CHECKER_PROGRAM;

// The count of the testset inside `owner` (checker or validator) of problem.xml, whose tests
// polygon_testsets_test checks.
std::size_t own_test_count(const std::string &owner)
{
	std::string xml = read_bytes(polygon_folder / "problem.xml");
	std::smatch count;
	EXPECT_TRUE(std::regex_search(xml, count, std::regex("<" + owner + "[ >][^]*?<test-count>([0-9]+)</test-count>"))) << owner;
	return count.empty() ? 0 : std::stoul(count[1].str());
}

std::string polygon_numbered(const std::string &folder, std::size_t number)
{
	char name[8];
	std::snprintf(name, sizeof name, "%02zu", number);
	return folder + name;
}

TEST(polygon_package, holds_problem_xml_the_tests_the_checker_the_validator_the_solutions_and_the_statement)
{
	std::vector<std::string> expected = {"files/check.cpp", "files/cms_conf.py", "files/validate.cpp", "problem.xml",
					     "solutions/evens_then_odds.cpp", "solutions/extra_number.cpp",
					     "solutions/one_diagonal.cpp", "solutions/solve.cpp", "solutions/zero_based.cpp"};
	for (const std::string language : {"english", "russian"}) {
		for (const char *section : {"example.01", "example.01.a", "example.02", "example.02.a", "input.tex",
					    "legend.tex", "name.tex", "output.tex"})
			expected.push_back("statement-sections/" + language + "/" + section);
		expected.push_back("statements/" + language + "/problem-properties.json");
		expected.push_back("statements/.html/" + language + "/problem.html");
		if (STATEMENT_PDF_MADE)
			expected.push_back("statements/.pdf/" + language + "/problem.pdf");
	}
	for (std::size_t number = 1; number <= own_test_count("checker"); ++number)
		for (const char *end : {"", ".a", ".o"})
			expected.push_back(polygon_numbered("files/tests/checker-tests/", number) + end);
	for (std::size_t number = 1; number <= own_test_count("validator"); ++number)
		expected.push_back(polygon_numbered("files/tests/validator-tests/", number));
	for (const char *number : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
				   "15", "16", "17", "18"}) {
		expected.push_back(std::string("tests/") + number);
		expected.push_back(std::string("tests/") + number + ".a");
	}
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(files_below(polygon_folder), expected);
}

TEST(polygon_package, the_zip_holds_the_folder_byte_for_byte)
{
	EXPECT_TRUE(zip_holds_the_folder(polygon_folder.string() + ".zip", polygon_folder));
}

TEST(polygon_package, tests_are_those_of_the_kattis_package_byte_for_byte_samples_first)
{
	std::size_t number = 0;
	for (const char *test : numbered_tests) {
		++number;
		SCOPED_TRACE(test);
		EXPECT_TRUE(read_bytes(polygon_test(number)) == read_bytes(test_input(test)));
		EXPECT_TRUE(read_bytes(polygon_test(number).string() + ".a") == read_bytes(test_answer(test)));
	}
}

TEST(polygon_package, solutions_and_statement_are_those_of_the_kattis_package)
{
	EXPECT_EQ(read_bytes(polygon_folder / "solutions/solve.cpp"),
		  read_bytes(package_folder / "submissions/accepted/solve.cpp"));
	for (const std::string &name : wrong_submissions())
		EXPECT_EQ(read_bytes(polygon_folder / "solutions" / (name + ".cpp")),
			  read_bytes(package_folder / "submissions/wrong_answer" / (name + ".cpp")))
			<< name;
	EXPECT_EQ(read_bytes(polygon_folder / "statements/.html/english/problem.html"),
		  read_bytes(package_folder / "problem_statement/problem.html"));
}

TEST(polygon_package, problem_xml_tags_each_solution_with_the_verdict_it_gets)
{
	std::string xml = read_bytes(polygon_folder / "problem.xml");
	for (const char *solution :
	     {"<solution tag=\"main\">\n                <source path=\"solutions/solve.cpp\"",
	      "<solution tag=\"wrong-answer\">\n                <source path=\"solutions/one_diagonal.cpp\"",
	      "<solution tag=\"wrong-answer\">\n                <source path=\"solutions/zero_based.cpp\"",
	      "<solution tag=\"wrong-answer\">\n                <source path=\"solutions/evens_then_odds.cpp\"",
	      "<solution tag=\"presentation-error\">\n                <source path=\"solutions/extra_number.cpp\""})
		EXPECT_NE(xml.find(solution), std::string::npos) << solution;
}

class polygon_checker_in_cms : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(std::filesystem::exists(checker_program))
			<< checker_program << " was not built from " << polygon_folder / "files/check.cpp";
	}
};

TEST_F(polygon_checker_in_cms, scores_the_reference_answer_of_every_test_1)
{
	for (std::size_t number = 1; number <= std::size(numbered_tests); ++number) {
		SCOPED_TRACE(number);
		scratch_directory scratch;
		std::filesystem::path answer = polygon_test(number).string() + ".a";
		program_output judged = judged_as_cms_judges(checker_program, scratch, polygon_test(number), answer, answer);
		expect_cms_score(judged, true);
	}
}

class polygon_checker_in_cms_on_wrong : public polygon_checker_in_cms, public testing::WithParamInterface<failing_test> {};

TEST_P(polygon_checker_in_cms_on_wrong, scores_the_answer_0)
{
	expect_wrong_answer_scored_0(checker_program, GetParam());
}

INSTANTIATE_TEST_SUITE_P(polygon_package, polygon_checker_in_cms_on_wrong, testing::ValuesIn(failing_tests),
			 failing_test_name());

} // namespace
