// The DMOJ problem folder's checker as DMOJ's judge runs it (read_as_dmoj.py reads init.yml and
// scores the tests). What DMOJ does is written here as found in its source
// (github.com/DMOJ/judge-server at 3ea44aca):
// - a bridged checker in C++17 is compiled with
//   `g++ -Wall dmoj_checker.cpp -DONLINE_JUDGE -O2 -lm -march=native -std=c++17 -fmax-errors=5 -s`
//   (dmoj/executors/c_like_executor.py:62-75, CPP17.py), the line the tests build it with;
// - it is run as `checker INPUT OUTPUT ANSWER` (dmoj/contrib/default.py:15-17), INPUT a /proc
//   path of a file descriptor, and the test and answer files rewritten first: CR LF and a lone
//   CR become LF, and a final LF is added where a file lacks one (dmoj/problem.py:361-381, :491);
//   the contestant's output is passed as it is;
// - its standard output is the feedback, and its exit status read by type testlib
//   (dmoj/contrib/testlib.py:39-66): 0 accepted, 1 wrong answer, 2 wrong answer with the
//   feedback or "Presentation Error", 3 an internal error "checker failed assertion with
//   message FEEDBACK", 7 partial points, any other an internal error
//   (dmoj/utils/helper_files.py:86-108).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "case_name.h"
#include "failure_cases.h"
#include "package_files.h"
#include "program_run.h"
#include "verdict_cases.h"

namespace {

const std::filesystem::path checker_program = DMOJ_CHECKER_PROGRAM;

// A test or answer file as DMOJ rewrites it before the checker sees it.
std::string dmoj_normalized(std::string data)
{
	if (data.empty())
		return data;
	std::string lines;
	for (std::size_t at = 0; at < data.size(); ++at) {
		if (data[at] == '\r') {
			lines += '\n';
			if (at + 1 < data.size() && data[at + 1] == '\n')
				++at;
		} else {
			lines += data[at];
		}
	}
	if (lines.back() != '\n')
		lines += '\n';
	return lines;
}

// What DMOJ makes of a checker's run: the result and the text it shows with it.
struct dmoj_result {
	std::string result; // "AC", "WA", "partial points" or "internal error"
	std::string shown;  // the feedback, or the internal error's message

