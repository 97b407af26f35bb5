// The front ends for contest systems, end to end, each built by CMake and from its one-file
// source as the contest systems compile it: testlib_checker and ejudge_checker, kattis_validator
// and cms_checker judge every case of the verdict table as the checker does, and say it in
// their own convention: exit status, standard output, standard error, the feedback files and
// the XML result, byte for byte. The message is always explain's sentence after the verdict
// word.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "failure_cases.h"
#include "program_run.h"
#include "verdict_cases.h"

namespace {

enum class convention { testlib, ejudge, kattis, cms };

struct front_end {
	const char *name;
	std::string program;
	convention kind;
};

inline void PrintTo(const front_end &f, std::ostream *os) { *os << f.name; }

const std::string single_file_bin = std::string(SINGLE_FILE_DIRECTORY) + "/bin/";

const std::vector<front_end> &front_ends()
{
	static const std::vector<front_end> all = {
		{"testlib_checker", TESTLIB_CHECKER_PROGRAM, convention::testlib},
		{"ejudge_checker", EJUDGE_CHECKER_PROGRAM, convention::ejudge},
		{"kattis_validator", KATTIS_VALIDATOR_PROGRAM, convention::kattis},
		{"cms_checker", CMS_CHECKER_PROGRAM, convention::cms},
		{"testlib_checker_source_as_DOMjudge_builds_it", single_file_bin + "testlib_checker-domjudge", convention::testlib},
		{"testlib_checker_source_as_Kattis_builds_it", single_file_bin + "testlib_checker-kattis", convention::testlib},
		{"testlib_checker_source_built_for_ejudge", single_file_bin + "ejudge_checker-domjudge", convention::ejudge},
		{"kattis_validator_source_as_DOMjudge_builds_it", single_file_bin + "kattis_validator-domjudge", convention::kattis},
		{"kattis_validator_source_as_Kattis_builds_it", single_file_bin + "kattis_validator-kattis", convention::kattis},
		{"cms_checker_source_as_DOMjudge_builds_it", single_file_bin + "cms_checker-domjudge", convention::cms},
		{"cms_checker_source_as_Kattis_builds_it", single_file_bin + "cms_checker-kattis", convention::cms},
	};
	return all;
}

// `program` with `arguments`, as a command to run.
std::vector<std::string> called(const std::string &program, const std::vector<std::string> &arguments)
{
	std::vector<std::string> command = {program};
	command.insert(command.end(), arguments.begin(), arguments.end());
	return command;
}

// `script` run by a shell, with `program` as its $0, so that the script's pipes and
// redirections are the shell's and the program's path needs no quoting.
std::vector<std::string> in_shell(const std::string &script, const std::string &program)
{
	return {"sh", "-c", script, program};
}


// The judge's own answer is never opened, so it need not exist.
const char judge_answer_name[] = "QUEENS.ANS";

// What the checker and explain say of the files in `scratch`: the verdict word (or "FAIL") and
// the sentence.
struct explained {
	std::string word;
	std::string sentence;
};

explained explain_files(const scratch_directory &scratch)
{
	program_output run = scratch.run({EXPLAIN_PROGRAM, "QUEENS.IN", "QUEENS.OUT"});
	explained result;
	std::size_t first_end = run.out.find('\n');
	std::size_t second_end = run.out.find('\n', first_end + 1);
	result.word = run.out.substr(0, first_end);
	result.sentence = run.out.substr(first_end + 1, second_end - first_end - 1);
	return result;
}

std::string message_of(const explained &e)
{
	return e.word == "FAIL" ? e.sentence : e.word + ": " + e.sentence;
}

// testlib's outcome words and XML outcomes, and both conventions' exit statuses.
struct testlib_outcome {
	const char *word;
	const char *xml;
	int testlib_status;
	int ejudge_status;
};

testlib_outcome testlib_outcome_of(const std::string &verdict)
{
	if (verdict == "ACC")
		return {"ok", "accepted", 0, 0};
	if (verdict == "WA")
		return {"wrong answer", "wrong-answer", 1, 5};
	if (verdict == "PE" || verdict == "CRV")
		return {"wrong output format", "presentation-error", 2, 4};
	return {"FAIL", "fail", 3, 6};
}

std::string xml_text(const std::string &message)
{
	std::string out;
	for (unsigned char byte : message) {
		if (byte == '&')
			out += "&amp;";
		else if (byte == '<')
			out += "&lt;";
		else if (byte == '>')
			out += "&gt;";
		else if (byte == '"')
			out += "&quot;";
		else
			out += static_cast<char>(byte < 0x20 ? '.' : byte);
	}
	return out;
}

std::string xml_result(const testlib_outcome &outcome, const std::string &message)
{
	return std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") +
	       outcome.xml + "\">" + xml_text(message) + "</result>";
}

// Runs `front` on the task's files in `scratch` and expects, in its convention, the verdict
// `verdict` ("ACC", "WA", "PE", "CRV" or "FAIL") said with `message`.
void expect_judged(const front_end &front, const scratch_directory &scratch, const std::string &verdict,
		   const std::string &message)
{
	const std::string &program = front.program;
	const std::filesystem::path work = scratch.work();
	switch (front.kind) {
	case convention::testlib:
	case convention::ejudge: {
		testlib_outcome outcome = testlib_outcome_of(verdict);
		int status = front.kind == convention::testlib ? outcome.testlib_status : outcome.ejudge_status;
		const std::string line = std::string(outcome.word) + " " + message + "\n";
		const std::vector<std::string> arguments = {"QUEENS.IN", "QUEENS.OUT", judge_answer_name};
		program_output run = scratch.run(called(program, arguments));
		EXPECT_EQ(run.err, line);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, status);
		run = scratch.run(called(program, {"QUEENS.IN", "QUEENS.OUT", judge_answer_name, "../result.txt"}));
		EXPECT_EQ(read_bytes(work / "../result.txt"), line);
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(run.status, status);
		run = scratch.run(called(program, {"QUEENS.IN", "QUEENS.OUT", judge_answer_name, "../result.xml", "-appes"}));
		EXPECT_EQ(read_bytes(work / "../result.xml"), xml_result(outcome, message));
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, status);
		break;
	}
	case convention::kattis: {
		int status = verdict == "ACC" ? 42 : verdict == "FAIL" ? 1 : 43;
		// The answer on standard input, from the file and through a pipe; the feedback
		// directory with and without its final separator.
		const std::vector<std::string> commands[] = {
			in_shell(std::string("\"$0\" QUEENS.IN ") + judge_answer_name + " ../feedback/ <QUEENS.OUT", program),
			in_shell(std::string("cat QUEENS.OUT | \"$0\" QUEENS.IN ") + judge_answer_name + " ../feedback", program),
		};
		for (const std::vector<std::string> &command : commands) {
			SCOPED_TRACE(command[2]);
			const std::filesystem::path feedback = work / "../feedback";
			std::filesystem::remove_all(feedback);
			std::filesystem::create_directory(feedback);
			program_output run = scratch.run(command);
			EXPECT_EQ(run.status, status);
			EXPECT_EQ(run.out, "");
			if (verdict == "FAIL") {
				EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
				EXPECT_EQ(read_bytes(feedback / "judgeerror.txt"), message + "\n");
				EXPECT_FALSE(std::filesystem::exists(feedback / "judgemessage.txt"));
			} else {
				EXPECT_EQ(run.err, "");
				EXPECT_EQ(read_bytes(feedback / "judgemessage.txt"), message + "\n");
				EXPECT_FALSE(std::filesystem::exists(feedback / "judgeerror.txt"));
			}
			// Teams see only the verdict, and there is no score.
			EXPECT_FALSE(std::filesystem::exists(feedback / "teammessage.txt"));
			EXPECT_FALSE(std::filesystem::exists(feedback / "score.txt"));
		}
		break;
	}
	case convention::cms: {
		program_output run = scratch.run({program, "QUEENS.IN", judge_answer_name, "QUEENS.OUT"});
		if (verdict == "FAIL") {
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.err, "cms_checker: " + message + "\n");
			EXPECT_EQ(run.status, 1);
		} else {
			EXPECT_EQ(run.out, verdict == "ACC" ? "1.0\n" : "0.0\n");
			EXPECT_EQ(run.err, std::string(verdict == "ACC" ? "translate:success" : "translate:wrong") +
						   "\nADMIN_MESSAGE: " + message + "\n");
			EXPECT_EQ(run.status, 0);
		}
		break;
	}
	}
	EXPECT_FALSE(std::filesystem::exists(work / judge_answer_name));
}

