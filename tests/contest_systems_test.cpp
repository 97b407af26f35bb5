// The front ends for contest systems, end to end, each built by CMake and from its one-file
// source as the contest systems compile it: testlib_checker and ejudge_checker, kattis_validator
// and cms_checker judge every case of the verdict table as the checker does, and say it in
// their own convention, called in every shape their systems call them: exit status, standard
// output, standard error, the feedback files and the XML result, byte for byte, read back as
// ejudge and each release of CMS read them, and the files they must leave alone unchanged. The
// message is always explain's sentence after the verdict word.
#include <gtest/gtest.h>

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "contest_conventions.h"
#include "contest_programs.h"
#include "failure_cases.h"
#include "number_reader.h"
#include "program_run.h"
#include "verdict_cases.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

struct front_end {
	std::string name;
	std::string program;    // its path
	std::string behaves_as; // the contest program whose convention it follows
	convention kind;
	bool verbose_feedback;  // built with CMS_VERBOSE_FEEDBACK: the message is CMS's first line
};

inline void PrintTo(const front_end &f, std::ostream *os) { *os << f.name; }

const std::vector<front_end> &front_ends()
{
	static const std::vector<front_end> all = [] {
		std::vector<front_end> built;
		for (const contest_program_build &build : contest_program_builds) {
			const std::string definitions = std::string(" ") + build.definitions + " ";
			built.push_back({build.name, build.path, build.behaves_as, convention_of(build.behaves_as),
					 definitions.find(" CMS_VERBOSE_FEEDBACK ") != std::string::npos});
		}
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

// The plainest call of a front end that names its answer file: the test file, the answer QUEENS.OUT
// and the judge's answer, in the order its convention takes them.
std::vector<std::string> named_answer_arguments(const front_end &front)
{
	if (front.kind == convention::cms)
		return {"QUEENS.IN", judge_answer_name, "QUEENS.OUT"};
	return {"QUEENS.IN", "QUEENS.OUT", judge_answer_name};
}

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

// An XML result as libxml2 reads it, by the encoding its declaration names: the root element's
// name, its `outcome` and its text in UTF-8; or, when it is no XML, libxml2's reason.
struct xml_result {
	std::string error, element, outcome, text;
};

xml_result read_xml_result(const std::string &xml)
{
	xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "result.xml", nullptr,
					   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
	if (!document) {
		auto error = xmlGetLastError();
		return {error && error->message ? error->message : "not XML", "", "", ""};
	}
	auto text_of = [](xmlChar *text) {
		std::string copy = text ? reinterpret_cast<const char *>(text) : "";
		xmlFree(text);
		return copy;
	};
	xmlNodePtr root = xmlDocGetRootElement(document);
	xml_result result = {"", reinterpret_cast<const char *>(root->name),
			     text_of(xmlGetProp(root, reinterpret_cast<const xmlChar *>("outcome"))),
			     text_of(xmlNodeGetContent(root))};
	xmlFreeDoc(document);
	return result;
}

// An XML result of testlib's form: the declaration, one element with `outcome` whose text reads
// back as `message`, a line feed; every byte of it below 0x80, and no markup character nor
// control byte in the text as it is.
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
	const std::string text = xml.substr(head.size(), xml.size() - head.size() - tail.size());
	for (unsigned char byte : text)
		ASSERT_TRUE(byte >= 0x20 && byte != '<' && byte != '>' && byte != '"') << "byte " << int{byte} << " in " << text;
	xml_result read = read_xml_result(xml);
	ASSERT_EQ(read.error, "") << xml;
	EXPECT_EQ(read.element, "result");
	EXPECT_EQ(read.outcome, outcome);
	EXPECT_EQ(read.text, message);
}

// The modes of ejudge in which a checker runs, each with what ejudge then puts in the
// checker's environment (lib/run_common.c, setup_ejudge_environment): EJUDGE always;
// EJUDGE_SCORING_CHECKER with scoring_checker, and EJUDGE_MAX_SCORE with the test's maximum
// (0 under ACM rules), EJUDGE_CHECKER_TOKEN with enable_checker_token; EJUDGE_USER_SCORE with
// separate_user_score or an output-only problem; EJUDGE_TESTLIB_MODE with testlib_mode.
struct ejudge_mode {
	const char *name;
	std::vector<std::string> environment;
	bool scoring;
	bool testlib_mode;
	bool user_score; // separate_user_score in an output-only problem
	bool checker_token;
	int max_score;
};

const std::vector<ejudge_mode> &ejudge_modes()
{
	static const std::vector<ejudge_mode> modes = {
		{"not scoring", {"EJUDGE=1"}, false, false, false, false, 1},
		{"not scoring, testlib_mode", {"EJUDGE=1", "EJUDGE_TESTLIB_MODE=1"}, false, true, false, false, 1},
		{"scoring", {"EJUDGE=1", "EJUDGE_SCORING_CHECKER=1", "EJUDGE_MAX_SCORE=5"}, true, false, false, false, 5},
		{"scoring under ACM rules", {"EJUDGE=1", "EJUDGE_SCORING_CHECKER=1", "EJUDGE_MAX_SCORE=0"}, true, false,
		 false, false, 0},
		{"scoring, testlib_mode",
		 {"EJUDGE=1", "EJUDGE_SCORING_CHECKER=1", "EJUDGE_MAX_SCORE=5", "EJUDGE_TESTLIB_MODE=1"}, true, true,
		 false, false, 5},
		{"scoring, a separate user score, output only",
		 {"EJUDGE=1", "EJUDGE_SCORING_CHECKER=1", "EJUDGE_MAX_SCORE=5", "EJUDGE_USER_SCORE=1"}, true, false,
		 true, false, 5},
		{"scoring with checker tokens",
		 {"EJUDGE=1", "EJUDGE_SCORING_CHECKER=1", "EJUDGE_MAX_SCORE=5", "EJUDGE_CHECKER_TOKEN=1"}, true, false,
		 false, true, 5},
	};
	return modes;
}

// ejudge's run statuses.
enum ejudge_status { RUN_OK = 0, RUN_PRESENTATION_ERR = 4, RUN_WRONG_ANSWER_ERR = 5, RUN_CHECK_FAILED = 6 };

struct ejudge_reading {
	int status;
	int score;        // -1 where ejudge reads none
	bool complained;  // a score that could not be read, which ejudge says in the judges' log
};

// One whole number from `text` at `at`, from 0 to `high`, ending at white space or the end, as
// strtol reads it; false where there is none.
bool read_ejudge_number(const std::string &text, std::size_t *at, long high, long *value)
{
	const char *start = text.c_str() + *at;
	char *end = nullptr;
	errno = 0;
	long number = std::strtol(start, &end, 10);
	if (errno || end == start || (*end && !std::isspace(static_cast<unsigned char>(*end))) || number < 0 ||
	    number > high)
		return false;
	*value = number;
	*at = static_cast<std::size_t>(end - text.c_str());
	while (*at < text.size() && std::isspace(static_cast<unsigned char>(text[*at])))
		++*at;
	return true;
}

// What ejudge makes of a checker's run (lib/run_common.c: invoke_checker and
// parse_checker_score). The exit status 1 counts as WA, 2 as PE, in testlib_mode 7 as WA; any
// other but 0, 4, 5 and 6 is "check failed". After PE or "check failed" nothing more is read.
// A scoring checker's standard output is the score file and its standard error the judges'
// log; in testlib_mode the score is read from the log instead. Trailing white space is cut.
// Then in testlib_mode an empty text scores 0, and a text that does not start with "points "
// scores the maximum after OK, else 0; with a separate user score the text is a score, or a
// score, a user score and a user verdict (a user score alone after it is not read), with
// checker tokens "score [token]", otherwise a number alone; a score is from 0 to the maximum. A text that cannot be read scores the maximum after
// OK, and is "check failed" after WA. A score that is the maximum, above 0, makes the run OK.
// Without scoring an OK run scores the maximum.
ejudge_reading read_as_ejudge(const ejudge_mode &mode, const program_output &run)
{
	int status = run.status == 1 ? RUN_WRONG_ANSWER_ERR : run.status == 2 ? RUN_PRESENTATION_ERR : run.status;
	if (status == 7 && mode.testlib_mode)
		status = RUN_WRONG_ANSWER_ERR;
	if (status != RUN_OK && status != RUN_PRESENTATION_ERR && status != RUN_WRONG_ANSWER_ERR)
		return {RUN_CHECK_FAILED, -1, false};
	if (status == RUN_PRESENTATION_ERR)
		return {status, -1, false};
	if (!mode.scoring)
		return {status, status == RUN_OK ? mode.max_score : -1, false};

	std::string text = mode.testlib_mode ? run.err : run.out;
	while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
		text.pop_back();
	bool read = false;
	long score = 0;
	std::size_t at = 0;
	if (text.size() != std::string(text.c_str()).size()) {
		read = false;
	} else if (mode.testlib_mode) {
		read = true;
		if (text.empty() || strncasecmp(text.c_str(), "points ", 7) != 0)
			score = !text.empty() && status == RUN_OK ? mode.max_score : 0;
		else
			read = (at = 7, read_ejudge_number(text, &at, 0x7FFFFFFF, &score)) && at == text.size();
		if (score > mode.max_score)
			score = mode.max_score;
	} else if (mode.user_score) {
		long user_score = 0, user_verdict = 0;
		read = read_ejudge_number(text, &at, mode.max_score, &score) &&
		       (at == text.size() || (read_ejudge_number(text, &at, mode.max_score, &user_score) &&
					      read_ejudge_number(text, &at, 0x7FFFFFFF, &user_verdict) &&
					      at == text.size()));
	} else if (mode.checker_token) {
		read = !text.empty() && read_ejudge_number(text, &at, mode.max_score, &score);
	} else {
		read = read_ejudge_number(text, &at, mode.max_score, &score) && at == text.size();
	}
	if (!read) {
		if (status != RUN_OK)
			return {RUN_CHECK_FAILED, -1, true};
		score = mode.max_score;
	}
	if (score == mode.max_score && mode.max_score > 0)
		status = RUN_OK;
	return {status, static_cast<int>(score), !read};
}

// What CMS makes of a checker's standard error (cms/grading/steps/trusted.py,
// extract_outcome_and_text). Release 1.5.1 reads the first line alone, cut of white space, as
// the text for contestants and admins alike. The newest reads that line too, and refuses it
// where it holds a control byte but the tab or a character from U+007F to U+00BF; then each
// further line that is not empty: one that starts with "ADMIN_MESSAGE:" adds its rest, cut, to
// the admins' own text (a space between), any other is logged as unknown.
struct cms_reading {
	std::string first_line;
	bool refused;
	std::string admin_text;
	int unknown_lines;
};

std::string cut_white_space(const std::string &line)
{
	const char *space = " \t\r\n\v\f";
	std::size_t first = line.find_first_not_of(space);
	return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(space) - first + 1);
}

