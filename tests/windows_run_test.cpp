// checker.exe, the Windows build, end to end under Wine: the verdicts of the Linux build in the
// bytes of a Windows text stream ("ACC\r\n"), and what only a text stream shows: CRLF line
// ends read as line feeds, and the byte 0x1A ending a file's data.
// And explain.exe's report, in a pipe and on a console.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "placements.h"
#include "program_run.h"
#include "verdict_cases.h"
#include "verdict_run.h"

namespace {

const std::string windows_program = WINDOWS_CHECKER_PROGRAM; // empty: mingw-w64 was missing
const std::string wine_program = WINE_PROGRAM;               // empty: Wine was missing
const std::string wine_prefix = WINE_PREFIX_DIRECTORY;

// Wine quiet, its prefix in the build tree rather than the user's home, and no Mono or Gecko
// installer and no menu entries while it creates the prefix.
// `command` run by `env` with Wine's settings, so that it can go where any program's command goes.
std::vector<std::string> with_wine_environment(std::vector<std::string> command)
{
	command.insert(command.begin(), {"env", "WINEPREFIX=" + wine_prefix, "WINEDEBUG=-all",
					 "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d"});
	return command;
}

const std::vector<std::string> windows_checker = with_wine_environment({wine_program, windows_program});

// Why checker.exe cannot run on this machine, or "" when it can.
std::string windows_program_unavailable()
{
	if (windows_program.empty())
		return "mingw-w64 (x86_64-w64-mingw32-g++) was not found when the build was configured, "
		       "so checker.exe was not built; install g++-mingw-w64-x86-64-posix and configure again";
	if (wine_program.empty())
		return "Wine was not found when the build was configured; install wine and wine64 and "
		       "configure again";
	if (!std::filesystem::exists(wine_program))
		return wine_program + " is gone since the build was configured";
	return "";
}

// What Wine leaves running in the background (its server and services) keeps the standard
// streams of the command that started it. They must never be the pipes CTest reads from, or
// CTest would wait for those processes to end: they go to files of a scratch directory.
int run_quietly(const std::vector<std::string> &command)
{
	scratch_directory scratch;
	run_options quiet;
	quiet.stdout_to = "/dev/null";
	return scratch.run(with_wine_environment(command), quiet).status;
}

// Creates the prefix on first use, under a lock so that tests run in parallel create it once,
// and keeps a server running for a while after each run: every run would start one otherwise.
// Under CTest the fixture wine_server (wine_server.cmake) has done both already, with a server
// that stays up for the whole run. Returns what went wrong, or "".
std::string prepare_wine()
{
	static const std::string problem = [] {
		std::error_code ignored;
		std::filesystem::create_directories(wine_prefix, ignored);
		int lock = open((wine_prefix + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
		if (lock < 0 || flock(lock, LOCK_EX) != 0)
			return std::string("cannot lock ") + wine_prefix + ".lock";
		std::string found;
		if (std::string(WINESERVER_PROGRAM) != "")
			run_quietly({WINESERVER_PROGRAM, "-p15"});
		const std::string ready = wine_prefix + ".ready";
		if (!std::filesystem::exists(ready)) {
			int status = run_quietly({wine_program, "wineboot.exe", "--init"});
			if (status != 0)
				found = "wineboot --init in " + wine_prefix + " failed with status " + std::to_string(status);
			else
				write_bytes(ready, "");
		}
		flock(lock, LOCK_UN);
		close(lock);
		return found;
	}();
	return problem;
}

// A test of checker.exe: skipped, with the reason, where it cannot run here.
template <class base> class under_wine : public base {
protected:
	void SetUp() override
	{
		if (std::string missing = windows_program_unavailable(); !missing.empty())
			GTEST_SKIP() << missing;
		ASSERT_TRUE(std::filesystem::exists(windows_program)) << windows_program << " was not built";
		ASSERT_EQ(prepare_wine(), "");
	}
};

void expect_windows_verdict(const verdict_case &c, std::string (*layout)(const std::string &))
{
	expect_case_verdict(windows_checker, "\r\n", c, layout);
}

class windows_verdict_table : public under_wine<testing::TestWithParam<verdict_case>> {};

TEST_P(windows_verdict_table, as_written)
{
	expect_windows_verdict(GetParam(), as_written);
}

TEST_P(windows_verdict_table, with_crlf_line_ends)
{
	expect_windows_verdict(GetParam(), one_item_a_crlf_line);
}

TEST_P(windows_verdict_table, one_item_a_line)
{
	expect_windows_verdict(GetParam(), one_item_a_line);
}

INSTANTIATE_TEST_SUITE_P(windows, windows_verdict_table, testing::ValuesIn(verdict_cases()), case_name());

// The one-file testlib checker as a contest system on Windows compiles it (mingw-w64, linked
// statically), on every case of the verdict table: the exit status and the XML result of the
// Linux program, byte for byte, and its line on standard error in a CRLF line. Where a file
// holds the byte 0x1A, which ends a Windows text stream's data, only the outcome must agree:
// the message says what each one read.
const std::string windows_testlib_checker = WINDOWS_SINGLE_FILE_TESTLIB_CHECKER; // empty: no mingw-w64

class windows_testlib_checker_source : public under_wine<testing::TestWithParam<verdict_case>> {};

TEST_P(windows_testlib_checker_source, judges_as_the_linux_program)
{
	ASSERT_FALSE(windows_testlib_checker.empty()) << "the one-file sources were not compiled for Windows";
	scratch_directory scratch;
	scratch.put("QUEENS.IN", GetParam().test_file);
	scratch.put("QUEENS.OUT", GetParam().answer_file);
	const std::vector<std::string> arguments = {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS"};
	auto linux_command = [&](std::vector<std::string> more) {
		std::vector<std::string> command = {TESTLIB_CHECKER_PROGRAM};
		command.insert(command.end(), arguments.begin(), arguments.end());
		command.insert(command.end(), more.begin(), more.end());
		return command;
	};
	auto windows_command = [&](std::vector<std::string> more) {
		std::vector<std::string> command = linux_command(more);
		command[0] = windows_testlib_checker;
		command.insert(command.begin(), wine_program);
		return with_wine_environment(command);
	};
	program_output linux_run = scratch.run(linux_command({}));
	program_output windows_run = scratch.run(windows_command({}));
	ASSERT_FALSE(linux_run.err.empty());
	const bool text_streams_differ = (GetParam().test_file + GetParam().answer_file).find('\x1A') != std::string::npos;
	if (!text_streams_differ) {
		EXPECT_EQ(windows_run.err, linux_run.err.substr(0, linux_run.err.size() - 1) + "\r\n");
	}
	EXPECT_EQ(windows_run.status, linux_run.status);
	EXPECT_EQ(windows_run.out, "");

	linux_run = scratch.run(linux_command({"linux.xml", "-appes"}));
	const std::string linux_xml = read_bytes(scratch.work() / "linux.xml");
	windows_run = scratch.run(windows_command({"windows.xml", "-appes"}));
	if (!text_streams_differ) {
		EXPECT_EQ(read_bytes(scratch.work() / "windows.xml"), linux_xml);
	}
	EXPECT_EQ(windows_run.status, linux_run.status);
	EXPECT_EQ(windows_run.err, "testlib_checker: the message is in windows.xml\r\n");
}

INSTANTIATE_TEST_SUITE_P(windows, windows_testlib_checker_source, testing::ValuesIn(verdict_cases()), case_name());

class windows_testlib_checker_files : public under_wine<testing::Test> {
protected:
	void SetUp() override
	{
		under_wine<testing::Test>::SetUp();
		if (!IsSkipped()) {
			ASSERT_FALSE(windows_testlib_checker.empty()) << "the one-file sources were not compiled for Windows";
		}
	}

	program_output run(const scratch_directory &scratch, const std::vector<std::string> &arguments) const
	{
		std::vector<std::string> command = {wine_program, windows_testlib_checker};
		command.insert(command.end(), arguments.begin(), arguments.end());
		return scratch.run(with_wine_environment(command));
	}
};

// Windows names a file in any case and by other paths, and the result would overwrite the test
// or the answer under any of them: the volume and the file's number tell it is the same file.
TEST_F(windows_testlib_checker_files, a_result_file_that_is_another_of_its_files_under_any_name_is_refused)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	std::filesystem::create_hard_link(scratch.work() / "QUEENS.IN", scratch.work() / "test-link");
	const struct {
		const char *result;
		const char *is; // what the message calls the file
	} cases[] = {
		{"queens.in", "the test file, QUEENS.IN"},
		{".\\QUEENS.IN", "the test file, QUEENS.IN"},
		{"Queens.Out", "the output, QUEENS.OUT"},
		{".\\queens.out", "the output, QUEENS.OUT"},
		{"test-link", "the test file, QUEENS.IN"},
	};
	for (const auto &c : cases) {
		const std::vector<std::string> arguments = {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", c.result, "-appes"};
		SCOPED_TRACE(c.result);
		program_output checked = run(scratch, arguments);
		EXPECT_EQ(checked.err, std::string("FAIL ") + c.result + ": the result file is the same file as " + c.is +
					       ": writing the result would overwrite it\r\n");
		EXPECT_EQ(checked.out, "");
		EXPECT_EQ(checked.status, 3);
		expect_task_files_kept(scratch, "1 4", "2 4 1 3");
	}
	// The judges' answer never opened as the test file: named so in other case, it is the test file.
	program_output checked = run(scratch, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.IN", "queens.in", "-appes"});
	EXPECT_EQ(checked.status, 3);
	expect_task_files_kept(scratch, "1 4", "2 4 1 3");
}

// A result file that is there is replaced by the whole new one in one step (a rename that
// replaces, which Windows's rename() refuses), with no temporary left; a device is written as
// it is.
TEST_F(windows_testlib_checker_files, a_result_file_is_replaced_whole)
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	scratch.put("result.xml", "an old result, longer than the new one's first line");
	program_output checked = run(scratch, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "result.xml", "-appes"});
	EXPECT_EQ(checked.err, "testlib_checker: the message is in result.xml\r\n");
	EXPECT_EQ(checked.status, 0);
	EXPECT_EQ(read_bytes(scratch.work() / "result.xml"),
		  "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"accepted\">ACC: the one test "
		  "passed</result>\n");
	std::vector<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(scratch.work()))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, (std::vector<std::string>{"QUEENS.IN", "QUEENS.OUT", "result.xml"}));

	checked = run(scratch, {"QUEENS.IN", "QUEENS.OUT", "QUEENS.ANS", "NUL"});
	EXPECT_EQ(checked.err, "testlib_checker: the message is in NUL\r\n");
	EXPECT_EQ(checked.status, 0);
}

std::string many_crlf_lines() // more than one 64 KiB block of the reader, and of any stdio buffer
{
	std::string lines;
	for (int i = 0; i < 40000; ++i)
		lines += "\r\n";
	return lines;
}

// The largest board's accepted answer, with a 0x1A between its last two columns.
std::string placement_cut_before_last_column()
{
	std::string answer = answer_text(placement_without_attack(5001));
	return answer.insert(answer.size() - 3, "\x1A");
}

// Files only a text stream reads differently from a byte stream. The verdict is the Linux
// build's too: where 0x1A ends the data, the number or the end that follows decides alike.
const std::vector<verdict_case> text_stream_cases = {
	{"0x1A right after the answer", "1 4", "2 4 1 3\x1A", "ACC"},
	{"0x1A hides a further number", "1 4", "2 4 1 3 \x1A 5", "ACC"},
	{"0x1A hides further CRLF lines", "1\r\n4\r\n", "2 4 1 3\r\n\x1A\r\n5\r\n", "ACC"},
	{"0x1A after a trailing sign", "1 4", "2 4 1 3 -\x1A" "5", "ACC"},
	{"a number before the 0x1A still counts", "1 4", "2 4 1 3 5\x1A", "PE"},
	{"0x1A where a column belongs", "1 4", "2 4 \x1A 1 3", "CRV"},
	{"0x1A right after a column", "1 4", "2 4 1\x1A" "3", "CRV"},
	{"0x1A first in the answer", "1 4", "\x1A" "2 4 1 3", "CRV"},
	{"0x1A in the test file after the last board size", "1 4\x1A x", "2 4 1 3", "ACC"},
	{"0x1A after 64 KiB of white space", "1 4", std::string(70000, ' ') + "2 4 1 3\x1A" "5", "ACC"},
	{"largest board cut by 0x1A before its last column", "1 5001", placement_cut_before_last_column(), "CRV"},
	{"largest board in CRLF lines, then 0x1A", "1\r\n5001\r\n", with_crlf_lines(answer_text(placement_without_attack(5001))) + "\x1A" "7", "ACC"},
	{"lone carriage returns separate columns", "1\r4", "2\r4\r1\r3\r", "ACC"},
	{"CRLF lines over several blocks, then a number", "1 4", "2 4 1 3" + many_crlf_lines() + "5\r\n", "PE"},
	{"only CRLF lines after the answer", "1 4", "2 4 1 3" + many_crlf_lines(), "ACC"},
	{"CRLF lines over several blocks in the test file", "2" + many_crlf_lines() + "4\r\n1\r\n", "2 4 1 3\r\n1\r\n", "ACC"},
};

class windows_text_streams : public under_wine<testing::TestWithParam<verdict_case>> {};

TEST_P(windows_text_streams, verdict)
{
	expect_windows_verdict(GetParam(), as_written);
}

INSTANTIATE_TEST_SUITE_P(windows, windows_text_streams, testing::ValuesIn(text_stream_cases), case_name());

// The same files through the Linux build, where 0x1A is a byte like any other that is no number.
class linux_text_streams : public testing::TestWithParam<verdict_case> {};

TEST_P(linux_text_streams, same_verdict)
{
	expect_case_verdict({CHECKER_PROGRAM}, "\n", GetParam(), as_written);
}

INSTANTIATE_TEST_SUITE_P(linux, linux_text_streams, testing::ValuesIn(text_stream_cases), case_name());

// A broken test file: no verdict, one CRLF-ended line on standard error, exit status 1.
class windows_failures : public under_wine<testing::TestWithParam<failure_case>> {};

TEST_P(windows_failures, names_the_file_the_place_and_the_finding)
{
	expect_failure_output(windows_checker, GetParam(), "\r\n");
}

INSTANTIATE_TEST_SUITE_P(windows, windows_failures, testing::ValuesIn(failure_cases()), case_name());

// Broken test files only a text stream reads so: 0x1A ends the file's data there, where the
// Linux build reads the byte as an item that is no number.
const failure_case text_stream_failure_cases[] = {
	{"0x1A ends the test file before a board size", "2 4\x1A 1", "2 4 1 3", "QUEENS.IN:1:4: test 2 of 2: the board size is missing: the file ends"},
	{"0x1A ends the test file before the number of tests", "\x1A" "1 4", "2 4 1 3", "QUEENS.IN:1:1: the number of tests is missing: the file ends"},
};

INSTANTIATE_TEST_SUITE_P(windows_text_streams, windows_failures, testing::ValuesIn(text_stream_failure_cases),
			 case_name());

class windows_files : public under_wine<testing::Test> {};

TEST_F(windows_files, test_file_that_cannot_be_opened_is_a_checker_failure)
{
	expect_unopened_test_file_fails(windows_checker, 0, "checker: QUEENS.IN: cannot open: No such file or directory\r\n");
	// Windows opens no directory as a file: that is a refused access.
	expect_unopened_test_file_fails(windows_checker, 1, "checker: QUEENS.IN: cannot open: Permission denied\r\n");
}

TEST_F(windows_files, missing_answer_is_an_empty_answer)
{
	expect_unopened_answer_reads_empty(windows_checker, "\r\n", 0,
					   "checker: QUEENS.OUT: cannot open: No such file or directory; the answer reads as empty\r\n");
}

TEST_F(windows_files, answer_that_is_a_directory_is_an_empty_answer)
{
	expect_unopened_answer_reads_empty(windows_checker, "\r\n", 1,
					   "checker: QUEENS.OUT: cannot open: Permission denied; the answer reads as empty\r\n");
}

// Windows file names ignore case, so the files are found without a search of the directory,
// and a failure names the test file as the checker asked for it.
TEST_F(windows_files, names_in_other_cases_are_found)
{
	expect_names_in_other_cases_found(windows_checker, "\r\n");
	expect_lower_case_test_file_named(windows_checker, "QUEENS.IN", "\r\n");
}

TEST_F(windows_files, a_verdict_that_cannot_be_written_is_a_failure)
{
	expect_unwritten_verdict_fails(windows_checker, "\r\n");
}

// The .exe must run on a bare Windows machine: it may import only DLLs that every Windows has.
TEST(windows_build, checker_exe_needs_no_dll_beyond_the_system)
{
	if (windows_program.empty())
		GTEST_SKIP() << windows_program_unavailable();
	if (std::string(MINGW_OBJDUMP_PROGRAM).empty())
		GTEST_SKIP() << "x86_64-w64-mingw32-objdump was not found when the build was configured";
	scratch_directory scratch;
	program_output run = scratch.run({MINGW_OBJDUMP_PROGRAM, "-p", windows_program});
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_NE(run.out.find("file format pei-x86-64"), std::string::npos) << run.out;

	std::istringstream lines(run.out);
	std::vector<std::string> imports;
	for (std::string line; std::getline(lines, line);) {
		const std::string mark = "DLL Name: ";
		std::size_t at = line.find(mark);
		if (at == std::string::npos)
			continue;
		std::string dll = line.substr(at + mark.size());
		for (char &c : dll)
			c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
		imports.push_back(dll);
	}
	ASSERT_FALSE(imports.empty()) << run.out;
	for (const std::string &dll : imports) {
		bool system_dll = dll == "kernel32.dll" || dll == "msvcrt.dll" || dll == "ucrtbase.dll" ||
				  dll.rfind("api-ms-win-", 0) == 0;
		EXPECT_TRUE(system_dll) << "checker.exe imports " << dll << ", which a bare Windows lacks";
	}
}

// explain.exe's "\u00d7", which a console in its default code page would show as two wrong
// characters. Wine gives a program a console where its standard output is a terminal, and
// writes what the console shows to that terminal in UTF-8: under script(1), a pseudo-terminal,
// a character the console took in the wrong code page shows as the wrong characters' UTF-8.
class windows_explain : public under_wine<testing::Test> {};

const std::string windows_explain_program = WINDOWS_EXPLAIN_PROGRAM;

// Wine's escape sequences (the cursor, the window's title) taken out of what a terminal got.
std::string without_escape_sequences(const std::string &text)
{
	std::string plain;
	for (std::size_t i = 0; i < text.size(); ++i) {
		if (text[i] != '\033') {
			plain += text[i];
		} else if (i + 1 < text.size() && text[i + 1] == '[') {
			for (i += 2; i < text.size() && !std::isalpha(static_cast<unsigned char>(text[i]));)
				++i;
		} else if (i + 1 < text.size() && text[i + 1] == ']') {
			while (i < text.size() && text[i] != '\a')
				++i;
		}
	}
	return plain;
}

TEST_F(windows_explain, a_pipe_gets_the_bytes_of_the_linux_build_in_a_text_stream)
{
	scratch_directory scratch;
	scratch.put_task("1 8", "1 4 8 6 3 7 2 4");
	program_output linux_run = scratch.run({EXPLAIN_PROGRAM});
	program_output run = scratch.run(with_wine_environment({wine_program, windows_explain_program}));
	EXPECT_EQ(run.status, 0) << run.err;
	std::string expected;
	for (char c : linux_run.out)
		expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
	EXPECT_EQ(run.out, expected);
	EXPECT_NE(run.out.find("(8 \u00d7 8)"), std::string::npos) << run.out;
}

TEST_F(windows_explain, a_console_shows_the_times_sign)
{
	scratch_directory scratch;
	if (scratch.run({"sh", "-c", "command -v script"}).status != 0)
		GTEST_SKIP() << "script (Debian: util-linux) is needed to give Wine a terminal";
	scratch.put_task("1 8", "1 4 8 6 3 7 2 4");
	std::string command;
	for (const std::string &word : with_wine_environment({wine_program, windows_explain_program}))
		command += shell_word(word) + " ";
	program_output run = scratch.run({"script", "-qec", command, "/dev/null"});
	EXPECT_EQ(run.status, 0) << run.err;
	std::string shown = without_escape_sequences(run.out);
	EXPECT_NE(shown.find("test 1 of 1 (8 \u00d7 8): the queens in rows 2 and 4"), std::string::npos) << shown;
	EXPECT_EQ(shown.find("\u00c3"), std::string::npos) << "the UTF-8 of \u00d7 read in another code page: " << shown;
}

} // namespace
