// The built packages as the tests see them: their files, the Kattis package's test files and
// their sizes, the submissions compiled from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "program_run.h"

const std::filesystem::path package_folder = PACKAGE_FOLDER;
const std::filesystem::path polygon_folder = POLYGON_FOLDER;
const std::filesystem::path cms_folder = CMS_FOLDER;

// Every file below `folder`, as paths relative to it with '/', in byte order.
inline std::vector<std::string> files_below(const std::filesystem::path &folder)
{
	std::vector<std::string> names;
	for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
		if (entry.is_regular_file())
			names.push_back(entry.path().lexically_relative(folder).generic_string());
	std::sort(names.begin(), names.end());
	return names;
}

// The package's test files, as "sample/01-example" and the like (no .in), in byte order.
inline std::vector<std::string> package_tests()
{
	std::vector<std::string> tests;
	for (const std::string &name : files_below(package_folder / "data"))
		if (name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0)
			tests.push_back(name.substr(0, name.size() - 3));
	return tests;
}

inline std::filesystem::path test_input(const std::string &test)
{
	return package_folder / "data" / (test + ".in");
}

inline std::filesystem::path test_answer(const std::string &test)
{
	return package_folder / "data" / (test + ".ans");
}

// The board sizes of a test file, after its number of tests.
inline std::vector<std::uint32_t> board_sizes(const std::string &test)
{
	std::istringstream numbers(read_bytes(test_input(test)));
	std::uint64_t count = 0, rows = 0;
	std::vector<std::uint32_t> sizes;
	numbers >> count;
	while (numbers >> rows)
		sizes.push_back(static_cast<std::uint32_t>(rows));
	return sizes;
}

// A submission compiled from the package, by the name of its file without .cpp.
inline std::vector<std::string> submission(const std::string &name)
{
	return {(std::filesystem::path(SUBMISSION_FOLDER) / name).string()};
}

// The wrong submissions, as the build lists them (between commas).
inline std::vector<std::string> wrong_submissions()
{
	std::vector<std::string> names;
	std::istringstream list(std::string(WRONG_SUBMISSIONS));
	for (std::string name; std::getline(list, name, ',');)
		names.push_back(name);
	return names;
}

// Whether the zip holds exactly the files of `folder`, byte for byte, as cmake -E tar unpacks it.
inline testing::AssertionResult zip_holds_the_folder(const std::filesystem::path &zip, const std::filesystem::path &folder)
{
	scratch_directory scratch;
	program_output unpacked = scratch.run({CMAKE_PROGRAM, "-E", "tar", "xf", zip.string()});
	if (unpacked.status != 0)
		return testing::AssertionFailure() << zip << " does not unpack: " << unpacked.err;
	std::vector<std::string> in_zip = files_below(scratch.work());
	if (in_zip != files_below(folder))
		return testing::AssertionFailure() << zip << " holds other files than " << folder << ": "
						   << testing::PrintToString(in_zip);
	for (const std::string &name : in_zip)
		if (read_bytes(scratch.work() / name) != read_bytes(folder / name))
			return testing::AssertionFailure() << zip << ": " << name << " is not the bytes of " << folder / name;
	return testing::AssertionSuccess();
}

// The Kattis package's tests in the order the Polygon package and the CMS task number them.
const char *const numbered_tests[] = {
	"sample/01-example", "sample/02-small-boards", "secret/01-sizes-1-to-12", "secret/02-remainder-0",
	"secret/03-remainder-1", "secret/04-remainder-2", "secret/05-remainder-3", "secret/06-remainder-4",
	"secret/07-remainder-5", "secret/08-largest-board", "secret/09-large-boards", "secret/10-many-small-boards",
	"secret/11-empty-boards", "secret/12-empty-boards-between", "secret/13-no-tests", "secret/14-random-1",
	"secret/15-random-2", "secret/16-random-3"};

// tests/NN of the Polygon package, NN counted from 1.
inline std::filesystem::path polygon_test(std::size_t number)
{
	char name[8];
	std::snprintf(name, sizeof name, "%02zu", number);
	return polygon_folder / "tests" / name;
}