cms_reading read_as_cms(const std::string &err)
{
	cms_reading reading{"", false, "", 0};
	std::vector<std::string> lines;
	for (std::size_t at = 0; at < err.size();) {
		std::size_t end = err.find('\n', at);
		if (end == std::string::npos)
			end = err.size();
		lines.push_back(err.substr(at, end - at));
		at = end + 1;
	}
	if (lines.empty())
		return reading;
	reading.first_line = cut_white_space(lines[0]);
	for (std::size_t i = 0; i < reading.first_line.size(); ++i) {
		unsigned char byte = static_cast<unsigned char>(reading.first_line[i]);
		unsigned char next = i + 1 < reading.first_line.size() ? static_cast<unsigned char>(reading.first_line[i + 1]) : 0;
		if ((byte < 0x20 && byte != '\t') || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0xBF))
			reading.refused = true;
	}
	const std::string prefix = "ADMIN_MESSAGE:";
	for (std::size_t i = 1; i < lines.size(); ++i) {
		std::string line = cut_white_space(lines[i]);
		if (line.empty())
			continue;
		if (line.compare(0, prefix.size(), prefix) != 0) {
			++reading.unknown_lines;
			continue;
		}
		if (!reading.admin_text.empty())
			reading.admin_text += " ";
		reading.admin_text += cut_white_space(line.substr(prefix.size()));
	}
	return reading;
}

// The names in `folder`.
std::set<std::string> names_in(const std::filesystem::path &folder)
{
	std::set<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(folder))
		names.insert(entry.path().filename().string());
	return names;
}

// The task's files as a front end is given them, and the answer's name as the line that tells
// why it read as empty shows it.
struct task_paths {
	std::string test = "QUEENS.IN";
	std::string answer = "QUEENS.OUT";
	std::string answer_shown = "QUEENS.OUT";
};

// The line that tells the judges why the answer file read as empty, from the reason
// `answer_fault` ("cannot open: ..."); none without a reason.
std::string answer_fault_line(const std::string &program, const task_paths &paths, const std::string &answer_fault)
{
	return answer_fault.empty() ? "" : program + ": " + paths.answer_shown + ": " + answer_fault + "\n";
}

// What each of `rounds` rounds of `script` left: in each round the script starts two runs at
// once, waits for both, then writes the file they both wrote; a NUL byte ends each round's.
std::vector<std::string> each_rounds_file(const scratch_directory &scratch, const std::string &program,
					  const std::string &script, int rounds)
{
	program_output run = run_in_shell(scratch, "i=0; while [ $i -lt " + std::to_string(rounds) + " ]; do " + script +
							   "; printf '\\000'; i=$((i+1)); done",
					  program);
	std::vector<std::string> files;
	for (std::size_t at = 0, end; (end = run.out.find('\0', at)) != std::string::npos; at = end + 1)
		files.push_back(run.out.substr(at, end - at));
	EXPECT_EQ(files.size(), static_cast<std::size_t>(rounds)) << run.err;
	return files;
}

// Two answers judged at once into the same file, round after round: each round leaves the whole
// of one of the two messages, never a part of one nor a mix of both.
const char accepted_answer[] = "2 4 1 3";
const char short_answer[] = "2 4";
const char accepted_message[] = "ACC: the one test passed";
const char short_answer_message[] =
	"CRV: test 1 of 1 (4 \u00d7 4), row 3: a column was expected at line 1, column 4, but the answer ends there";
constexpr int concurrent_rounds = 200;

void expect_whole_messages(const std::vector<std::string> &files, const std::string &line_end)
{
	for (const std::string &file : files)
		if (file != accepted_message + line_end && file != short_answer_message + line_end)
			ADD_FAILURE() << "not one whole message: \"" << file << "\"";
}

// Runs `script` where the program's files cannot be written: in a folder it cannot write to (as
// the user nobody, where these tests run as root), or, with `no_file_growth`, where no file may
// grow (a limit of 0 bytes, its signal ignored, so that a write fails as on a full disk; standard
// error then goes through a pipe, which the limit spares, with the exit status after it). Returns
// false where the folder cannot be made unwritable here.
bool run_where_writes_fail(scratch_directory &scratch, const std::string &program, const std::filesystem::path &folder,
			   bool no_file_growth, const std::string &script, program_output *run)
{
	if (!no_file_growth) {
		if (!scratch.run_as_unprivileged_user(program))
			return false;
		std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
		*run = run_in_shell(scratch, script, program);
		std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
		return true;
	}
	*run = run_in_shell(scratch, "(trap '' XFSZ; ulimit -f 0; " + script + "; echo \" $?\" >&2) 2>&1 >/dev/null | cat >&2",
			    program);
	std::size_t status_at = run->err.rfind(' ');
	if (status_at == std::string::npos) {
		ADD_FAILURE() << "no exit status after standard error: \"" << run->err << "\"";
		return true;
	}
	run->status = std::atoi(run->err.c_str() + status_at + 1);
	run->err.erase(status_at);
	return true;
}

