// The ejudge problem folder as ejudge reads and runs it. What ejudge does is written here as
// found in its source (github.com/blackav/ejudge at d1212268f):
// - problem.cfg is one [problem] section of `name = value` lines, written as
//   problem_config_section_unparse_cfg writes them (lib/problem_config.c:102-111,
//   lib/meta_generic.c:191-300): a flag as 0 or 1, a number in decimal, a size as a number with
//   K, M or G, a string in double quotes; the names are the fields of
//   include/ejudge/problem_config.h;
// - check.cpp and validate.cpp are built by the Makefile ejudge generates, in testlib mode
//   `g++ -DEJUDGE -DEJUDGE -Wall -g -O2 -std=gnu++17 check.cpp -ocheck`
//   (lib/build_support.c:395 and 1061-1062), the line the tests build them with;
// - the checker is run as `check INPUT OUTPUT CORRECT`, the correct answer only with use_corr
//   (lib/run_common.c:2745-2751), and its exit status read as 0 OK, 1 or 5 wrong answer, 2 or
//   4 presentation error, 6 check failed, 7 wrong answer in testlib mode, any other status
//   check failed (lib/run_common.c:2851-2870; include/ejudge/runlog.h:30-36);
// - the test checker (test_checker_cmd) is run as `validate INPUT` with the test on standard
//   input, and its exit status read as 0 a good test, 1, 2, 4 or 5 a bad one, any other status
//   check failed (lib/run_common.c:2256-2316).
// - ej-import-contest, which imports a contest's problems/NAME/ folders, refuses a problem.cfg
//   without a short_name, or with one that is not a letter then letters, digits, '_', '-' and
//   '.', or whose internal_name is not the folder's name (bin/ej-import-contest.c:189-202,
//   1452-1473), and one whose full_score is not above 0 (:1797-1801); a test_score below 0 it
//   takes for none (:1802-1806).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "failure_cases.h"
#include "package_files.h"
#include "program_run.h"
#include "verdict_cases.h"