// A wrong submission and the test of the Kattis package it is meant to fail, with the verdict
// the checker gives its answer there and how explain --json starts to say why.
struct failing_test {
	const char *submission;
	const char *test;
	const char *verdict;
	std::string explained;
};

inline const failing_test failing_tests[] = {
	{"one_diagonal", "secret/01-sizes-1-to-12", "WA",
	 R"({"verdict": "WA", "tests": 10, "passed": 1, "test": 2, "size": 4, "reason": "same-diagonal", )"},
	{"zero_based", "secret/01-sizes-1-to-12", "WA",
	 R"({"verdict": "WA", "tests": 10, "passed": 0, "test": 1, "size": 1, "reason": "off-board", )"},
	{"evens_then_odds", "sample/01-example", "WA",
	 R"({"verdict": "WA", "tests": 1, "passed": 0, "test": 1, "size": 8, "reason": "same-diagonal", )"},
	{"evens_then_odds", "secret/04-remainder-2", "WA",
	 R"({"verdict": "WA", "tests": 25, "passed": 0, "test": 1, "size": 8, "reason": "same-diagonal", )"},
	{"evens_then_odds", "secret/05-remainder-3", "WA",
	 R"({"verdict": "WA", "tests": 25, "passed": 0, "test": 1, "size": 9, "reason": "same-diagonal", )"},
	{"extra_number", "secret/01-sizes-1-to-12", "PE",
	 R"({"verdict": "PE", "tests": 10, "passed": 10, "reason": "extra-number", "text": "0", )"},
};

inline void PrintTo(const failing_test &c, std::ostream *out) { *out << c.submission << " on " << c.test; }

// For INSTANTIATE_TEST_SUITE_P over the failing tests: the submission's name and the test's.
struct failing_test_name {
	std::string operator()(const testing::TestParamInfo<failing_test> &info) const
	{
		return case_name_from(std::string(info.param.submission) + "_" + info.param.test);
	}
};

// A CMS checker run as CMS runs it, INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT, in scratch's folder.
inline program_output judged_as_cms_judges(const std::filesystem::path &checker, const scratch_directory &scratch,
					   const std::filesystem::path &input, const std::filesystem::path &correct,
					   const std::filesystem::path &contestant)
{
	return scratch.run({checker, input, correct, contestant});
}

// How the checker under test writes the first line of standard error: the stock text CMS
// translates, or, built with CMS_VERBOSE_FEEDBACK, the message itself.
enum class cms_first_line { stock_text, message };

// The score CMS takes from standard output, and the first line of standard error, which CMS
// shows the contestant: 1.0 and success (or the ACC message) for an accepted answer, else 0.0
// and wrong (or the message of another verdict).
inline void expect_cms_score(const program_output &judged, bool accepted,
			     cms_first_line first = cms_first_line::stock_text)
{
	EXPECT_EQ(judged.out, accepted ? "1.0\n" : "0.0\n");
	std::string line = judged.err.substr(0, judged.err.find('\n') + 1);
	if (first == cms_first_line::stock_text)
		EXPECT_EQ(line, accepted ? "translate:success\n" : "translate:wrong\n") << judged.err;
	else
		EXPECT_EQ(line.rfind("ACC: ", 0) == 0, accepted) << judged.err;
	EXPECT_EQ(judged.status, 0);
}

// The wrong submission's answer to the test it is meant to fail, scored 0 by the CMS checker.
inline void expect_wrong_answer_scored_0(const std::filesystem::path &checker, const failing_test &wrong,
					 cms_first_line first = cms_first_line::stock_text)
{
	scratch_directory scratch;
	program_output answered = scratch.run(submission(std::string("wrong_answer/") + wrong.submission),
					      with_input(test_input(wrong.test), scratch.work() / "contestant.out"));
	ASSERT_EQ(answered.status, 0);
	expect_cms_score(judged_as_cms_judges(checker, scratch, test_input(wrong.test), test_answer(wrong.test),
					      scratch.work() / "contestant.out"),
			 false, first);
}