// Runs `front` on the task's files in `scratch` (QUEENS.IN and QUEENS.OUT unless `paths` names
// others) and expects, in its convention, the verdict `verdict` ("ACC", "WA", "PE", "CRV" or
// "FAIL") said with `message`, and `answer_fault` said of the answer file where it is not empty.
// Where `jury_answer` is given, the scratch holds it as QUEENS.ANS, and each call passes it
// (ejudge's calls without it are left out).
void expect_judged(const front_end &front, const scratch_directory &scratch, const std::string &verdict,
		   const std::string &message, const std::string &answer_fault = "", const task_paths &paths = {},
		   const std::string *jury_answer = nullptr)
{
	const std::filesystem::path work = scratch.work();
	const std::string fault_line = answer_fault_line(front.behaves_as, paths, answer_fault);
	const std::string &test = paths.test, &answer = paths.answer;
	switch (front.kind) {
	case convention::testlib: {
		testlib_outcome outcome = testlib_outcome_of(verdict);
		const std::string line = std::string(outcome.word) + " " + message + "\n" + fault_line;
		// testlib's own reading takes --testset and --group anywhere, and an empty group.
		const std::vector<std::string> shapes[] = {
			{test, answer, judge_answer_name},
			{"--testset", "tests", test, answer, judge_answer_name},
			{test, "--group", "", answer, "--testset", "pretests", judge_answer_name, "--group", "2"},
		};
		for (const std::vector<std::string> &arguments : shapes) {
			SCOPED_TRACE(words_of(arguments));
			program_output run = run_program(scratch, front.program, arguments);
			EXPECT_EQ(run.err, line);
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, outcome.testlib_status);
		}
		// A plain result file holds the message alone: the exit status tells the outcome.
		program_output run = run_program(scratch, front.program, {test, answer, judge_answer_name, "../result.txt"});
		EXPECT_EQ(read_bytes(work / "../result.txt"), message);
		EXPECT_EQ(run.err, front.behaves_as + ": the message is in ../result.txt\n" + fault_line);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, outcome.testlib_status);
		for (const char *appes : {"-appes", "-APPES"}) {
			SCOPED_TRACE(appes);
			run = run_program(scratch, front.program,
					  {"--group", "1", test, answer, judge_answer_name, "../result.xml", appes});
			expect_xml_result(read_bytes(work / "../result.xml"), outcome.xml, message);
			EXPECT_EQ(run.err, front.behaves_as + ": the message is in ../result.xml\n" + fault_line);
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, outcome.testlib_status);
		}
		break;
	}
	case convention::ejudge: {
		testlib_outcome outcome = testlib_outcome_of(verdict);
		// ejudge adds the correct answer with use_corr, the test's info file with use_info, the
		// archive's folder and the working folder with use_tgz; only the correct answer is
		// read, and a folder where it stands reads as none.
		const std::string info = "params = -x\ncomment = a test's info file\n";
		scratch.put("QUEENS.INF", info);
		std::filesystem::create_directory(work / "tgz");
		const std::vector<std::string> shapes[] = {
			{test, answer},
			{test, answer, judge_answer_name},
			{test, answer, judge_answer_name, "QUEENS.INF"},
			{test, answer, "tgz", "."},
			{test, answer, judge_answer_name, "QUEENS.INF", "tgz", "."},
		};
		for (const std::vector<std::string> &arguments : shapes) {
			if (jury_answer && (arguments.size() < 3 || arguments[2] != judge_answer_name))
				continue;
			SCOPED_TRACE(words_of(arguments));
			program_output run = run_program(scratch, front.program, arguments);
			EXPECT_EQ(run.err, std::string(outcome.word) + " " + message + "\n" + fault_line);
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, outcome.ejudge_status);
			EXPECT_EQ(read_bytes(work / "QUEENS.INF"), info);
			EXPECT_TRUE(std::filesystem::is_empty(work / "tgz"));
		}
		// In every mode ejudge runs a checker in, the run gets the verdict and the score meant:
		// the maximum when accepted, 0 for a wrong answer; a presentation error and a failure
		// have none.
		const int meant = verdict == "ACC"    ? RUN_OK
				  : verdict == "WA"   ? RUN_WRONG_ANSWER_ERR
				  : verdict == "FAIL" ? RUN_CHECK_FAILED
						      : RUN_PRESENTATION_ERR;
		for (const ejudge_mode &mode : ejudge_modes()) {
			SCOPED_TRACE(mode.name);
			run_options options;
			options.environment = mode.environment;
			std::vector<std::string> arguments = {test, answer};
			if (jury_answer)
				arguments.push_back(judge_answer_name);
			program_output run = run_program(scratch, front.program, arguments, options);
			EXPECT_EQ(run.err, std::string(outcome.word) + " " + message + "\n" + fault_line);
			if (!mode.scoring || verdict == "FAIL") {
				EXPECT_EQ(run.out, "");
			}
			ejudge_reading reading = read_as_ejudge(mode, run);
			EXPECT_EQ(reading.status, meant) << run.out;
			EXPECT_EQ(reading.score, meant == RUN_OK ? mode.max_score
						 : meant == RUN_WRONG_ANSWER_ERR && mode.scoring ? 0
											  : -1)
				<< run.out;
			EXPECT_FALSE(reading.complained) << run.out;
		}
		break;
	}
	case convention::kattis: {
		int status = verdict == "ACC" ? 42 : verdict == "FAIL" ? 1 : 43;
		// The answer on standard input, from the file and through a pipe; the feedback
		// directory with and without its final separator.
		const std::string scripts[] = {
			"\"$0\" '" + test + "' " + judge_answer_name + " ../feedback/ <'" + answer + "'",
			"cat '" + answer + "' | \"$0\" '" + test + "' " + judge_answer_name + " ../feedback",
		};
		for (const std::string &script : scripts) {
			SCOPED_TRACE(script);
			const std::filesystem::path feedback = work / "../feedback";
			std::filesystem::remove_all(feedback);
			std::filesystem::create_directory(feedback);
			const std::set<std::string> names_before = names_in(work);
			program_output run = run_in_shell(scratch, script, front.program);
			// Nothing is written outside the feedback directory.
			EXPECT_EQ(names_in(work), names_before);
			EXPECT_EQ(run.status, status);
			EXPECT_EQ(run.out, "");
			if (verdict == "FAIL") {
				EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
				EXPECT_EQ(read_bytes(feedback / "judgeerror.txt"), message + "\n");
				EXPECT_FALSE(std::filesystem::exists(feedback / "judgemessage.txt"));
			} else {
				EXPECT_EQ(run.err, "");
				EXPECT_EQ(read_bytes(feedback / "judgemessage.txt"),
					  message + "\n" + (answer_fault.empty() ? "" : "standard input: " + answer_fault + "\n"));
				EXPECT_FALSE(std::filesystem::exists(feedback / "judgeerror.txt"));
			}
			// Teams see only the verdict, and there is no score.
			EXPECT_FALSE(std::filesystem::exists(feedback / "teammessage.txt"));
			EXPECT_FALSE(std::filesystem::exists(feedback / "score.txt"));
		}
		break;
	}
	case convention::cms: {
		// CMS's Batch task type passes the three files, BatchAndOutput also the kind of the test
		// (cms/grading/tasktypes/BatchAndOutput.py).
		const char *kinds[] = {nullptr, "batch", "outputonly"};
		const std::string translated = verdict == "ACC" ? "translate:success" : "translate:wrong";
		const std::string admin_fault = answer_fault.empty() ? "" : paths.answer_shown + ": " + answer_fault;
		for (const char *kind : kinds) {
			std::vector<std::string> arguments = {test, judge_answer_name, answer};
			if (kind)
				arguments.push_back(kind);
			SCOPED_TRACE(words_of(arguments));
			program_output run = run_program(scratch, front.program, arguments);
			if (verdict == "FAIL") {
				EXPECT_EQ(run.out, "");
				EXPECT_EQ(run.err, "cms_checker: " + message + "\n");
				EXPECT_EQ(run.status, 1);
				continue;
			}
			EXPECT_EQ(run.out, verdict == "ACC" ? "1.0\n" : "0.0\n");
			EXPECT_EQ(run.err, (front.verbose_feedback ? message : translated + "\nADMIN_MESSAGE: " + message) + "\n" +
						   (admin_fault.empty() ? "" : "ADMIN_MESSAGE: " + admin_fault + "\n"));
			EXPECT_EQ(run.status, 0);
			// Release 1.5.1 shows the first line to admins and contestants; the newest the first
			// line to both, the rest to the admins alone.
			cms_reading reading = read_as_cms(run.err);
			EXPECT_EQ(reading.first_line, front.verbose_feedback ? message : translated);
			EXPECT_FALSE(reading.refused);
			std::string admin_text = front.verbose_feedback ? "" : message;
			if (!admin_fault.empty())
				admin_text += (admin_text.empty() ? "" : " ") + admin_fault;
			EXPECT_EQ(reading.admin_text, admin_text);
			EXPECT_EQ(reading.unknown_lines, 0);
		}
		break;
	}
	}
	if (jury_answer)
		EXPECT_EQ(read_bytes(work / judge_answer_name), *jury_answer);
	else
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
		 "\"\\xef\\xbb\\xbf1\": the file begins with a UTF-8 byte order mark",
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
	const bool missing = std::string(c.name) == "missing answer file" && front.kind != convention::kattis;
	if (!missing)
		scratch.put("QUEENS.OUT", c.answer_file);
	expect_judged(front, scratch, c.verdict, c.message,
		      missing ? "cannot open: No such file or directory; the answer reads as empty" : "");
	if (front.kind == convention::testlib && c.xml_file) {
		run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", judge_answer_name, "../spelled.xml", "-appes"});
		EXPECT_EQ(read_bytes(scratch.work() / "../spelled.xml"),
			  read_bytes(std::filesystem::path(CONTEST_RESULTS_DIRECTORY) / c.xml_file));
	}
}