// Test names of a front end on a case of any table: both names.
template <class table_case>
std::string front_end_and_case(const testing::TestParamInfo<std::tuple<front_end, table_case>> &info)
{
	return std::string(std::get<0>(info.param).name) + "__" + case_name_from(std::get<1>(info.param).name);
}

// Every front end on every case of the verdict table: the checker's verdict, explain's sentence.
class verdict_table : public testing::TestWithParam<std::tuple<front_end, verdict_case>> {};

TEST_P(verdict_table, judged_and_said_as_explain_says_it)
{
	const auto &[front, c] = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", c.test_file);
	scratch.put("QUEENS.OUT", c.answer_file);
	explained expected = explain_files(scratch);
	ASSERT_EQ(expected.word, c.verdict);
	expect_judged(front, scratch, c.verdict, message_of(expected));
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.IN"), c.test_file);
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.OUT"), c.answer_file);
}

INSTANTIATE_TEST_SUITE_P(contest_systems, verdict_table,
			 testing::Combine(testing::ValuesIn(front_ends()), testing::ValuesIn(verdict_cases())),
			 front_end_and_case<verdict_case>);

// Every broken test file of the checker's table: the judging fails with the checker's message.
class failure_table : public testing::TestWithParam<std::tuple<front_end, failure_case>> {};