	bool operator==(const dmoj_result &) const = default;
};

std::ostream &operator<<(std::ostream &out, const dmoj_result &r) { return out << r.result << " (" << r.shown << ")"; }

dmoj_result read_as_dmoj(const program_output &run)
{
	switch (run.status) {
	case 0:
		return {"AC", run.out};
	case 1:
		return {"WA", run.out};
	case 2:
		return {"WA", run.out.empty() ? "Presentation Error" : run.out};
	case 3:
		return {"internal error", "checker failed assertion with message " + run.out};
	case 7:
		return {"partial points", run.out};
	default:
		return {"internal error", "checker exited with nonzero code " + std::to_string(run.status)};
	}
}

// The path DMOJ gives the checker for the test file: here the test on standard input.
const char input_path[] = "/proc/self/fd/0";

// The checker on the three files as DMOJ passes them, in a scratch folder.
dmoj_result judged_by_dmoj(const std::string &test_file, const std::string &output, const std::string &answer)
{
	scratch_directory scratch;
	const std::filesystem::path input = scratch.put("input", dmoj_normalized(test_file));
	scratch.put("output", output);
	scratch.put("answer", dmoj_normalized(answer));
	return read_as_dmoj(scratch.run({checker_program.string(), input_path, "output", "answer"}, with_input(input)));
}

// explain's message of the files as the checker reads them: the verdict word and the sentence.
std::string explained(const std::string &test_file, const std::string &output)
{
	scratch_directory scratch;
	scratch.put("input", dmoj_normalized(test_file));
	scratch.put("output", output);
	program_output run = scratch.run({EXPLAIN_PROGRAM, "input", "output"});
	std::size_t first_end = run.out.find('\n');
	std::size_t second_end = run.out.find('\n', first_end + 1);
	return run.out.substr(0, first_end) + ": " + run.out.substr(first_end + 1, second_end - first_end - 1);
}

// What DMOJ makes of each verdict of the checker, and the message it shows: the checker's own,
// with PE and CRV named in it, never the bare "Presentation Error".
class dmoj_check_on_a_case : public testing::TestWithParam<verdict_case> {};

TEST_P(dmoj_check_on_a_case, gives_the_checkers_verdict_and_message)
{
	static const std::map<std::string, std::string> result_of = {
		{"ACC", "AC"}, {"WA", "WA"}, {"PE", "WA"}, {"CRV", "WA"}};
	const verdict_case &c = GetParam();
	const dmoj_result judged = judged_by_dmoj(c.test_file, c.answer_file, "");
	EXPECT_EQ(judged, (dmoj_result{result_of.at(c.verdict), explained(c.test_file, c.answer_file)}));
	EXPECT_EQ(judged.shown.compare(0, c.verdict.size() + 2, c.verdict + ": "), 0) << judged.shown;
	// The same files in CR LF lines: DMOJ passes the test file back in LF lines, the answer as it is.
	std::string test_in_crlf, answer_in_crlf;
	for (char byte : c.test_file)
		test_in_crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
	EXPECT_EQ(judged_by_dmoj(test_in_crlf, c.answer_file, ""), judged);
}

INSTANTIATE_TEST_SUITE_P(dmoj_problem, dmoj_check_on_a_case, testing::ValuesIn(verdict_cases()), case_name());

// A broken test file is an internal error whose message names the file as DMOJ passed it, the
// place and what is wrong, as the checker says it of the same bytes.
TEST(dmoj_problem, a_broken_test_file_is_an_internal_error_that_says_why)
{
	for (const failure_case &c : failure_cases()) {
		SCOPED_TRACE(c.name);
		scratch_directory scratch;
		scratch.put_task(dmoj_normalized(c.test_file), c.answer_file);
		program_output checker = scratch.run({CHECKER_PROGRAM});
		const std::string prefix = "checker: QUEENS.IN";
		ASSERT_EQ(checker.err.compare(0, prefix.size(), prefix), 0) << checker.err;
		const std::string message = input_path + checker.err.substr(prefix.size(), checker.err.size() - prefix.size() - 1);
		EXPECT_EQ(judged_by_dmoj(c.test_file, c.answer_file, ""),
			  (dmoj_result{"internal error", "checker failed assertion with message " + message}));
		// Where DMOJ's rewriting leaves the file as it was, that is the table's own message.
		if (dmoj_normalized(c.test_file) == c.test_file) {
			EXPECT_EQ(message, input_path + c.message.substr(std::string("QUEENS.IN").size()));
		}
	}
}

TEST(dmoj_problem, every_tests_answer_is_accepted)
{
	for (const char *test : numbered_tests) {
		SCOPED_TRACE(test);
		const std::string answer = read_bytes(test_answer(test));
		EXPECT_EQ(judged_by_dmoj(read_bytes(test_input(test)), answer, answer).result, "AC");
	}
}

// The wrong submissions, run on the tests they fail, are WA with their reason shown.
TEST(dmoj_problem, wrong_submissions_fail_their_tests_with_the_reason)
{
	for (const failing_test &c : failing_tests) {
		SCOPED_TRACE(testing::PrintToString(c));
		scratch_directory scratch;
		program_output answered = scratch.run(submission("wrong_answer/" + std::string(c.submission)),
						      with_input(test_input(c.test)));
		const std::string test_file = read_bytes(test_input(c.test));
		EXPECT_EQ(judged_by_dmoj(test_file, answered.out, read_bytes(test_answer(c.test))),
			  (dmoj_result{"WA", explained(test_file, answered.out)}));
	}
}

// An answer file that cannot be read reads as empty, as everywhere; DMOJ writes that file
// itself, so the second line of the feedback tells the judges.
TEST(dmoj_problem, an_answer_file_that_cannot_be_opened_is_said_in_the_feedback)
{
	scratch_directory scratch;
	const std::filesystem::path input = scratch.put("input", "1\n4\n");
	program_output run = scratch.run({checker_program.string(), input_path, "missing", "answer"}, with_input(input));
	EXPECT_EQ(read_as_dmoj(run),
		  (dmoj_result{"WA", "CRV: test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, but the "
				     "answer ends there\nmissing: cannot open: No such file or directory; the answer reads as empty"}));
	EXPECT_EQ(run.err, "");
}

TEST(dmoj_problem, other_arguments_are_an_internal_error_with_the_usage)
{
	scratch_directory scratch;
	EXPECT_EQ(read_as_dmoj(scratch.run({checker_program.string(), "input", "output"})),
		  (dmoj_result{"internal error",
			       "checker failed assertion with message dmoj_checker: usage: dmoj_checker INPUT OUTPUT ANSWER"}));
}

TEST(dmoj_problem, the_zip_holds_the_folder)
{
	EXPECT_TRUE(zip_holds_the_folder(std::filesystem::path(DMOJ_FOLDER).string() + ".zip", DMOJ_FOLDER));
}

} // namespace