INSTANTIATE_TEST_SUITE_P(contest_systems, spelled_outcomes,
			 testing::Combine(testing::ValuesIn(front_ends()), testing::ValuesIn(spelled_cases())),
			 front_end_and_case<spelled_case>);

// The jury's answer that every front end is given beside the output, judged on the same walk of
// the test file: the output's verdict stands only where the jury's answer is accepted, and one
// that is not fails the judging with the reason and the hint that the files may be swapped. An
// empty jury's answer, or one of white space alone, is none given.
struct jury_case {
	const char *name;
	std::string test_file;
	std::string answer_file;
	std::string jury_answer;
	const char *verdict;
	std::string message;
};

inline void PrintTo(const jury_case &c, std::ostream *os) { *os << c.name; }

const std::string jury_not_accepted = "the jury's answer QUEENS.ANS is not accepted: ";
const std::string files_swapped = ": are the output and the answer swapped?";

const std::vector<jury_case> &jury_cases()
{
	static const std::vector<jury_case> cases = {
		{"a good jury's answer, an accepted output", "2 4 1", "2 4 1 3\n1\n", "3 1 4 2\n1\n", "ACC",
		 "ACC: all 2 tests passed"},
		{"a good jury's answer, an output off the board", "2 4 1", "2 4 1 3\n2\n", "3 1 4 2\n1\n", "WA",
		 "WA: test 2 of 2 (1 \u00d7 1), row 1: the column \"2\" at line 2, column 1 is off the board, whose columns are 1 to 1"},
		{"a good jury's answer, an output with a number too many", "2 4 1", "2 4 1 3\n1\n7\n", "3 1 4 2\n1\n",
		 "PE", "PE: all 2 tests passed, but the answer goes on with the number \"7\" at line 3, column 1"},
		// The output fails in the first test, the jury's answer is judged on through the second,
		// a larger board: the message is of the output's board.
		{"a good jury's answer, an output that fails before it ends", "2 4 5", "1 2 3 4\n1 3 5 2 4\n",
		 "2 4 1 3\n1 3 5 2 4\n", "WA",
		 "WA: test 1 of 2 (4 \u00d7 4): the queens in rows 1 and 2 attack each other along a diagonal (columns 1 and 2)"},
		{"a wrong jury's answer", "2 4 1", "2 4 1 3\n1\n", "2 4 1 3\n1\n5\n", "FAIL",
		 jury_not_accepted + "all 2 tests passed, but the answer goes on with the number \"5\" at line 3, column 1" +
			 files_swapped},
		// The jury's answer fails in a later test than the output: its own board is said.
		{"a jury's answer wrong after the output", "2 4 5", "1 2 3 4\n1 3 5 2 4\n", "2 4 1 3\n1 3 5 2 2\n",
		 "FAIL",
		 jury_not_accepted + "test 2 of 2 (5 \u00d7 5): the queens in rows 4 and 5 attack each other along column 2" +
			 files_swapped},
		// testlib's order given to CMS, or the output and the answer exchanged: the contestant's
		// output stands where the jury's answer belongs.
		{"swapped files", "2 4 1", "3 1 4 2\n1\n", "2 4\n", "FAIL",
		 jury_not_accepted +
			 "test 1 of 2 (4 \u00d7 4), row 3: a column was expected at line 2, column 1, but the answer ends there" +
			 files_swapped},
		{"a jury's answer that begins with a byte order mark", "1 1", "1\n", "\xef\xbb\xbf" "1\n", "FAIL",
		 jury_not_accepted +
			 "test 1 of 1 (1 \u00d7 1), row 1: a column was expected at line 1, column 1, but the answer holds "
			 "\"\\xef\\xbb\\xbf1\": the file begins with a UTF-8 byte order mark" +
			 files_swapped},
		{"an empty jury's answer", "1 4", "1 2 3 4", "", "WA",
		 "WA: test 1 of 1 (4 \u00d7 4): the queens in rows 1 and 2 attack each other along a diagonal (columns 1 and 2)"},
		{"a jury's answer of white space only", "1 4", "2 4 1 3", " \r\n\t\n\n", "ACC", "ACC: the one test passed"},
		// The walk goes on for the jury's answer after the output failed, and meets a broken test
		// file, which no answer can pass.
		{"a broken test file after the output failed", "2 4 x", "1 2 3 4", "2 4 1 3 1", "FAIL",
		 "QUEENS.IN:1:5: test 2 of 2: the board size \"x\" is invalid: not a number"},
		{"a board too large after the output failed", "2 4 5002", "1 2 3 4", "2 4 1 3", "FAIL",
		 "QUEENS.IN:1:5: test 2 of 2: the board size \"5002\" is too large (at most 5001)"},
		// A test file broken at its start is said as such, whatever the jury's answer holds.
		{"a test file broken at its start", "x", "1", "1", "FAIL",
		 "QUEENS.IN:1:1: the number of tests \"x\" is invalid: not a number"},
	};
	return cases;
}

class jury_answers : public testing::TestWithParam<std::tuple<front_end, jury_case>> {};

TEST_P(jury_answers, decide_whether_the_verdict_stands)
{
	const auto &[front, c] = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", c.test_file);
	scratch.put("QUEENS.OUT", c.answer_file);
	scratch.put(judge_answer_name, c.jury_answer);
	expect_judged(front, scratch, c.verdict, c.message, "", {}, &c.jury_answer);
	expect_task_files_kept(scratch, c.test_file, c.answer_file);
}

INSTANTIATE_TEST_SUITE_P(contest_systems, jury_answers,
			 testing::Combine(testing::ValuesIn(front_ends()), testing::ValuesIn(jury_cases())),
			 front_end_and_case<jury_case>);

// Paths too long for a line: where a message would not fit its line, the file's name gives way
// in its middle to "…", between whole characters and escapes, and the place and the reason stay
// whole; a line that fits is as it was. Every message's room is 511 bytes.
std::string path_of(const std::string &folder, int depth, const std::string &file)
{
	std::string path;
	for (int i = 0; i < depth; ++i)
		path += folder + "/";
	return path + file;
}

// `shown` with its middle given way: its first `head` bytes, "…", its last `tail`.
std::string given_way(const std::string &shown, std::size_t head, std::size_t tail)
{
	return shown.substr(0, head) + "\u2026" + shown.substr(shown.size() - tail);
}

struct long_path_case {
	const char *name;
	task_paths paths;        // the answer's name as shown, where the answer is missing
	bool test_file_there;    // "1 5002" at paths.test; else none there (an answer's case has "1 4" there)
	const char *verdict;
	std::string message;
};

inline void PrintTo(const long_path_case &c, std::ostream *os) { *os << c.name; }