TEST_P(failure_table, fails_with_the_checkers_message)
{
	const auto &[front, c] = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", c.test_file);
	scratch.put("QUEENS.OUT", c.answer_file);
	expect_judged(front, scratch, "FAIL", c.message);
}

INSTANTIATE_TEST_SUITE_P(contest_systems, failure_table,
			 testing::Combine(testing::ValuesIn(front_ends()), testing::ValuesIn(failure_cases())),
			 front_end_and_case<failure_case>);

// The same outcomes written down in full, so that the front ends are not only as right as
// explain: one case of each verdict, a broken test file, and an answer of hostile bytes, whose
// quote must stay escaped and whose XML must stay well formed.
struct spelled_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	const char *verdict;
	std::string message;
};

inline void PrintTo(const spelled_case &c, std::ostream *os) { *os << c.name; }

const std::vector<spelled_case> &spelled_cases()
{
	static const std::vector<spelled_case> cases = {
		{"accepted", "1 4", "2 4 1 3\n", "ACC", "ACC: the one test passed"},
		{"attack", "2\n4\n8\n", "2 4 1 3\n1 5 8 6 3 7 4 2\n", "WA",
		 "WA: test 2 of 2 (8 \u00d7 8): the queens in rows 3 and 7 attack each other along a diagonal (columns 8 and 4)"},
		{"off the board", "1 4", "2 4 1 9", "WA",
		 "WA: test 1 of 1 (4 \u00d7 4), row 4: the column \"9\" at line 1, column 7 is off the board, whose columns are 1 to 4"},
		{"extra number", "1 1", "1 7", "PE", "PE: the one test passed, but the answer goes on with the number \"7\" at line 1, column 3"},
		{"answer ends", "1 4", "2 4\n", "CRV",
		 "CRV: test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 2, column 1, but the answer ends there"},
		{"hostile bytes", "1 4", "2 4 <&>\"\x01\x7f\xff'\n", "CRV",
		 "CRV: test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 1, column 5, but the answer holds "
		 "\"<&>\\x22\\x01\\x7f\\xff'\""},
		{"broken test file", "2 4 x", "2 4 1 3", "FAIL",
		 "QUEENS.IN:1:5: test 2 of 2: the board size \"x\" is invalid: not a number"},
		{"test file missing a board size", "3\n1\n", "1", "FAIL",
		 "QUEENS.IN:3:1: test 2 of 3: the board size is missing: the file ends"},
		{"test file with a board too large", "1 5002", "", "FAIL",
		 "QUEENS.IN:1:3: test 1 of 1: the board size \"5002\" is too large (at most 5001)"},
		{"missing answer file", "1 4", "", "CRV",
		 "CRV: test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, but the answer ends there"},
	};
	return cases;
}

class spelled_outcomes : public testing::TestWithParam<std::tuple<front_end, spelled_case>> {};

