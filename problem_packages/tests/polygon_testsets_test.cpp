// The checker's and the validator's own tests of the Polygon package, as Polygon runs them:
// problem.xml's testsets, their files, and every test's stated verdict against the one that
// files/check.cpp and files/validate.cpp, compiled from the package, really give, in testlib's
// convention: the checker run as
//     check INPUT OUTPUT ANSWER
// exits 0 for ok, 1 for wrong-answer, 2 for presentation-error (testlib.h's _ok, _wa, _pe);
// the validator run on standard input exits 0 for valid, else 3 (testlib.h's _fail). check.cpp
// built as CMS's Polygon loader builds it scores each checker test 1.0 when it is ok, else 0.0.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "failure_cases.h"
#include "package_files.h"
#include "program_run.h"

namespace {

const std::filesystem::path checker_program = POLYGON_TESTLIB_CHECKER_PROGRAM;
const std::filesystem::path validator_program = POLYGON_TESTLIB_VALIDATOR_PROGRAM;
const std::filesystem::path verdict_cases = VERDICT_CASES;

// One testset of problem.xml: its count, its path patterns and its tests' verdicts.
struct testset {
	std::size_t count = 0;
	std::map<std::string, std::string> patterns; // "input" -> "files/tests/checker-tests/%02d", ...
	std::vector<std::string> verdicts;
};

// The testset inside the element `owner` (checker or validator) of problem.xml.
testset testset_of(const std::string &owner)
{
	std::string xml = read_bytes(polygon_folder / "problem.xml");
	std::smatch found;
	testset set;
	if (!std::regex_search(xml, found, std::regex("<" + owner + "[ >][^]*?<testset>([^]*?)</testset>[^]*?</" + owner + ">")))
		return set;
	std::string inside = found[1].str();
	if (std::regex_search(inside, found, std::regex("<test-count>([0-9]+)</test-count>")))
		set.count = std::stoul(found[1].str());
	const std::regex pattern("<([a-z]+)-path-pattern>([^<]*)</"), verdict("<test verdict=\"([a-z-]+)\"/>");
	for (auto at = std::sregex_iterator(inside.begin(), inside.end(), pattern); at != std::sregex_iterator(); ++at)
		set.patterns[(*at)[1].str()] = (*at)[2].str();
	for (auto at = std::sregex_iterator(inside.begin(), inside.end(), verdict); at != std::sregex_iterator(); ++at)
		set.verdicts.push_back((*at)[1].str());
	return set;
}

// A path pattern's file of test `number`.
std::filesystem::path numbered(const std::string &pattern, std::size_t number)
{
	char name[256];
	std::snprintf(name, sizeof name, pattern.c_str(), static_cast<int>(number));
	return polygon_folder / name;
}

TEST(polygon_testsets, checker_tests_are_counted_and_named_as_polygon_writes_them)
{
	testset checker = testset_of("checker");
	EXPECT_EQ(checker.patterns, (std::map<std::string, std::string>{{"input", "files/tests/checker-tests/%02d"},
									 {"output", "files/tests/checker-tests/%02d.o"},
									 {"answer", "files/tests/checker-tests/%02d.a"}}));
	EXPECT_EQ(checker.verdicts.size(), checker.count);
	EXPECT_GT(checker.count, 0u);
	for (std::size_t number = 1; number <= checker.count + 1; ++number)
		for (const auto &[file, pattern] : checker.patterns)
			EXPECT_EQ(std::filesystem::exists(numbered(pattern, number)), number <= checker.count) << pattern << " " << number;
}

TEST(polygon_testsets, validator_tests_are_counted_and_named_as_polygon_writes_them)
{
	testset validator = testset_of("validator");
	EXPECT_EQ(validator.patterns, (std::map<std::string, std::string>{{"input", "files/tests/validator-tests/%02d"}}));
	EXPECT_EQ(validator.verdicts.size(), validator.count);
	for (std::size_t number = 1; number <= validator.count + 1; ++number)
		EXPECT_EQ(std::filesystem::exists(numbered(validator.patterns["input"], number)), number <= validator.count) << number;
}

// testlib's exit statuses for the verdicts of problem.xml.
const std::map<int, std::string> checker_verdict_of_status = {{0, "ok"}, {1, "wrong-answer"}, {2, "presentation-error"}};

TEST(polygon_testsets, every_checker_test_gets_its_stated_verdict)
{
	ASSERT_TRUE(std::filesystem::exists(checker_program)) << checker_program << " was not built from the package";
	testset checker = testset_of("checker");
	for (std::size_t number = 1; number <= checker.verdicts.size(); ++number) {
		SCOPED_TRACE(number);
		scratch_directory scratch;
		program_output judged = scratch.run({checker_program, numbered(checker.patterns["input"], number),
						     numbered(checker.patterns["output"], number), numbered(checker.patterns["answer"], number)});
		ASSERT_EQ(checker_verdict_of_status.count(judged.status), 1u) << judged.status << ": " << judged.err;
		EXPECT_EQ(checker_verdict_of_status.at(judged.status), checker.verdicts[number - 1]) << judged.err;
	}
}

TEST(polygon_testsets, every_validator_test_gets_its_stated_verdict)
{
	ASSERT_TRUE(std::filesystem::exists(validator_program)) << validator_program << " was not built from the package";
	testset validator = testset_of("validator");
	for (std::size_t number = 1; number <= validator.verdicts.size(); ++number) {
		SCOPED_TRACE(number);
		scratch_directory scratch;
		program_output checked = scratch.run({validator_program}, with_input(numbered(validator.patterns["input"], number)));
		EXPECT_EQ(checked.status == 0 ? "valid" : checked.status == 3 ? "invalid" : "neither", validator.verdicts[number - 1])
			<< checked.status << ": " << checked.err;
	}
}

TEST(polygon_testsets, cms_scores_each_checker_test_1_exactly_when_it_is_ok)
{
	testset checker = testset_of("checker");
	for (std::size_t number = 1; number <= checker.verdicts.size(); ++number) {
		SCOPED_TRACE(number);
		scratch_directory scratch;
		expect_cms_score(judged_as_cms_judges(POLYGON_CMS_CHECKER_PROGRAM, scratch, numbered(checker.patterns["input"], number),
						      numbered(checker.patterns["answer"], number), numbered(checker.patterns["output"], number)),
				 checker.verdicts[number - 1] == "ok");
	}
}

// The checker's tests are the verdict table's cases that fit the task: each answer is a case's
// answer, its verdict the case's in testlib's words, its test file the case's numbers one a
// line, and every case that fits is there.
TEST(polygon_testsets, checker_tests_are_the_cases_of_the_verdict_table_that_fit_the_task)
{
	const std::map<std::string, std::string> testlib_verdict = {
		{"ACC", "ok"}, {"WA", "wrong-answer"}, {"PE", "presentation-error"}, {"CRV", "presentation-error"}};
	testset checker = testset_of("checker");
	std::size_t fitting = 0, matched = 0;
	for (const auto &entry : std::filesystem::directory_iterator(verdict_cases)) {
		if (!entry.is_directory())
			continue;
		std::string test_file = read_bytes(entry.path() / "QUEENS.IN"), lines;
		if (test_file.find_first_not_of("0123456789 \t\n\v\f\r") != std::string::npos)
			continue;
		const std::regex number("[0-9]+");
		for (auto at = std::sregex_iterator(test_file.begin(), test_file.end(), number); at != std::sregex_iterator(); ++at)
			lines += at->str() + "\n";
		scratch_directory scratch;
		if (scratch.run({validator_program}, with_input(scratch.put("test", lines))).status != 0)
			continue;
		++fitting;
		std::string answer = read_bytes(entry.path() / "QUEENS.OUT"), verdict = read_bytes(entry.path() / "verdict");
		verdict.erase(verdict.find('\n'));
		for (std::size_t at = 1; at <= checker.verdicts.size(); ++at)
			if (read_bytes(numbered(checker.patterns["output"], at)) == answer &&
			    read_bytes(numbered(checker.patterns["input"], at)) == lines) {
				++matched;
				EXPECT_EQ(checker.verdicts[at - 1], testlib_verdict.at(verdict)) << entry.path();
				break;
			}
	}
	EXPECT_EQ(matched, fitting);
	EXPECT_EQ(checker.count, fitting);
}

// Every test file the checker refuses is a validator test, one the validator refuses.
TEST(polygon_testsets, every_broken_test_file_is_an_invalid_validator_test)
{
	testset validator = testset_of("validator");
	for (const failure_case &broken : failure_cases()) {
		SCOPED_TRACE(broken.name);
		bool found = false;
		for (std::size_t number = 1; number <= validator.verdicts.size() && !found; ++number)
			if (read_bytes(numbered(validator.patterns["input"], number)) == broken.test_file) {
				found = true;
				EXPECT_EQ(validator.verdicts[number - 1], "invalid");
			}
		EXPECT_TRUE(found);
	}
}

} // namespace