const std::vector<long_path_case> &long_path_cases()
{
	const std::string too_large = ":2:1: test 1 of 1: the board size \"5002\" is too large (at most 5001)";
	const std::string missing = ": cannot open: No such file or directory";
	const std::string deep = path_of(std::string(110, 'd'), 4, "QUEENS.IN");
	std::string e_folder, e_shown, control_folder = "a" + std::string(120, '\x01'), control_shown = "a";
	for (int i = 0; i < 60; ++i) {
		e_folder += "\u00e9";
		e_shown += "\\xc3\\xa9";
	}
	for (int i = 0; i < 120; ++i)
		control_shown += "\\x01";
	// 471 bytes, and the 40 of the reason: the line's 511 bytes.
	const std::string fitting = path_of(std::string(200, 'x'), 2, std::string(59, 'y') + "/QUEENS.IN");
	const std::string one_more = path_of(std::string(200, 'x'), 2, std::string(60, 'y') + "/QUEENS.IN");
	const std::string answer = path_of(std::string(150, 'o'), 3, "QUEENS.OUT");
	static const std::vector<long_path_case> cases = {
		{"a test file four folders of 110 bytes deep", {deep}, true, "FAIL", given_way(deep, 220, 220) + too_large},
		{"a test file under folders of 60 accented letters", {path_of(e_folder, 4, "QUEENS.IN")}, true, "FAIL",
		 given_way(path_of(e_shown, 4, "QUEENS.IN"), 216, 218) + too_large},
		{"a test file under folders of control bytes", {path_of(control_folder, 2, "QUEENS.IN")}, true, "FAIL",
		 given_way(path_of(control_shown, 2, "QUEENS.IN"), 217, 222) + too_large},
		{"a missing test file whose line fits exactly", {fitting}, false, "FAIL", fitting + missing},
		{"a missing test file one byte longer", {one_more}, false, "FAIL", given_way(one_more, 234, 234) + missing},
		{"a missing answer file under long folders", {"QUEENS.IN", answer, given_way(answer, 220, 221)}, false, "CRV",
		 "CRV: test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, but the answer ends there"},
	};
	return cases;
}

class each_front_end_on_a_long_path : public testing::TestWithParam<std::tuple<front_end, long_path_case>> {};

TEST_P(each_front_end_on_a_long_path, the_name_gives_way_in_its_middle_never_the_place_nor_the_reason)
{
	const auto &[front, c] = GetParam();
	scratch_directory scratch;
	const bool answer_missing = c.paths.answer != "QUEENS.OUT";
	if (answer_missing) {
		scratch.put("QUEENS.IN", "1 4");
	} else {
		scratch.put("QUEENS.OUT", "1");
		if (c.test_file_there) {
			std::filesystem::create_directories((scratch.work() / c.paths.test).parent_path());
			scratch.put(c.paths.test, "1\n5002\n");
		}
	}
	expect_judged(front, scratch, c.verdict, c.message,
		      answer_missing ? "cannot open: No such file or directory; the answer reads as empty" : "", c.paths);
}

// The validator's answer is standard input, which the contest system opens: it has no name.
std::vector<std::tuple<front_end, long_path_case>> long_path_front_end_cases()
{
	std::vector<std::tuple<front_end, long_path_case>> cases;
	for (const front_end &front : front_ends())
		for (const long_path_case &c : long_path_cases())
			if (front.kind != convention::kattis || c.paths.answer == "QUEENS.OUT")
				cases.push_back({front, c});
	return cases;
}

INSTANTIATE_TEST_SUITE_P(contest_systems, each_front_end_on_a_long_path, testing::ValuesIn(long_path_front_end_cases()),
			 front_end_and_case<long_path_case>);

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

// An answer that cannot be opened or read for a fault of its own (missing, a directory, no read
// permission; for the validator, standard input from a directory) is an empty answer, as it is
// for the checker, and each program tells the judges why in one line where only they look:
// their configuration may name the wrong file. The verdict and the exit status are those of an
// empty answer, byte for byte.
struct unreadable_answer {
	const char *name;
	enum { missing, directory, no_permission } kind;
	const char *fault; // what the judges are told of the answer
};

inline void PrintTo(const unreadable_answer &c, std::ostream *os) { *os << c.name; }

const unreadable_answer unreadable_answers[] = {
	{"missing", unreadable_answer::missing, "cannot open: No such file or directory; the answer reads as empty"},
	{"a directory", unreadable_answer::directory, "cannot read: Is a directory; the answer reads as ending there"},
	{"without read permission", unreadable_answer::no_permission,
	 "cannot open: Permission denied; the answer reads as empty"},
};

class each_front_end_on_an_unreadable_answer
	: public testing::TestWithParam<std::tuple<front_end, unreadable_answer>> {};

TEST_P(each_front_end_on_an_unreadable_answer, is_an_empty_answer_and_the_judges_are_told)
{
	const auto &[front, c] = GetParam();
	const bool validator = front.kind == convention::kattis;
	scratch_directory scratch;
	if (c.kind == unreadable_answer::no_permission) {
		if (!scratch.run_as_unprivileged_user(front.program))
			GTEST_SKIP() << "root reads every file, and nobody cannot run the program here";
		// Where the result files go.
		std::filesystem::permissions(scratch.work().parent_path(), std::filesystem::perms::others_write,
					     std::filesystem::perm_options::add);
	}
	scratch.put("QUEENS.IN", "1 4");
	const std::string message = "CRV: test 1 of 1 (4 \u00d7 4), row 1: a column was expected at line 1, column 1, "
				    "but the answer ends there";
	if (validator) {
		std::filesystem::create_directory(scratch.work() / "answer");
		std::filesystem::create_directory(scratch.work() / "feedback");
		run_options options;
		options.stdin_from = scratch.work() / "answer";
		program_output run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.ANS", "feedback"}, options);
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgemessage.txt"),
			  message + "\nstandard input: " + c.fault + "\n");
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, 43);
		return;
	}
	if (c.kind == unreadable_answer::directory)
		std::filesystem::create_directory(scratch.work() / "QUEENS.OUT");
	if (c.kind == unreadable_answer::no_permission) {
		// Were it read, the answer would be accepted.
		scratch.put("QUEENS.OUT", "2 4 1 3");
		std::filesystem::permissions(scratch.work() / "QUEENS.OUT", std::filesystem::perms::none);
	}
	expect_judged(front, scratch, "CRV", message, c.fault);
}

// The validator's answer is standard input, which the contest system opens: of these, only a
// directory can come there.
std::vector<std::tuple<front_end, unreadable_answer>> unreadable_answer_cases()
{
	std::vector<std::tuple<front_end, unreadable_answer>> cases;
	for (const front_end &front : front_ends())
		for (const unreadable_answer &c : unreadable_answers)
			if (front.kind != convention::kattis || c.kind == unreadable_answer::directory)
				cases.push_back({front, c});
	return cases;
}

INSTANTIATE_TEST_SUITE_P(contest_systems, each_front_end_on_an_unreadable_answer,
			 testing::ValuesIn(unreadable_answer_cases()), front_end_and_case<unreadable_answer>);

// Any other error at the answer's open or read is the judging system's: the judging fails as a
// broken test file does, never a verdict. Reading /proc/self/mem at its start is an I/O error on
// every Linux; a limit of four descriptors leaves room for the three streams and the test file.
// The validator's answer is standard input, opened by the contest system: its fault there is a
// closed one.
TEST_P(each_front_end, an_answer_the_judges_side_cannot_read_fails_the_judging)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	if (front.kind == convention::kattis) {
		const std::filesystem::path feedback = scratch.work() / "feedback";
		std::filesystem::create_directory(feedback);
		run_options options;
		options.stdin_closed = true;
		program_output run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.ANS", "feedback"}, options);
		const std::string message = "standard input is closed: the team's output cannot be read";
		EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
		EXPECT_EQ(read_bytes(feedback / "judgeerror.txt"), message + "\n");
		EXPECT_FALSE(std::filesystem::exists(feedback / "judgemessage.txt"));
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, 1);
		return;
	}
	std::filesystem::create_symlink("/proc/self/mem", scratch.work() / "QUEENS.OUT");
	expect_judged(front, scratch, "FAIL", "QUEENS.OUT: cannot read: Input/output error");

	// Were it read, this answer would be accepted.
	std::filesystem::remove(scratch.work() / "QUEENS.OUT");
	scratch.put("QUEENS.OUT", "2 4 1 3");
	run_options four_descriptors;
	four_descriptors.open_files_limit = 4;
	const std::vector<std::string> arguments = named_answer_arguments(front);
	program_output run = run_program(scratch, front.program, arguments, four_descriptors);
	const std::string message = "QUEENS.OUT: cannot open: Too many open files";
	EXPECT_EQ(run.err, (front.kind == convention::cms ? "cms_checker: " : "FAIL ") + message + "\n");
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.status, front.kind == convention::testlib ? 3 : front.kind == convention::ejudge ? 6 : 1);
}