namespace {

const std::filesystem::path ejudge_folder = EJUDGE_FOLDER;
const std::filesystem::path checker_program = EJUDGE_CHECKER_PROGRAM;
const std::filesystem::path validator_program = EJUDGE_VALIDATOR_PROGRAM;

// How ejudge reads a checker's exit status, as the name of the outcome.
std::string ejudge_outcome(int status)
{
	switch (status) {
	case 0:
		return "OK";
	case 1:
	case 5:
	case 7: // in testlib mode
		return "wrong answer";
	case 2:
	case 4:
		return "presentation error";
	default:
		return "check failed";
	}
}

// How ejudge reads the test checker's exit status.
std::string ejudge_test_outcome(int status)
{
	if (status == 0)
		return "good test";
	if (status == 1 || status == 2 || status == 4 || status == 5)
		return "bad test";
	return "check failed";
}

// The kinds of the fields of problem.cfg this folder may set, by ejudge's name for each.
enum class field_kind { flag, number, size, string };
const std::map<std::string, field_kind> problem_fields = {
	{"short_name", field_kind::string},    {"full_score", field_kind::number},
	{"test_score", field_kind::number},
	{"internal_name", field_kind::string}, {"long_name", field_kind::string},
	{"use_stdin", field_kind::flag},       {"use_stdout", field_kind::flag},
	{"time_limit", field_kind::number},    {"time_limit_millis", field_kind::number},
	{"max_rss_size", field_kind::size},    {"disable_vm_size_limit", field_kind::flag},
	{"max_stack_size", field_kind::size},  {"max_vm_size", field_kind::size},
	{"test_pat", field_kind::string},      {"use_corr", field_kind::flag},
	{"corr_pat", field_kind::string},      {"check_cmd", field_kind::string},
	{"test_checker_cmd", field_kind::string}, {"enable_testlib_mode", field_kind::flag},
	{"xml_file", field_kind::string},      {"enable_iframe_statement", field_kind::flag},
};

// problem.cfg's fields, by name, strings without their quotes; every line must be one ejudge
// writes, or the test fails there.
std::map<std::string, std::string> problem_cfg()
{
	std::map<std::string, std::string> fields;
	std::istringstream lines(read_bytes(ejudge_folder / "problem.cfg"));
	std::string line;
	bool in_section = false;
	const std::regex field("([a-z_]+) = (.*)");
	for (int number = 1; std::getline(lines, line); ++number) {
		SCOPED_TRACE("problem.cfg:" + std::to_string(number) + ": " + line);
		if (line.empty() || line[0] == '#')
			continue;
		if (line == "[problem]") {
			EXPECT_FALSE(in_section) << "a second [problem]";
			in_section = true;
			continue;
		}
		std::smatch found;
		EXPECT_TRUE(in_section) << "a field before [problem]";
		if (!std::regex_match(line, found, field)) {
			ADD_FAILURE() << "not a field";
			continue;
		}
		auto known = problem_fields.find(found[1]);
		if (known == problem_fields.end()) {
			ADD_FAILURE() << "a field this folder does not set";
			continue;
		}
		const std::string value = found[2];
		static const std::map<field_kind, std::regex> spellings = {
			{field_kind::flag, std::regex("[01]")},
			{field_kind::number, std::regex("0|[1-9][0-9]*")},
			{field_kind::size, std::regex("[1-9][0-9]*[KMG]?")},
			{field_kind::string, std::regex("\"[^\"\\\\]*\"")}};
		EXPECT_TRUE(std::regex_match(value, spellings.at(known->second))) << "not spelled as ejudge writes it";
		EXPECT_FALSE(fields.count(found[1])) << "set twice";
		fields[found[1]] = known->second == field_kind::string ? value.substr(1, value.size() - 2) : value;
	}
	EXPECT_TRUE(in_section);
	return fields;
}

// The path of test `number` by a pattern as "%02d".
std::filesystem::path numbered(const std::string &pattern, int number)
{
	char name[64];
	std::snprintf(name, sizeof name, pattern.c_str(), number);
	return ejudge_folder / "tests" / name;
}

// The limits of the Polygon package's problem.xml, in ms and bytes, that every package sets.
std::pair<std::string, std::string> polygon_limits()
{
	const std::string xml = read_bytes(polygon_folder / "problem.xml");
	std::smatch time, memory;
	EXPECT_TRUE(std::regex_search(xml, time, std::regex("<time-limit>([0-9]+)</time-limit>")));
	EXPECT_TRUE(std::regex_search(xml, memory, std::regex("<memory-limit>([0-9]+)</memory-limit>")));
	return {time[1], memory[1]};
}

TEST(ejudge_problem, problem_cfg_says_how_to_judge)
{
	std::map<std::string, std::string> cfg = problem_cfg();
	EXPECT_EQ(cfg["internal_name"], "queens");
	EXPECT_EQ(cfg["long_name"], "N Queens");
	EXPECT_EQ(cfg["use_stdin"], "1");
	EXPECT_EQ(cfg["use_stdout"], "1");
	EXPECT_EQ(cfg["enable_testlib_mode"], "1");
	EXPECT_EQ(cfg["use_corr"], "1");
	// ejudge finds a program's source by the suffixes its languages use beside the command.
	EXPECT_EQ(cfg["check_cmd"], "check");
	EXPECT_TRUE(std::filesystem::is_regular_file(ejudge_folder / (cfg["check_cmd"] + ".cpp")));
	EXPECT_EQ(cfg["test_checker_cmd"], "validate");
	EXPECT_TRUE(std::filesystem::is_regular_file(ejudge_folder / (cfg["test_checker_cmd"] + ".cpp")));
	EXPECT_EQ(cfg["xml_file"], "statement.xml");
	EXPECT_EQ(cfg["enable_iframe_statement"], "1");
	const std::string statement = read_bytes(ejudge_folder / cfg["xml_file"]);
	EXPECT_NE(statement.find("<iframe src=\"${getfile}=problem.html\""), std::string::npos) << statement;
	EXPECT_EQ(read_bytes(ejudge_folder / "attachments" / "problem.html"),
		  read_bytes(package_folder / "problem_statement" / "problem.html"));
	// The Russian statement too, which ejudge shows where the user's language is Russian.
	EXPECT_NE(statement.find("<statement language=\"ru_RU\"><description><iframe src=\"${getfile}=problem.ru.html\""),
		  std::string::npos)
		<< statement;
	EXPECT_EQ(read_bytes(ejudge_folder / "attachments" / "problem.ru.html"),
		  read_bytes(polygon_folder / "statements/.html/russian/problem.html"));

	const auto [time_ms, memory_bytes] = polygon_limits();
	EXPECT_EQ(time_ms, "2000");
	EXPECT_EQ(cfg["time_limit"], "2");
	EXPECT_EQ(cfg.count("time_limit_millis"), 0u);
	EXPECT_EQ(memory_bytes, "268435456");
	EXPECT_EQ(cfg["max_rss_size"], "256M");
	EXPECT_EQ(cfg["max_stack_size"], "256M");
	EXPECT_EQ(cfg["disable_vm_size_limit"], "1");
}

// What ej-import-contest needs of problems/queens/problem.cfg, and the score it then gives: 100
// when every test passes, else nothing, so that an answer that places no queen scores 0.
TEST(ejudge_problem, ej_import_contest_takes_problem_cfg)
{
	std::map<std::string, std::string> cfg = problem_cfg();
	EXPECT_TRUE(std::regex_match(cfg["short_name"], std::regex("[A-Za-z][A-Za-z0-9_.-]*"))) << cfg["short_name"];
	EXPECT_EQ(cfg["full_score"], "100");
	EXPECT_EQ(cfg["test_score"], "0");
}

TEST(ejudge_problem, tests_are_the_polygon_packages_numbered_by_the_patterns)
{
	std::map<std::string, std::string> cfg = problem_cfg();
	ASSERT_EQ(cfg["test_pat"], "%02d");
	ASSERT_EQ(cfg["corr_pat"], "%02d.a");
	std::set<std::string> expected;
	for (int number = 1; number <= static_cast<int>(std::size(numbered_tests)); ++number) {
		SCOPED_TRACE(number);
		EXPECT_EQ(read_bytes(numbered(cfg["test_pat"], number)), read_bytes(polygon_test(number)));
		EXPECT_EQ(read_bytes(numbered(cfg["corr_pat"], number)), read_bytes(polygon_test(number).string() + ".a"));
		expected.insert(numbered(cfg["test_pat"], number).filename().string());
		expected.insert(numbered(cfg["corr_pat"], number).filename().string());
	}
	std::set<std::string> found;
	for (const std::string &name : files_below(ejudge_folder / "tests"))
		found.insert(name);
	EXPECT_EQ(found, expected);
}

TEST(ejudge_problem, the_zip_holds_the_folder)
{
	EXPECT_TRUE(zip_holds_the_folder(ejudge_folder.string() + ".zip", ejudge_folder));
}

// `check INPUT OUTPUT CORRECT` in a scratch folder, as ejudge's outcome.
std::string judged_by_ejudge(const std::string &test_file, const std::string &output, const std::string &correct)
{
	scratch_directory scratch;
	scratch.put("input", test_file);
	scratch.put("output", output);
	scratch.put("correct", correct);
	program_output judged = scratch.run({checker_program.string(), "input", "output", "correct"});
	return ejudge_outcome(judged.status);
}

TEST(ejudge_problem, every_tests_answer_is_ok)
{
	for (int number = 1; number <= static_cast<int>(std::size(numbered_tests)); ++number) {
		SCOPED_TRACE(number);
		const std::string answer = read_bytes(numbered("%02d.a", number));
		EXPECT_EQ(judged_by_ejudge(read_bytes(numbered("%02d", number)), answer, answer), "OK");
	}
}

TEST(ejudge_problem, a_broken_test_file_is_a_check_failure)
{
	for (const failure_case &c : failure_cases()) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(judged_by_ejudge(c.test_file, c.answer_file, ""), "check failed");
	}
}