TEST_P(spelled_outcomes, byte_for_byte)
{
	const auto &[front, c] = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", c.test_file);
	// Standard input is never missing: the validator gets an empty one instead.
	if (std::string(c.name) != "missing answer file" || front.kind == convention::kattis)
		scratch.put("QUEENS.OUT", c.answer_file);
	expect_judged(front, scratch, c.verdict, c.message);
}

INSTANTIATE_TEST_SUITE_P(contest_systems, spelled_outcomes,
			 testing::Combine(testing::ValuesIn(front_ends()), testing::ValuesIn(spelled_cases())),
			 front_end_and_case<spelled_case>);

class each_front_end : public testing::TestWithParam<front_end> {};

// A test file that cannot be opened, under a name with a control byte in it: the message
// names it with '.' for that byte, so it stays one printable line.
TEST_P(each_front_end, a_test_file_that_cannot_be_opened_fails_the_judging)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.OUT", "2 4 1 3");
	const std::string &program = front.program;
	const std::string missing = "NO\x01SUCH.IN";
	const std::string message = "NO.SUCH.IN: cannot open: No such file or directory";
	program_output run;
	switch (front.kind) {
	case convention::testlib:
	case convention::ejudge:
		run = scratch.run({program, missing, "QUEENS.OUT", "QUEENS.ANS"});
		EXPECT_EQ(run.err, "FAIL " + message + "\n");
		EXPECT_EQ(run.status, front.kind == convention::testlib ? 3 : 6);
		break;
	case convention::kattis:
		std::filesystem::create_directory(scratch.work() / "feedback");
		run = scratch.run({program, missing, "QUEENS.ANS", "feedback"}, with_input(scratch.work() / "QUEENS.OUT"));
		EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgeerror.txt"), message + "\n");
		EXPECT_EQ(run.status, 1);
		break;
	case convention::cms:
		run = scratch.run({program, missing, "QUEENS.ANS", "QUEENS.OUT"});
		EXPECT_EQ(run.err, "cms_checker: " + message + "\n");
		EXPECT_EQ(run.status, 1);
		break;
	}
	EXPECT_EQ(run.out, "");
}

// An answer that cannot be read (a directory; for the validator, a closed standard input) is an
// empty answer, as it is for the checker.
TEST_P(each_front_end, an_answer_that_cannot_be_read_is_an_empty_answer)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	std::filesystem::create_directory(scratch.work() / "QUEENS.OUT");
	const std::string &program = front.program;
	const std::string message = "CRV: test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, "
				    "but the answer ends there";
	program_output run;
	switch (front.kind) {
	case convention::testlib:
	case convention::ejudge:
		run = scratch.run({program, "QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS"});
		EXPECT_EQ(run.err, "wrong output format " + message + "\n");
		EXPECT_EQ(run.status, front.kind == convention::testlib ? 2 : 4);
		break;
	case convention::kattis: {
		std::filesystem::create_directory(scratch.work() / "feedback");
		run_options closed;
		closed.stdin_closed = true;
		run = scratch.run({program, "QUEENS.IN", "QUEENS.ANS", "feedback"}, closed);
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgemessage.txt"), message + "\n");
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(run.status, 43);
		break;
	}
	case convention::cms:
		run = scratch.run({program, "QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT"});
		EXPECT_EQ(run.err, "translate:wrong\nADMIN_MESSAGE: " + message + "\n");
		EXPECT_EQ(run.out, "0.0\n");
		EXPECT_EQ(run.status, 0);
		break;
	}
	if (front.kind != convention::cms) {
		EXPECT_EQ(run.out, "");
	}
}