// A jury's answer that the judge's side cannot read (an I/O error) or open (the descriptors run
// out at its open, one after the test file and the output) fails the judging as the output's
// does, with the one line that names it: it is never taken for none given.
TEST_P(each_front_end, a_jury_answer_the_judges_side_cannot_read_fails_the_judging)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	std::filesystem::create_symlink("/proc/self/mem", scratch.work() / judge_answer_name);
	const std::string message = "QUEENS.ANS: cannot read: Input/output error";
	if (front.kind == convention::kattis) {
		std::filesystem::create_directory(scratch.work() / "feedback");
		program_output run = run_program(scratch, front.program, {"QUEENS.IN", judge_answer_name, "feedback"},
						 with_input(scratch.work() / "QUEENS.OUT"));
		EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgeerror.txt"), message + "\n");
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, 1);
		return;
	}
	const std::string prefix = front.kind == convention::cms ? "cms_checker: " : "FAIL ";
	const int status = front.kind == convention::testlib ? 3 : front.kind == convention::ejudge ? 6 : 1;
	program_output run = run_program(scratch, front.program, named_answer_arguments(front));
	EXPECT_EQ(run.err, prefix + message + "\n");
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.status, status);

	std::filesystem::remove(scratch.work() / judge_answer_name);
	scratch.put(judge_answer_name, "3 1 4 2");
	run_options five_descriptors;
	five_descriptors.open_files_limit = 5;
	run = run_program(scratch, front.program, named_answer_arguments(front), five_descriptors);
	EXPECT_EQ(run.err, prefix + "QUEENS.ANS: cannot open: Too many open files\n");
	EXPECT_EQ(run.out, "");
	EXPECT_EQ(run.status, status);
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
}

// A closed standard input is no file for the programs that name their answer: opened again on
// /dev/null, it cannot take the place of a file they open, and they judge as ever.
TEST_P(each_front_end, a_closed_standard_input_changes_nothing_where_the_answer_is_named)
{
	const front_end &front = GetParam();
	if (front.kind == convention::kattis)
		GTEST_SKIP() << "the validator's standard input is the team's output: a closed one fails the judging";
	for (const char *answer : {"2 4 1 3", "2 4 1 3 5", "1 2 3 4"}) {
		SCOPED_TRACE(answer);
		scratch_directory scratch;
		scratch.put("QUEENS.IN", "1 4");
		scratch.put("QUEENS.OUT", answer);
		const std::vector<std::string> arguments = named_answer_arguments(front);
		run_options closed;
		closed.stdin_closed = true;
		const program_output expected = run_program(scratch, front.program, arguments);
		const program_output run = run_program(scratch, front.program, arguments, closed);
		EXPECT_EQ(run.out, expected.out);
		EXPECT_EQ(run.err, expected.err);
		EXPECT_EQ(run.status, expected.status);
		expect_task_files_kept(scratch, "1 4", answer);
	}
}

// Standard error that cannot be written, where the message is part of the outcome (testlib's
// line, the log ejudge keeps and in testlib_mode scores, CMS's text): the judging fails as for
// standard output that cannot be written, and no score goes out without its message. A testlib
// result file holds the message itself, and the validator writes its message to the feedback
// directory: they judge as ever.
TEST_P(each_front_end, a_message_that_standard_error_cannot_take_fails_the_judging)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	const std::string to_full = " 2>/dev/full";
	const std::string message = "ACC: the one test passed";
	switch (front.kind) {
	case convention::testlib: {
		program_output run = run_in_shell(scratch, "\"$0\" QUEENS.IN QUEENS.OUT QUEENS.ANS" + to_full, front.program);
		EXPECT_EQ(run.status, 3);
		EXPECT_EQ(run.out, "");
		run = run_in_shell(scratch, "\"$0\" QUEENS.IN QUEENS.OUT QUEENS.ANS result.txt" + to_full, front.program);
		EXPECT_EQ(run.status, 0);
		EXPECT_EQ(read_bytes(scratch.work() / "result.txt"), message);
		break;
	}
	case convention::ejudge:
		for (const ejudge_mode &mode : ejudge_modes()) {
			SCOPED_TRACE(mode.name);
			std::string script = "\"$0\" QUEENS.IN QUEENS.OUT" + to_full;
			for (const std::string &variable : mode.environment)
				script = variable + " " + script;
			program_output run = run_in_shell(scratch, script, front.program);
			EXPECT_EQ(run.status, 6);
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(read_as_ejudge(mode, run).status, RUN_CHECK_FAILED);
		}
		break;
	case convention::kattis: {
		std::filesystem::create_directory(scratch.work() / "feedback");
		program_output run =
			run_in_shell(scratch, "\"$0\" QUEENS.IN QUEENS.ANS feedback <QUEENS.OUT" + to_full, front.program);
		EXPECT_EQ(run.status, 42);
		EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgemessage.txt"), message + "\n");
		break;
	}
	case convention::cms: {
		program_output run = run_in_shell(scratch, "\"$0\" QUEENS.IN QUEENS.ANS QUEENS.OUT" + to_full, front.program);
		EXPECT_EQ(run.status, 1);
		EXPECT_EQ(run.out, "");
		break;
	}
	}
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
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
		// The fourth argument is one of BatchAndOutput's two words, exactly.
		argument_lists = {{},
				  {"QUEENS.IN", "QUEENS.OUT"},
				  {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT", "extra"},
				  {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT", "Batch"},
				  {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT", ""},
				  {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT", "batch", "outputonly"}};
		expected_err = "cms_checker: usage: cms_checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [batch | outputonly]\n";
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

// --version alone is the program's name and release, and nothing is judged; with anything more
// it is no request for the version.
TEST_P(each_front_end, version_alone_says_the_name_and_release)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	program_output run = run_program(scratch, front.program, {"--version"});
	EXPECT_EQ(run.out, front.behaves_as + " " QUEENS_RELEASE "\n");
	EXPECT_EQ(run.err, "");
	EXPECT_EQ(run.status, 0);
	run = run_program(scratch, front.program, {"--version", "--version", "--version", "--version"});
	EXPECT_EQ(run.out.find(QUEENS_RELEASE), std::string::npos) << run.out;
	EXPECT_NE(run.status, 0);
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

// A result file that is the test file, the output or the answer, by its own name, another
// path, a symbolic or a hard link, is refused before anything is written: the test would be
// lost, or the contestant's answer replaced by the result.
TEST_P(each_testlib_checker, a_result_file_that_is_another_of_its_files_is_refused)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	scratch.put("QUEENS.ANS", "3 1 4 2");
	std::filesystem::create_symlink("QUEENS.OUT", scratch.work() / "output-link");
	std::filesystem::create_hard_link(scratch.work() / "QUEENS.IN", scratch.work() / "test-link");
	const struct {
		const char *result;
		const char *is; // what the message calls the file
	} cases[] = {
		{"QUEENS.IN", "the test file, QUEENS.IN"},   {"QUEENS.OUT", "the output, QUEENS.OUT"},
		{"QUEENS.ANS", "the answer, QUEENS.ANS"},    {"./QUEENS.OUT", "the output, QUEENS.OUT"},
		{"output-link", "the output, QUEENS.OUT"}, {"test-link", "the test file, QUEENS.IN"},
	};
	for (const auto &c : cases) {
		for (const bool appes : {false, true}) {
			std::vector<std::string> arguments = {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", c.result};
			if (appes)
				arguments.push_back("-appes");
			SCOPED_TRACE(words_of(arguments));
			program_output run = run_program(scratch, front.program, arguments);
			EXPECT_EQ(run.err, std::string("FAIL ") + c.result + ": the result file is the same file as " + c.is +
						   ": writing the result would overwrite it\n");
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, 3);
			expect_task_files_kept(scratch, "1 4", "2 4 1 3");
			EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.ANS"), "3 1 4 2");
		}
	}
	// The judges' answer is never opened, so it need not exist; nor may the result create it.
	std::filesystem::remove(scratch.work() / "QUEENS.ANS");
	program_output run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "QUEENS.ANS"});
	EXPECT_EQ(run.status, 3);
	EXPECT_FALSE(std::filesystem::exists(scratch.work() / "QUEENS.ANS"));
}

// Every line on standard error that names a file names it escaped, as the message does, so that
// a control byte in a name can neither end the line nor reach the terminal.
TEST_P(each_testlib_checker, a_file_name_on_standard_error_is_escaped)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("ANSWER\n\033[31m", "2 4 1 3");
	const struct {
		std::vector<std::string> arguments;
		std::string err;
		int status;
	} cases[] = {
		{{"QUEENS.IN", "ANSWER\n\033[31m", "QUEENS.ANS", "result\x01\xff.txt"},
		 "testlib_checker: the message is in result\\x01\\xff.txt\n", 0},
		{{"QUEENS.IN", "ANSWER\n\033[31m", "QUEENS.ANS", "ANSWER\n\033[31m", "-appes"},
		 "FAIL ANSWER\\x0a\\x1b[31m: the result file is the same file as the output, ANSWER\\x0a\\x1b[31m: "
		 "writing the result would overwrite it\n",
		 3},
		{{"QUEENS.IN", "ANSWER\n\033[31m", "QUEENS.ANS", "no\rsuch/result"},
		 "FAIL no\\x0dsuch/result: cannot write the outcome \"ok\": No such file or directory\n", 3},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(words_of(c.arguments));
		program_output run = run_program(scratch, front.program, c.arguments);
		EXPECT_EQ(run.err, c.err);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.status, c.status);
	}
	EXPECT_EQ(read_bytes(scratch.work() / "result\x01\xff.txt"), "ACC: the one test passed");
	EXPECT_EQ(read_bytes(scratch.work() / "ANSWER\n\033[31m"), "2 4 1 3");
}

