// The front ends for contest systems, end to end, each built by CMake and from its one-file
// source as the contest systems compile it: testlib_checker and ejudge_checker, kattis_validator
// and cms_checker judge every case of the verdict table as the checker does, and say it in
// their own convention, called in every shape their systems call them: exit status, standard
// output, standard error, the feedback files and the XML result, byte for byte, and the files
// they must leave alone unchanged. The message is always explain's sentence after the verdict
// word.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "contest_programs.h"
#include "failure_cases.h"
#include "number_reader.h"
#include "program_run.h"
#include "verdict_cases.h"

namespace {

enum class convention { testlib, ejudge, kattis, cms };

struct front_end {
	std::string name;
	std::string program;    // its path
	std::string behaves_as; // the contest program whose convention it follows
	convention kind;
};

inline void PrintTo(const front_end &f, std::ostream *os) { *os << f.name; }

// Each contest program's convention; which programs exist and where they were built comes from
// the build.
convention convention_of(const std::string &program)
{
	static const struct {
		const char *program;
		convention kind;
	} conventions[] = {
		{"testlib_checker", convention::testlib},
		{"ejudge_checker", convention::ejudge},
		{"kattis_validator", convention::kattis},
		{"cms_checker", convention::cms},
	};
	for (const auto &known : conventions)
		if (program == known.program)
			return known.kind;
	std::fprintf(stderr, "contest_systems_test: the program \"%s\" has no convention in the test's table\n",
		     program.c_str());
	std::abort();
}

const std::vector<front_end> &front_ends()
{
	static const std::vector<front_end> all = [] {
		std::vector<front_end> built;
		for (const contest_program_build &build : contest_program_builds)
			built.push_back({build.name, build.path, build.behaves_as, convention_of(build.behaves_as)});
		return built;
	}();
	return all;
}

// The path of the build called `name`.
std::string program_named(const std::string &name)
{
	for (const front_end &front : front_ends())
		if (front.name == name)
			return front.program;
	std::fprintf(stderr, "contest_systems_test: no contest program \"%s\" was built\n", name.c_str());
	std::abort();
}

// Runs `program` with `arguments` in the scratch directory's work(), as `options` say.
program_output run_program(const scratch_directory &scratch, const std::string &program,
			   const std::vector<std::string> &arguments, const run_options &options = {})
{
	return scratch.run(command_of(program, arguments), options);
}

// Runs `script` by a shell, with `program` as its $0, for the pipes and redirections the script
// sets up; the program's path needs no quoting there.
program_output run_in_shell(const scratch_directory &scratch, const std::string &script, const std::string &program)
{
	return scratch.run({"sh", "-c", script, program});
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
	program_output run = run_program(scratch, EXPLAIN_PROGRAM, {"QUEENS.IN", "QUEENS.OUT"});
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

void append_utf8(std::string &out, unsigned long code)
{
	if (code < 0x80) {
		out += static_cast<char>(code);
	} else if (code < 0x800) {
		out += static_cast<char>(0xC0 | code >> 6);
		out += static_cast<char>(0x80 | (code & 0x3F));
	} else if (code < 0x10000) {
		out += static_cast<char>(0xE0 | code >> 12);
		out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
		out += static_cast<char>(0x80 | (code & 0x3F));
	} else {
		out += static_cast<char>(0xF0 | code >> 18);
		out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
		out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
}

// The text of an XML element read back as a reader of the file does, in UTF-8; a byte that may
// not stand there as it is (markup, a control byte, anything from 0x80 up) is reported as an
// error in the text, so that the comparison shows it.
std::string xml_text_read_back(const std::string &xml)
{
	static const struct {
		const char *entity;
		char character;
	} entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
	std::string text;
	for (std::size_t at = 0; at < xml.size();) {
		unsigned char byte = static_cast<unsigned char>(xml[at]);
		if (byte == '<' || byte == '>' || byte == '"' || byte < 0x20 || byte >= 0x80)
			return text + "[byte " + std::to_string(byte) + " as it is at " + std::to_string(at) + "]";
		if (byte != '&') {
			text += static_cast<char>(byte);
			++at;
			continue;
		}
		bool known = false;
		for (const auto &e : entities) {
			if (xml.compare(at, std::string(e.entity).size(), e.entity) == 0) {
				text += e.character;
				at += std::string(e.entity).size();
				known = true;
				break;
			}
		}
		if (known)
			continue;
		std::size_t digits_end = xml.find_first_not_of("0123456789", at + 2);
		if (xml.compare(at, 2, "&#") != 0 || digits_end == at + 2 || digits_end == std::string::npos ||
		    xml[digits_end] != ';')
			return text + "[an & that starts no reference at " + std::to_string(at) + "]";
		append_utf8(text, std::stoul(xml.substr(at + 2, digits_end - at - 2)));
		at = digits_end + 1;
	}
	return text;
}

// An XML result of testlib's form: the declaration, one element with `outcome` whose text reads
// back as `message`, a line feed; every byte of it below 0x80.
void expect_xml_result(const std::string &xml, const std::string &outcome, const std::string &message)
{
	const std::string head =
		"<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" + outcome + "\">";
	const std::string tail = "</result>\n";
	ASSERT_GE(xml.size(), head.size() + tail.size()) << xml;
	EXPECT_EQ(xml.substr(0, head.size()), head);
	EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
	for (unsigned char byte : xml)
		ASSERT_LT(byte, 0x80) << xml;
	EXPECT_EQ(xml_text_read_back(xml.substr(head.size(), xml.size() - head.size() - tail.size())), message);
}

// Runs `front` on the task's files in `scratch` and expects, in its convention, the verdict
// `verdict` ("ACC", "WA", "PE", "CRV" or "FAIL") said with `message`.
void expect_judged(const front_end &front, const scratch_directory &scratch, const std::string &verdict,
		   const std::string &message)
{
	const std::filesystem::path work = scratch.work();
	switch (front.kind) {
	case convention::testlib: {
		testlib_outcome outcome = testlib_outcome_of(verdict);
		const std::string line = std::string(outcome.word) + " " + message + "\n";
		// testlib's own reading takes --testset and --group anywhere, and an empty group.
		const std::vector<std::string> shapes[] = {
			{"QUEENS.IN", "QUEENS.OUT", judge_answer_name},
			{"--testset", "tests", "QUEENS.IN", "QUEENS.OUT", judge_answer_name},
			{"QUEENS.IN", "--group", "", "QUEENS.OUT", "--testset", "pretests", judge_answer_name, "--group", "2"},
		};
		for (const std::vector<std::string> &arguments : shapes) {
			SCOPED_TRACE(words_of(arguments));
			program_output run = run_program(scratch, front.program, arguments);
			EXPECT_EQ(run.err, line);
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, outcome.testlib_status);
		}
		// A plain result file holds the message alone: the exit status tells the outcome.
		program_output run = run_program(scratch, front.program,
						 {"QUEENS.IN", "QUEENS.OUT", judge_answer_name, "../result.txt"});
		EXPECT_EQ(read_bytes(work / "../result.txt"), message);
		EXPECT_EQ(run.err, front.behaves_as + ": the message is in ../result.txt\n");
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, outcome.testlib_status);
		for (const char *appes : {"-appes", "-APPES"}) {
			SCOPED_TRACE(appes);
			run = run_program(scratch, front.program,
					  {"--group", "1", "QUEENS.IN", "QUEENS.OUT", judge_answer_name, "../result.xml", appes});
			expect_xml_result(read_bytes(work / "../result.xml"), outcome.xml, message);
			EXPECT_EQ(run.err, front.behaves_as + ": the message is in ../result.xml\n");
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, outcome.testlib_status);
		}
		break;
	}
	case convention::ejudge: {
		testlib_outcome outcome = testlib_outcome_of(verdict);
		// ejudge adds the correct answer with use_corr, the test's info file with use_info, the
		// archive's folder and the working folder with use_tgz; none of them is ever touched.
		const std::string info = "params = -x\ncomment = a test's info file\n";
		scratch.put("QUEENS.INF", info);
		std::filesystem::create_directory(work / "tgz");
		const std::vector<std::string> shapes[] = {
			{"QUEENS.IN", "QUEENS.OUT"},
			{"QUEENS.IN", "QUEENS.OUT", judge_answer_name},
			{"QUEENS.IN", "QUEENS.OUT", "QUEENS.INF"},
			{"QUEENS.IN", "QUEENS.OUT", judge_answer_name, "QUEENS.INF"},
			{"QUEENS.IN", "QUEENS.OUT", "tgz", "."},
			{"QUEENS.IN", "QUEENS.OUT", judge_answer_name, "QUEENS.INF", "tgz", "."},
		};
		for (const std::vector<std::string> &arguments : shapes) {
			SCOPED_TRACE(words_of(arguments));
			program_output run = run_program(scratch, front.program, arguments);
			EXPECT_EQ(run.err, std::string(outcome.word) + " " + message + "\n");
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, outcome.ejudge_status);
			EXPECT_EQ(read_bytes(work / "QUEENS.INF"), info);
			EXPECT_TRUE(std::filesystem::is_empty(work / "tgz"));
		}
		break;
	}
	case convention::kattis: {
		int status = verdict == "ACC" ? 42 : verdict == "FAIL" ? 1 : 43;
		// The answer on standard input, from the file and through a pipe; the feedback
		// directory with and without its final separator.
		const std::string scripts[] = {
			std::string("\"$0\" QUEENS.IN ") + judge_answer_name + " ../feedback/ <QUEENS.OUT",
			std::string("cat QUEENS.OUT | \"$0\" QUEENS.IN ") + judge_answer_name + " ../feedback",
		};
		for (const std::string &script : scripts) {
			SCOPED_TRACE(script);
			const std::filesystem::path feedback = work / "../feedback";
			std::filesystem::remove_all(feedback);
			std::filesystem::create_directory(feedback);
			program_output run = run_in_shell(scratch, script, front.program);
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
		program_output run = run_program(scratch, front.program, {"QUEENS.IN", judge_answer_name, "QUEENS.OUT"});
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
	return std::get<0>(info.param).name + "__" + case_name_from(std::get<1>(info.param).name);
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
// quote must stay escaped and whose XML must stay well formed. Where a case names an XML file
// of contest_results/, the testlib checkers' XML result is that file, byte for byte.
struct spelled_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	const char *verdict;
	std::string message;
	const char *xml_file;
};

inline void PrintTo(const spelled_case &c, std::ostream *os) { *os << c.name; }

const std::vector<spelled_case> &spelled_cases()
{
	static const std::vector<spelled_case> cases = {
		{"accepted", "1 4", "2 4 1 3\n", "ACC", "ACC: the one test passed", nullptr},
		{"attack", "2\n4\n8\n", "2 4 1 3\n1 5 8 6 3 7 4 2\n", "WA",
		 "WA: test 2 of 2 (8 \u00d7 8): the queens in rows 3 and 7 attack each other along a diagonal (columns 8 and 4)",
		 "attack.xml"},
		{"off the board", "1 4", "2 4 1 9", "WA",
		 "WA: test 1 of 1 (4 \u00d7 4), row 4: the column \"9\" at line 1, column 7 is off the board, whose columns are 1 to 4",
		 nullptr},
		{"extra number", "1 1", "1 7", "PE", "PE: the one test passed, but the answer goes on with the number \"7\" at line 1, column 3",
		 nullptr},
		{"answer ends", "1 4", "2 4\n", "CRV",
		 "CRV: test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 2, column 1, but the answer ends there", nullptr},
		{"hostile bytes", "1 4", "2 4 <&>\"\x01\x7f\xff'\n", "CRV",
		 "CRV: test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 1, column 5, but the answer holds "
		 "\"<&>\\x22\\x01\\x7f\\xff'\"",
		 "hostile-bytes.xml"},
		{"broken test file", "2 4 x", "2 4 1 3", "FAIL",
		 "QUEENS.IN:1:5: test 2 of 2: the board size \"x\" is invalid: not a number", "broken-test-file.xml"},
		{"test file missing a board size", "3\n1\n", "1", "FAIL",
		 "QUEENS.IN:3:1: test 2 of 3: the board size is missing: the file ends", nullptr},
		{"test file with a board too large", "1 5002", "", "FAIL",
		 "QUEENS.IN:1:3: test 1 of 1: the board size \"5002\" is too large (at most 5001)", nullptr},
		{"missing answer file", "1 4", "", "CRV",
		 "CRV: test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, but the answer ends there", nullptr},
		// A byte order mark is no number: CRV, as the task's rules have it, where testlib
		// itself would skip one.
		{"byte order mark", "1 1", "\xef\xbb\xbf" "1\n", "CRV",
		 "CRV: test 1 of 1 (1 \u00d7 1), row 1: a column was expected at line 1, column 1, but the answer holds "
		 "\"\\xef\\xbb\\xbf1\"",
		 nullptr},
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
	if (front.kind == convention::testlib && c.xml_file) {
		run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", judge_answer_name, "../spelled.xml", "-appes"});
		EXPECT_EQ(read_bytes(scratch.work() / "../spelled.xml"),
			  read_bytes(std::filesystem::path(CONTEST_RESULTS_DIRECTORY) / c.xml_file));
	}
}

INSTANTIATE_TEST_SUITE_P(contest_systems, spelled_outcomes,
			 testing::Combine(testing::ValuesIn(front_ends()), testing::ValuesIn(spelled_cases())),
			 front_end_and_case<spelled_case>);

class each_front_end : public testing::TestWithParam<front_end> {};

// A test file that cannot be opened, under a name with a control byte in it: the message
// names it with that byte escaped, as every report escapes a file name, so it stays one
// printable line.
TEST_P(each_front_end, a_test_file_that_cannot_be_opened_fails_the_judging)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.OUT", "2 4 1 3");
	const std::string missing = "NO\x01SUCH.IN";
	const std::string message = "NO\\x01SUCH.IN: cannot open: No such file or directory";
	program_output run;
	switch (front.kind) {
	case convention::testlib:
	case convention::ejudge:
		run = run_program(scratch, front.program, {missing, "QUEENS.OUT", "QUEENS.ANS"});
		EXPECT_EQ(run.err, "FAIL " + message + "\n");
		EXPECT_EQ(run.status, front.kind == convention::testlib ? 3 : 6);
		break;
	case convention::kattis:
		std::filesystem::create_directory(scratch.work() / "feedback");
		run = run_program(scratch, front.program, {missing, "QUEENS.ANS", "feedback"}, with_input(scratch.work() / "QUEENS.OUT"));
		EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgeerror.txt"), message + "\n");
		EXPECT_EQ(run.status, 1);
		break;
	case convention::cms:
		run = run_program(scratch, front.program, {missing, "QUEENS.ANS", "QUEENS.OUT"});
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
	const std::string message = "CRV: test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, "
				    "but the answer ends there";
	program_output run;
	switch (front.kind) {
	case convention::testlib:
	case convention::ejudge:
		run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS"});
		EXPECT_EQ(run.err, "wrong output format " + message + "\n");
		EXPECT_EQ(run.status, front.kind == convention::testlib ? 2 : 4);
		break;
	case convention::kattis: {
		std::filesystem::create_directory(scratch.work() / "feedback");
		run_options closed;
		closed.stdin_closed = true;
		run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.ANS", "feedback"}, closed);
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgemessage.txt"), message + "\n");
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(run.status, 43);
		break;
	}
	case convention::cms:
		run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT"});
		EXPECT_EQ(run.err, "translate:wrong\nADMIN_MESSAGE: " + message + "\n");
		EXPECT_EQ(run.out, "0.0\n");
		EXPECT_EQ(run.status, 0);
		break;
	}
	if (front.kind != convention::cms) {
		EXPECT_EQ(run.out, "");
	}
}

// Wrong arguments are the contest system's mistake: never a verdict on the contestant, and no
// file written.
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
		// The flags and their names are no files: two files are still too few.
		argument_lists = {{},
				  {"QUEENS.IN", "QUEENS.OUT"},
				  {"--testset", "tests", "QUEENS.IN", "QUEENS.OUT", "--group", "1"},
				  {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result", "-xml"},
				  {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result", "-appes", "extra"}};
		expected_err = "FAIL usage: testlib_checker [--testset NAME] [--group NAME] INPUT OUTPUT ANSWER "
			       "[RESULT_FILE [-appes]]\n";
		status = 3;
		break;
	case convention::ejudge:
		argument_lists = {{}, {"QUEENS.IN"}, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result", "tgz", ".", "extra"}};
		expected_err = "FAIL usage: ejudge_checker INPUT OUTPUT [CORRECT] [INFO] [TGZ_DIR WORKING_DIR]\n";
		status = 6;
		break;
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
		SCOPED_TRACE(words_of(arguments));
		program_output run = run_program(scratch, front.program, arguments);
		EXPECT_EQ(run.err, expected_err);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, status);
	}
	EXPECT_FALSE(std::filesystem::exists(scratch.work() / "result"));
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
}

std::string front_end_name(const testing::TestParamInfo<front_end> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(contest_systems, each_front_end, testing::ValuesIn(front_ends()), front_end_name);

std::vector<front_end> front_ends_of(convention kind)
{
	std::vector<front_end> of_kind;
	for (const front_end &front : front_ends())
		if (front.kind == kind)
			of_kind.push_back(front);
	return of_kind;
}

// An answer named as a pipe, which can be read only once, is quoted as the same answer from a
// file: the front ends copy it as they read it. (The output validator reads its answer from
// standard input, a pipe in the tests above.)
class each_front_end_given_the_answer_path : public testing::TestWithParam<front_end> {};

TEST_P(each_front_end_given_the_answer_path, an_answer_through_a_pipe_is_quoted_as_from_a_file)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	// The item starts at the end of the first block read, and goes on beyond it.
	const std::string answer = "2 4 1" + std::string(READER_BUFFER_BYTES - 10, ' ') + "<-this-item-goes-on\n";
	scratch.put_task("1 4", answer);
	auto arguments_for = [&](const std::string &answer_path) -> std::vector<std::string> {
		switch (front.kind) {
		case convention::cms:
			return {"QUEENS.IN", judge_answer_name, answer_path};
		case convention::ejudge:
			return {"QUEENS.IN", answer_path};
		default:
			return {"QUEENS.IN", answer_path, judge_answer_name};
		}
	};
	program_output from_file = run_program(scratch, front.program, arguments_for("QUEENS.OUT"));
	EXPECT_NE(from_file.err.find("but the answer holds \"<-this-item-goes-on\""), std::string::npos) << from_file.err;
	program_output from_pipe = run_with_piped_file(scratch, answer, [&](const std::string &path) {
		return command_of(front.program, arguments_for(path));
	});
	EXPECT_EQ(from_pipe.err, from_file.err);
	EXPECT_EQ(from_pipe.out, from_file.out);
	EXPECT_EQ(from_pipe.status, from_file.status);
}

std::vector<front_end> front_ends_given_the_answer_path()
{
	std::vector<front_end> given;
	for (const front_end &front : front_ends())
		if (front.kind != convention::kattis)
			given.push_back(front);
	return given;
}

INSTANTIATE_TEST_SUITE_P(contest_systems, each_front_end_given_the_answer_path,
			 testing::ValuesIn(front_ends_given_the_answer_path()), front_end_name);

class each_testlib_checker : public testing::TestWithParam<front_end> {};

// --testset and --group without the name that must follow, as testlib's own reading has it:
// the arguments are wrong, and no result file is written.
TEST_P(each_testlib_checker, a_flag_without_its_name_is_a_failure_that_names_it)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("QUEENS.OUT", "2 4 1 3");
	const std::string usage = "usage: testlib_checker [--testset NAME] [--group NAME] INPUT OUTPUT ANSWER "
				  "[RESULT_FILE [-appes]]";
	const struct {
		std::vector<std::string> arguments;
		std::string err;
	} cases[] = {
		{{"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result", "--testset"},
		 "FAIL argument 5: --testset is not followed by a test set's name; " + usage + "\n"},
		{{"--testset", "", "QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result"},
		 "FAIL argument 1: --testset is not followed by a test set's name; " + usage + "\n"},
		{{"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result", "-appes", "--group"},
		 "FAIL argument 6: --group is not followed by a group's name; " + usage + "\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(words_of(c.arguments));
		program_output run = run_program(scratch, front.program, c.arguments);
		EXPECT_EQ(run.err, c.err);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, 3);
		EXPECT_FALSE(std::filesystem::exists(scratch.work() / "result"));
	}
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
}

// A file name's bytes from 0x80 up reach the XML escaped, as every report escapes a file name,
// so a UTF-8 character cannot hide among them nor a stray byte become U+FFFD.
TEST_P(each_testlib_checker, a_file_name_beyond_ascii_is_written_in_the_xml_escaped)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.OUT", "2 4 1 3");
	run_program(scratch, front.program, {"caf\xc3\xa9-\xff.in", "QUEENS.OUT", "QUEENS.ANS", "result.xml", "-appes"});
	EXPECT_EQ(read_bytes(scratch.work() / "result.xml"),
		  "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"fail\">"
		  "caf\\xc3\\xa9-\\xff.in: cannot open: No such file or directory</result>\n");
}

// The XML as a reader that honours its declaration reads it: Python's XML parser, which decodes
// windows-1251, gives the outcome and the message in full.
TEST_P(each_testlib_checker, the_xml_read_as_windows_1251_gives_the_message)
{
	if (std::system("command -v python3 >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "python3 is not installed (Debian: python3): the XML is not read by an XML parser";
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put_task("2\n4\n8\n", "2 4 1 3\n1 5 8 6 3 7 4 2\n");
	program_output run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result.xml", "-appes"});
	ASSERT_EQ(run.status, 1);
	scratch.put("read.py", "import sys, xml.etree.ElementTree as tree\n"
			       "root = tree.parse('result.xml').getroot()\n"
			       "sys.stdout.buffer.write((root.get('outcome') + '|' + root.text).encode('utf-8'))\n");
	run = run_program(scratch, "python3", {"read.py"});
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.out, "wrong-answer|WA: test 2 of 2 (8 \u00d7 8): the queens in rows 3 and 7 attack each other "
			   "along a diagonal (columns 8 and 4)");
}

INSTANTIATE_TEST_SUITE_P(contest_systems, each_testlib_checker, testing::ValuesIn(front_ends_of(convention::testlib)),
			 front_end_name);

// No flag is defined for the output validator: one in the problem's configuration is a mistake
// that must not pass unnoticed.
TEST(kattis_validator, a_flag_is_a_judge_error_that_names_it)
{
	for (const std::string &program : {program_named("kattis_validator"), program_named("kattis_validator_source_as_Kattis_builds_it")}) {
		scratch_directory scratch;
		scratch.put("QUEENS.IN", "1 4");
		scratch.put("QUEENS.OUT", "2 4 1 3");
		std::filesystem::create_directory(scratch.work() / "feedback");
		program_output run = run_program(scratch, program, {"QUEENS.IN", "QUEENS.ANS", "feedback/", "case_sensitive"},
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
	program_output run = run_in_shell(scratch, "{ read -r line; \"$0\" QUEENS.IN QUEENS.ANS feedback; } <QUEENS.OUT",
					  program_named("kattis_validator"));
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
	program_output run =
		run_program(scratch, program_named("testlib_checker"), {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "no/such/dir/result"});
	EXPECT_EQ(run.status, 3);
	EXPECT_EQ(run.err, "FAIL no/such/dir/result: cannot write the outcome \"ok\": No such file or directory\n");

	run = run_program(scratch, program_named("kattis_validator"), {"QUEENS.IN", "QUEENS.ANS", "no/such/dir"},
			  with_input(scratch.work() / "QUEENS.OUT"));
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err.rfind("kattis_validator: no/such/dir/judgemessage.txt: cannot write the verdict ACC: No such file or directory\n", 0), 0u) << run.err;

	run_options full;
	full.stdout_to = "/dev/full";
	run = run_program(scratch, program_named("cms_checker"), {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT"}, full);
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err, "translate:success\nADMIN_MESSAGE: ACC: the one test passed\n"
			   "cms_checker: standard output: cannot write the score: No space left on device\n");
}

} // namespace