// Wrong arguments are the contest system's mistake: never a verdict on the contestant.
TEST_P(each_front_end, bad_usage_is_a_failure_of_the_judging)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("QUEENS.OUT", "2 4 1 3");
	std::vector<std::vector<std::string>> argument_lists;
	std::string expected_err;
	int status = 0;
	switch (front.kind) {
	case convention::testlib:
	case convention::ejudge: {
		const char *name = front.kind == convention::testlib ? "testlib_checker" : "ejudge_checker";
		argument_lists = {{},
				  {"QUEENS.IN", "QUEENS.OUT"},
				  {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result", "-xml"},
				  {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result", "-appes", "extra"}};
		expected_err = std::string("FAIL usage: ") + name + " INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]\n";
		status = front.kind == convention::testlib ? 3 : 6;
		break;
	}
	case convention::kattis:
		argument_lists = {{}, {"QUEENS.IN", "QUEENS.ANS"}};
		expected_err = "kattis_validator: usage: kattis_validator INPUT JUDGE_ANSWER FEEDBACK_DIR < team_output\n";
		status = 1;
		break;
	case convention::cms:
		argument_lists = {{}, {"QUEENS.IN", "QUEENS.OUT"}, {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT", "extra"}};
		expected_err = "cms_checker: usage: cms_checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT\n";
		status = 1;
		break;
	}
	for (const std::vector<std::string> &arguments : argument_lists) {
		program_output run = scratch.run(called(front.program, arguments));
		EXPECT_EQ(run.err, expected_err) << words_of(arguments);
		EXPECT_EQ(run.out, "") << words_of(arguments);
		EXPECT_EQ(run.status, status) << words_of(arguments);
	}
	EXPECT_FALSE(std::filesystem::exists(scratch.work() / "result"));
}

std::string front_end_name(const testing::TestParamInfo<front_end> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(contest_systems, each_front_end, testing::ValuesIn(front_ends()), front_end_name);

// No flag is defined for the output validator: one in the problem's configuration is a mistake
// that must not pass unnoticed.
TEST(kattis_validator, a_flag_is_a_judge_error_that_names_it)
{
	for (const std::string &program : {std::string(KATTIS_VALIDATOR_PROGRAM), single_file_bin + "kattis_validator-kattis"}) {
		scratch_directory scratch;
		scratch.put("QUEENS.IN", "1 4");
		scratch.put("QUEENS.OUT", "2 4 1 3");
		std::filesystem::create_directory(scratch.work() / "feedback");
		program_output run = scratch.run({program, "QUEENS.IN", "QUEENS.ANS", "feedback/", "case_sensitive"},
						 with_input(scratch.work() / "QUEENS.OUT"));
		const std::string message = "unknown flag \"case_sensitive\": this output validator takes none; "
					    "usage: kattis_validator INPUT JUDGE_ANSWER FEEDBACK_DIR < team_output";
		EXPECT_EQ(run.status, 1);
		EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgeerror.txt"), message + "\n");
		EXPECT_FALSE(std::filesystem::exists(scratch.work() / "feedback" / "judgemessage.txt"));
	}
}

// Standard input that starts inside a file (a shell read a line of it first) is quoted from
// where the validator's input starts, as through a pipe.
TEST(kattis_validator, an_answer_from_inside_a_file_is_placed_from_where_it_starts)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("QUEENS.OUT", "9 9\n2 4 x");
	std::filesystem::create_directory(scratch.work() / "feedback");
	program_output run = scratch.run(in_shell("{ read -r line; \"$0\" QUEENS.IN QUEENS.ANS feedback; } <QUEENS.OUT",
						  KATTIS_VALIDATOR_PROGRAM));
	EXPECT_EQ(run.status, 43);
	EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgemessage.txt"),
		  "CRV: test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 1, column 5, but the answer holds \"x\"\n");
}

// Where the outcome cannot be written, no outcome may pass for one: the judging fails.
TEST(contest_systems, an_outcome_that_cannot_be_written_fails_the_judging)
{
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("QUEENS.OUT", "2 4 1 3");
	program_output run = scratch.run({TESTLIB_CHECKER_PROGRAM, "QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "no/such/dir/result"});
	EXPECT_EQ(run.status, 3);
	EXPECT_EQ(run.err, "FAIL no/such/dir/result: cannot write the outcome \"ok\": No such file or directory\n");

	run = scratch.run({KATTIS_VALIDATOR_PROGRAM, "QUEENS.IN", "QUEENS.ANS", "no/such/dir"},
			  with_input(scratch.work() / "QUEENS.OUT"));
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err.rfind("kattis_validator: no/such/dir/judgemessage.txt: cannot write the verdict ACC: No such file or directory\n", 0), 0u) << run.err;

	run_options full;
	full.stdout_to = "/dev/full";
	run = scratch.run({CMS_CHECKER_PROGRAM, "QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT"}, full);
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err, "translate:success\nADMIN_MESSAGE: ACC: the one test passed\n"
			   "cms_checker: standard output: cannot write the score: No space left on device\n");
}

} // namespace