// A result file is written whole or not at all: two runs into one file leave one whole message.
TEST_P(each_testlib_checker, two_runs_into_one_result_file_leave_one_whole_message)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("A.OUT", accepted_answer);
	scratch.put("B.OUT", short_answer);
	expect_whole_messages(each_rounds_file(scratch, front.program,
					       "\"$0\" QUEENS.IN A.OUT QUEENS.ANS result 2>/dev/null & "
					       "\"$0\" QUEENS.IN B.OUT QUEENS.ANS result 2>/dev/null & wait; cat result",
					       concurrent_rounds),
			      "");
	EXPECT_EQ(names_in(scratch.work()), (std::set<std::string>{"QUEENS.IN", "A.OUT", "B.OUT", "result"}));
}

// A result file that is no regular file has nothing a rename could replace, and is written as
// it is: a device, a pipe, and a symbolic link, which is followed (to standard output, to a
// file), never replaced. The system's own files are reached through links in the scratch
// folder, so that a writer that replaced what it was given (as a mutation run makes one)
// replaces a link, never /dev/null.
TEST_P(each_testlib_checker, a_result_file_that_is_no_regular_file_is_written_as_it_is)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	scratch.put("target", "an old result");
	std::filesystem::create_symlink("target", scratch.work() / "link");
	std::filesystem::create_symlink("/dev/stdout", scratch.work() / "stdout");
	std::filesystem::create_symlink("/dev/null", scratch.work() / "null");
	const std::string message = "ACC: the one test passed";
	program_output run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "stdout"});
	EXPECT_EQ(run.out, message);
	EXPECT_EQ(run.err, "testlib_checker: the message is in stdout\n");
	EXPECT_EQ(run.status, 0);
	EXPECT_TRUE(std::filesystem::is_symlink(scratch.work() / "stdout"));
	run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "link"});
	EXPECT_EQ(run.status, 0);
	EXPECT_TRUE(std::filesystem::is_symlink(scratch.work() / "link"));
	EXPECT_EQ(read_bytes(scratch.work() / "target"), message);
	run = run_program(scratch, front.program, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "null"});
	EXPECT_EQ(run.err, "testlib_checker: the message is in null\n");
	EXPECT_EQ(run.status, 0);
	EXPECT_TRUE(std::filesystem::is_symlink(scratch.work() / "null"));
	EXPECT_TRUE(std::filesystem::is_character_file(scratch.work() / "null"));
	EXPECT_EQ(names_in(scratch.work()),
		  (std::set<std::string>{"QUEENS.IN", "QUEENS.OUT", "target", "link", "stdout", "null"}));
}

// A result that cannot be written leaves the file that was there as it was, and no temporary:
// a folder the checker cannot write to, where the old file itself could be written, and a write
// that fails (a full disk).
TEST_P(each_testlib_checker, a_result_that_cannot_be_written_leaves_the_old_file_as_it_was)
{
	const front_end &front = GetParam();
	for (const bool no_file_growth : {false, true}) {
		SCOPED_TRACE(no_file_growth ? "no file may grow" : "the folder cannot be written");
		scratch_directory scratch;
		scratch.put_task("1 4", "2 4 1 3");
		for (const char *appes : {"", " -appes"}) {
			scratch.put("result", "an old result");
			std::filesystem::permissions(scratch.work() / "result", std::filesystem::perms::all);
			program_output run;
			if (!run_where_writes_fail(scratch, front.program, scratch.work(), no_file_growth,
						   std::string("\"$0\" QUEENS.IN QUEENS.OUT QUEENS.ANS result") + appes, &run))
				GTEST_SKIP() << "nobody cannot run the program here, and root writes in every folder";
			EXPECT_EQ(run.err, std::string("FAIL result: cannot write the outcome \"ok\": ") +
						   (no_file_growth ? "File too large" : "Permission denied") + "\n");
			EXPECT_EQ(run.status, 3);
			EXPECT_EQ(read_bytes(scratch.work() / "result"), "an old result");
			EXPECT_EQ(names_in(scratch.work()), (std::set<std::string>{"QUEENS.IN", "QUEENS.OUT", "result"}));
		}
	}
}

INSTANTIATE_TEST_SUITE_P(contest_systems, each_testlib_checker, testing::ValuesIn(front_ends_of(convention::testlib)),
			 front_end_name);

class each_kattis_validator : public testing::TestWithParam<front_end> {};

// A feedback directory that is empty (which would put the feedback at the root), missing or a
// file is a judge error: only standard error says so, and no file is written anywhere.
TEST_P(each_kattis_validator, a_feedback_directory_that_is_none_is_a_judge_error_that_writes_nothing)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	scratch.put("feedback.txt", "kept");
	const struct {
		const char *dir;
		const char *reason;
		const char *shown = nullptr; // the name in the message, where it is escaped
	} cases[] = {
		{"", "it is empty"},
		{"missing", "No such file or directory"},
		{"missing/", "No such file or directory"},
		{"feedback.txt", "not a directory"},
		{"feedback.txt/", "not a directory"},
		{"missing\n\033[31m/", "No such file or directory", "missing\\x0a\\x1b[31m/"},
		// A backslash is a byte of the name here, no separator: this folder is not there.
		{"feedback.txt\\", "No such file or directory"},
	};
	const std::filesystem::path at_root[] = {"/judgemessage.txt", "/judgeerror.txt", "/teammessage.txt"};
	std::vector<bool> at_root_before;
	for (const auto &path : at_root)
		at_root_before.push_back(std::filesystem::exists(path));
	for (const auto &c : cases) {
		for (const bool with_flag : {false, true}) {
			std::vector<std::string> arguments = {"QUEENS.IN", "QUEENS.ANS", c.dir};
			if (with_flag)
				arguments.push_back("case_sensitive");
			SCOPED_TRACE(words_of(arguments));
			program_output run = run_program(scratch, front.program, arguments, with_input(scratch.work() / "QUEENS.OUT"));
			EXPECT_EQ(run.err, std::string("kattis_validator: feedback directory \"") + (c.shown ? c.shown : c.dir) +
						   "\": " + c.reason + "; nothing is written\n");
			EXPECT_EQ(run.out, "");
			EXPECT_EQ(run.status, 1);
			EXPECT_EQ(names_in(scratch.work()), (std::set<std::string>{"QUEENS.IN", "QUEENS.OUT", "feedback.txt"}));
			EXPECT_EQ(read_bytes(scratch.work() / "feedback.txt"), "kept");
			expect_task_files_kept(scratch, "1 4", "2 4 1 3");
			for (std::size_t i = 0; i < std::size(at_root); ++i)
				EXPECT_EQ(std::filesystem::exists(at_root[i]), at_root_before[i]) << at_root[i];
		}
	}
}