// What ejudge makes of each verdict of the checker.
class ejudge_check_on_a_case : public testing::TestWithParam<verdict_case> {};

TEST_P(ejudge_check_on_a_case, gives_the_checkers_verdict)
{
	static const std::map<std::string, std::string> outcome_of = {
		{"ACC", "OK"}, {"WA", "wrong answer"}, {"PE", "presentation error"}, {"CRV", "presentation error"}};
	EXPECT_EQ(judged_by_ejudge(GetParam().test_file, GetParam().answer_file, ""), outcome_of.at(GetParam().verdict));
}

INSTANTIATE_TEST_SUITE_P(ejudge_problem, ejudge_check_on_a_case, testing::ValuesIn(verdict_cases()), case_name());

// The wrong submissions, run on the tests they fail, are not OK.
TEST(ejudge_problem, wrong_submissions_fail_their_tests)
{
	static const std::map<std::string, std::string> outcome_of = {{"WA", "wrong answer"}, {"PE", "presentation error"}};
	for (const failing_test &c : failing_tests) {
		SCOPED_TRACE(testing::PrintToString(c));
		scratch_directory scratch;
		program_output answered = scratch.run(submission("wrong_answer/" + std::string(c.submission)),
						      with_input(test_input(c.test)));
		EXPECT_EQ(judged_by_ejudge(read_bytes(test_input(c.test)), answered.out, read_bytes(test_answer(c.test))),
			  outcome_of.at(c.verdict));
	}
}

// The test checker as ejudge runs it: every test good, a broken one bad, never a check failure.
std::string validated_by_ejudge(const std::filesystem::path &test)
{
	scratch_directory scratch;
	return ejudge_test_outcome(scratch.run({validator_program.string(), test.string()}, with_input(test)).status);
}

TEST(ejudge_problem, the_test_checker_takes_every_test)
{
	for (int number = 1; number <= static_cast<int>(std::size(numbered_tests)); ++number) {
		SCOPED_TRACE(number);
		EXPECT_EQ(validated_by_ejudge(numbered("%02d", number)), "good test");
	}
}

TEST(ejudge_problem, the_test_checker_calls_a_broken_test_bad)
{
	for (const failure_case &c : failure_cases()) {
		SCOPED_TRACE(c.name);
		scratch_directory scratch;
		EXPECT_EQ(validated_by_ejudge(scratch.put("test", c.test_file)), "bad test");
	}
}

} // namespace
