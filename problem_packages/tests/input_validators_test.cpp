// The input validators of the Kattis package and of the Polygon package, one source in two
// conventions, through the same tests: each accepts every test file of its package, and takes
// each test file of the table in validator_cases.h, or rejects it with the reason, in its
// convention's exit status. A validator is one self-contained source with its own quote of a
// line: that quote is checked here against the core's (escape.h) on every byte a line holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "escape.h"
#include "package_files.h"
#include "program_run.h"
#include "validator_cases.h"

namespace {

struct input_validator {
	const char *name;
	std::vector<std::string> program;
	validator_statuses statuses;
	const char *scratch_name; // of a test file of the table
	std::function<std::vector<std::filesystem::path>()> package_test_files;
};

void PrintTo(const input_validator &v, std::ostream *out) { *out << v.name; }

std::vector<std::filesystem::path> kattis_test_files()
{
	std::vector<std::filesystem::path> files;
	for (const std::string &test : package_tests())
		files.push_back(test_input(test));
	return files;
}

std::vector<std::filesystem::path> polygon_test_files()
{
	std::vector<std::filesystem::path> files;
	for (std::size_t number = 1; number <= std::size(numbered_tests); ++number)
		files.push_back(polygon_test(number));
	return files;
}

const input_validator input_validators[] = {
	{"kattis", {INPUT_VALIDATOR_PROGRAM}, {42, 43}, "test.in", kattis_test_files},
	{"polygon", {POLYGON_INPUT_VALIDATOR_PROGRAM}, {0, 3}, "test", polygon_test_files},
};

class input_validator_of_a_package : public testing::TestWithParam<input_validator> {};

TEST_P(input_validator_of_a_package, accepts_every_test_file_of_the_package)
{
	for (const std::filesystem::path &file : GetParam().package_test_files()) {
		SCOPED_TRACE(file);
		expect_validated(GetParam().program, GetParam().statuses, file, "");
	}
}

INSTANTIATE_TEST_SUITE_P(packages, input_validator_of_a_package, testing::ValuesIn(input_validators),
			 [](const testing::TestParamInfo<input_validator> &info) { return std::string(info.param.name); });

class input_validator_on_a_case : public testing::TestWithParam<std::tuple<input_validator, validator_case>> {};

TEST_P(input_validator_on_a_case, takes_the_canonical_form_and_rejects_the_rest_with_the_reason)
{
	const auto &[validator, test] = GetParam();
	scratch_directory scratch;
	expect_validated(validator.program, validator.statuses, scratch.put(validator.scratch_name, test.test_file),
			 test.reason);
}

INSTANTIATE_TEST_SUITE_P(packages, input_validator_on_a_case,
			 testing::Combine(testing::ValuesIn(input_validators), testing::ValuesIn(validator_cases)),
			 [](const testing::TestParamInfo<std::tuple<input_validator, validator_case>> &info) {
				 return std::string(std::get<0>(info.param).name) + "_" +
					case_name_from(std::get<1>(info.param).name);
			 });

// Each byte but the line feed, 20 to a line (all a quote shows), as the first line of a file.
TEST_P(input_validator_of_a_package, quotes_a_line_as_the_core_escapes_it)
{
	std::string bytes;
	for (int byte = 0; byte < 256; ++byte)
		if (byte != '\n')
			bytes.push_back(static_cast<char>(byte));
	for (std::size_t at = 0; at < bytes.size(); at += 20) {
		const std::string line = bytes.substr(at, 20);
		char quoted[4 * 20 + 1];
		escape_into(quoted, sizeof quoted, text_format::c_string, line.data(), line.size());
		scratch_directory scratch;
		expect_validated(GetParam().program, GetParam().statuses, scratch.put(GetParam().scratch_name, line + "\n"),
				 std::string("line 1: the number of tests is not a plain decimal number: \"") + quoted + "\"");
	}
}

} // namespace