// The feedback is written whole or not at all: two runs into one feedback directory leave one
// whole message.
TEST_P(each_kattis_validator, two_runs_into_one_feedback_directory_leave_one_whole_message)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put("QUEENS.IN", "1 4");
	scratch.put("A.OUT", accepted_answer);
	scratch.put("B.OUT", short_answer);
	std::filesystem::create_directory(scratch.work() / "feedback");
	expect_whole_messages(each_rounds_file(scratch, front.program,
					       "\"$0\" QUEENS.IN QUEENS.ANS feedback <A.OUT & "
					       "\"$0\" QUEENS.IN QUEENS.ANS feedback <B.OUT & wait; cat feedback/judgemessage.txt",
					       concurrent_rounds),
			      "\n");
	EXPECT_EQ(names_in(scratch.work() / "feedback"), std::set<std::string>{"judgemessage.txt"});
}

// Feedback that cannot be written leaves the files that were there as they were, and no
// temporary: a feedback directory the validator cannot write to, where the old files themselves
// could be written, and a write that fails (a full disk). The judgement and the reason are still
// on standard error.
TEST_P(each_kattis_validator, feedback_that_cannot_be_written_leaves_the_old_files_as_they_were)
{
	const front_end &front = GetParam();
	for (const bool no_file_growth : {false, true}) {
		SCOPED_TRACE(no_file_growth ? "no file may grow" : "the folder cannot be written");
		scratch_directory scratch;
		scratch.put_task("1 4", "2 4 1 3");
		const std::filesystem::path feedback = scratch.work() / "feedback";
		std::filesystem::create_directory(feedback);
		for (const char *name : {"judgemessage.txt", "judgeerror.txt"}) {
			write_bytes(feedback / name, std::string("an old ") + name);
			std::filesystem::permissions(feedback / name, std::filesystem::perms::all);
		}
		for (const char *flag : {"", " flag"}) {
			SCOPED_TRACE(flag);
			program_output run;
			if (!run_where_writes_fail(scratch, front.program, feedback, no_file_growth,
						   std::string("\"$0\" QUEENS.IN QUEENS.ANS feedback") + flag + " <QUEENS.OUT", &run))
				GTEST_SKIP() << "nobody cannot run the program here, and root writes in every folder";
			const std::string reason = no_file_growth ? "File too large" : "Permission denied";
			const std::string error =
				flag[0] ? "unknown flag \"flag\": this output validator takes none; usage: kattis_validator "
					  "INPUT JUDGE_ANSWER FEEDBACK_DIR < team_output"
					: "feedback/judgemessage.txt: cannot write the verdict ACC: " + reason;
			EXPECT_EQ(run.err, "kattis_validator: " + error + "\nkattis_validator: feedback/judgeerror.txt: cannot write: " +
						   reason + "\n");
			EXPECT_EQ(run.status, 1);
			EXPECT_EQ(read_bytes(feedback / "judgemessage.txt"), "an old judgemessage.txt");
			EXPECT_EQ(read_bytes(feedback / "judgeerror.txt"), "an old judgeerror.txt");
			EXPECT_EQ(names_in(feedback), (std::set<std::string>{"judgemessage.txt", "judgeerror.txt"}));
		}
	}
}

INSTANTIATE_TEST_SUITE_P(contest_systems, each_kattis_validator, testing::ValuesIn(front_ends_of(convention::kattis)),
			 front_end_name);

// A backslash separates a path's parts on Windows only: here the feedback directory "fb\" is a
// folder of its own, beside "fb", and the feedback lands in it.
TEST_P(each_kattis_validator, a_backslash_ends_no_feedback_directory_but_on_windows)
{
	const front_end &front = GetParam();
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	std::filesystem::create_directory(scratch.work() / "fb");
	for (const char *flag : {"flag", ""}) {
		std::filesystem::remove_all(scratch.work() / "fb\\");
		std::filesystem::create_directory(scratch.work() / "fb\\");
		std::vector<std::string> arguments = {"QUEENS.IN", "QUEENS.ANS", "fb\\"};
		if (flag[0])
			arguments.push_back(flag);
		SCOPED_TRACE(words_of(arguments));
		program_output run = run_program(scratch, front.program, arguments, with_input(scratch.work() / "QUEENS.OUT"));
		EXPECT_EQ(run.status, flag[0] ? 1 : 42);
		EXPECT_EQ(names_in(scratch.work()), (std::set<std::string>{"QUEENS.IN", "QUEENS.OUT", "fb", "fb\\"}));
		EXPECT_TRUE(std::filesystem::is_empty(scratch.work() / "fb"));
		EXPECT_EQ(names_in(scratch.work() / "fb\\"),
			  (std::set<std::string>{flag[0] ? "judgeerror.txt" : "judgemessage.txt"}));
	}
	EXPECT_EQ(read_bytes(scratch.work() / "fb\\" / "judgemessage.txt"), "ACC: the one test passed\n");
}

// No flag is defined for the output validator: one in the problem's configuration is a mistake
// that must not pass unnoticed.
TEST(kattis_validator, a_flag_is_a_judge_error_that_names_it)
{
	for (const std::string &program : {program_named("kattis_validator"), program_named("kattis_validator_source_as_Kattis_builds_it")}) {
		scratch_directory scratch;
		scratch.put("QUEENS.IN", "1 4");
		scratch.put("QUEENS.OUT", "2 4 1 3");
		std::filesystem::create_directory(scratch.work() / "feedback");
		// The flag is quoted escaped, as a file name is: the message stays one printable line.
		for (const auto &[flag, shown] : {std::pair<std::string, std::string>{"case_sensitive", "case_sensitive"},
						  {"case\nsensitive\033", "case\\x0asensitive\\x1b"}}) {
			program_output run = run_program(scratch, program, {"QUEENS.IN", "QUEENS.ANS", "feedback/", flag},
							 with_input(scratch.work() / "QUEENS.OUT"));
			const std::string message = "unknown flag \"" + shown + "\": this output validator takes none; "
						    "usage: kattis_validator INPUT JUDGE_ANSWER FEEDBACK_DIR < team_output";
			EXPECT_EQ(run.status, 1);
			EXPECT_EQ(run.err, "kattis_validator: " + message + "\n");
			EXPECT_EQ(read_bytes(scratch.work() / "feedback" / "judgeerror.txt"), message + "\n");
			EXPECT_FALSE(std::filesystem::exists(scratch.work() / "feedback" / "judgemessage.txt"));
		}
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

	// A directory where the judge message belongs.
	std::filesystem::create_directories(scratch.work() / "feedback" / "judgemessage.txt");
	run = run_program(scratch, program_named("kattis_validator"), {"QUEENS.IN", "QUEENS.ANS", "feedback"},
			  with_input(scratch.work() / "QUEENS.OUT"));
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err.rfind("kattis_validator: feedback/judgemessage.txt: cannot write the verdict ACC: Is a directory\n", 0), 0u) << run.err;
	// The feedback directory's name escaped, there and in judgeerror.txt.
	std::filesystem::create_directories(scratch.work() / "feed\033back" / "judgemessage.txt");
	run = run_program(scratch, program_named("kattis_validator"), {"QUEENS.IN", "QUEENS.ANS", "feed\033back"},
			  with_input(scratch.work() / "QUEENS.OUT"));
	const std::string unwritten = "feed\\x1bback/judgemessage.txt: cannot write the verdict ACC: Is a directory";
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err, "kattis_validator: " + unwritten + "\n");
	EXPECT_EQ(read_bytes(scratch.work() / "feed\033back" / "judgeerror.txt"), unwritten + "\n");

	run_options full;
	full.stdout_to = "/dev/full";
	// The CMake-built cms_checker comes first.
	const front_end cms = front_ends_of(convention::cms).front();
	run = run_program(scratch, cms.program, {"QUEENS.IN", "QUEENS.ANS", "QUEENS.OUT"}, full);
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err, std::string(cms.verbose_feedback ? "" : "translate:success\nADMIN_MESSAGE: ") +
				   "ACC: the one test passed\n"
				   "cms_checker: standard output: cannot write the score: No space left on device\n");
}

} // namespace
