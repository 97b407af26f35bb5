// checker.exe, the Windows build, end to end under Wine: the verdicts of the Linux build in the
// bytes of a Windows text stream ("ACC\r\n"), and what only a text stream shows: CRLF line
// ends read as line feeds, and the byte 0x1A ending a file's data.
// And explain.exe's report, in a pipe and on a console. And every Windows program that names its
// files, built and from its one-file source, against its Linux program: names outside the ANSI
// code page, paths over 260 characters, an answer another process holds open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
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

// Every Windows program that names its files, beside the Linux program it must judge as: the
// build's own and the one-file sources as mingw-w64 compiles them.
enum class call_shape { task_folder, explain, testlib, ejudge, cms, kattis };

struct windows_build {
	std::string name;
	std::string windows; // the .exe; empty where mingw-w64 was missing
	std::string linux_program;
	call_shape shape;
};

std::ostream &operator<<(std::ostream &out, const windows_build &program)
{
	return out << program.name;
}

std::string built_in(const std::string &folder, const std::string &program)
{
	return folder.empty() ? "" : folder + "/" + program;
}

std::vector<windows_build> windows_builds()
{
	const std::string built = WINDOWS_PROGRAMS_DIRECTORY, one_file = WINDOWS_SINGLE_FILE_DIRECTORY;
	return {
		{"checker", built_in(built, "checker.exe"), CHECKER_PROGRAM, call_shape::task_folder},
		{"explain", built_in(built, "explain.exe"), EXPLAIN_PROGRAM, call_shape::explain},
		{"testlib_checker", built_in(built, "testlib_checker.exe"), TESTLIB_CHECKER_PROGRAM, call_shape::testlib},
		{"ejudge_checker", built_in(built, "ejudge_checker.exe"), EJUDGE_PROGRAM, call_shape::ejudge},
		{"cms_checker", built_in(built, "cms_checker.exe"), CMS_PROGRAM, call_shape::cms},
		{"kattis_validator", built_in(built, "kattis_validator.exe"), KATTIS_PROGRAM, call_shape::kattis},
		{"testlib_checker_source", built_in(one_file, "testlib_checker.exe"), TESTLIB_CHECKER_PROGRAM, call_shape::testlib},
		{"cms_checker_source", built_in(one_file, "cms_checker.exe"), CMS_PROGRAM, call_shape::cms},
		{"kattis_validator_source", built_in(one_file, "kattis_validator.exe"), KATTIS_PROGRAM, call_shape::kattis},
	};
}

// The files of one call: the test file, the answer and what the program writes (testlib's
// result file, the validator's feedback folder).
struct named_files {
	std::string test, answer, written;
};

// The arguments of `shape`'s call on `files`, and its standard input (the validator's answer).
std::vector<std::string> arguments_of(call_shape shape, const named_files &files, run_options *options,
				      const scratch_directory &scratch)
{
	switch (shape) {
	case call_shape::task_folder:
		return {};
	case call_shape::explain:
	case call_shape::ejudge:
		return {files.test, files.answer};
	case call_shape::testlib:
		if (files.written.empty())
			return {files.test, files.answer, "QUEENS.ANS"};
		return {files.test, files.answer, "QUEENS.ANS", files.written, "-appes"};
	case call_shape::cms:
		return {files.test, "QUEENS.ANS", files.answer};
	case call_shape::kattis:
		options->stdin_from = scratch.work() / files.answer;
		return {files.test, "QUEENS.ANS", files.written};
	}
	return {};
}

// A Windows program's text streams as the Linux program writes them: CRLF line ends as line feeds.
std::string without_carriage_returns(std::string text)
{
	std::size_t kept = 0;
	for (std::size_t i = 0; i < text.size(); ++i)
		if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
			text[kept++] = text[i];
	text.resize(kept);
	return text;
}

// Every file under the working directory, by its path there, and its bytes (CRLF as LF): what a
// run wrote and what it left behind.
std::map<std::string, std::string> files_under(const scratch_directory &scratch)
{
	std::map<std::string, std::string> files;
	for (const auto &entry : std::filesystem::recursive_directory_iterator(scratch.work()))
		if (entry.is_regular_file())
			files[std::filesystem::relative(entry.path(), scratch.work()).string()] =
				without_carriage_returns(read_bytes(entry.path()));
	return files;
}

// What a run gave and left: its output (CRLF as LF) and the files of its folder.
struct run_result {
	program_output output;
	std::map<std::string, std::string> files;
};

// Each `from` in `text` as `to`: one system's reason in another's words.
void replace_all(std::string *text, const std::string &from, const std::string &to)
{
	for (std::size_t at = 0; (at = text->find(from, at)) != std::string::npos; at += to.size())
		text->replace(at, from.size(), to);
}

void expect_same_run(const run_result &windows, const run_result &linux_run)
{
	EXPECT_EQ(without_carriage_returns(windows.output.err), linux_run.output.err);
	EXPECT_EQ(without_carriage_returns(windows.output.out), linux_run.output.out);
	EXPECT_EQ(windows.output.status, linux_run.output.status);
	EXPECT_EQ(windows.files, linux_run.files);
}

class each_windows_program : public under_wine<testing::TestWithParam<windows_build>> {
protected:
	void SetUp() override
	{
		under_wine<testing::TestWithParam<windows_build>>::SetUp();
		if (!IsSkipped()) {
			ASSERT_FALSE(GetParam().windows.empty()) << "the Windows programs were not built";
		}
	}

	// The program's run on `files`, laid out in a fresh folder by `lay_out`; under Wine, or
	// with `linux_program` its Linux program's; `first` goes before the Windows program's
	// command (a program that runs it).
	run_result run(const std::function<void(const scratch_directory &)> &lay_out, const named_files &files,
		       bool linux_program, std::vector<std::string> first = {}, run_options options = {}) const
	{
		scratch_directory scratch;
		lay_out(scratch);
		const windows_build &program = GetParam();
		std::vector<std::string> arguments = arguments_of(program.shape, files, &options, scratch);
		std::vector<std::string> command;
		if (linux_program) {
			command = command_of(program.linux_program, arguments);
		} else {
			command = {wine_program};
			command.insert(command.end(), first.begin(), first.end());
			command.push_back(program.windows);
			command.insert(command.end(), arguments.begin(), arguments.end());
			command = with_wine_environment(command);
		}
		run_result result;
		result.output = scratch.run(command, options);
		result.files = files_under(scratch);
		return result;
	}
};

// The places a test names its files by: a folder and a name of each script outside the ANSI
// code page (Wine's is windows-1252 in an English or the C locale), and the name that code page's best fit makes of them,
// where that is a name a file can bear (not Cyrillic's or CJK's question marks), which holds a
// wrong answer; and a path longer than Windows's 260 characters.
struct file_place {
	const char *label;
	std::string folder, name;
	std::string best_fit_folder, best_fit_name; // empty: no file bears the best-fit name
};

const file_place file_places[] = {
	{"Polish", "\u0142\u00f3d\u017a", "\u0142\u00f3d\u017a", "l\u00f3dz", "l\u00f3dz"},
	{"Polish with spaces", "za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105", "ja\u017a\u0144 1",
	 "za\u017c\u00f3lc gesla", "jazn 1"},
	{"Cyrillic", "\u043e\u0442\u0432\u0435\u0442", "\u0444\u0435\u0440\u0437\u044c", "", ""},
	{"CJK", "\u7b54\u6848", "\u7687\u540e", "", ""},
	{"CJK's full-width forms", "\uff46\uff55\uff4c\uff4c\u3000\uff57\uff49\uff44\uff54\uff48", "\uff43\uff4a\uff4b",
	 "full width", "cjk"},
	{"a full-width quotation mark, a quote in the best fit", "\uff02\uff51\uff02", "\uff02", "", ""},
	{"a path over 260 characters", std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(60, 'c'),
	 "QUEENS", "", ""},
	{"over 260 characters in Polish",
	 [] {
		 std::string folder;
		 for (int i = 0; i < 70; ++i)
			 folder += "\u0142\u00f3d\u017a" + std::string(i % 20 == 19 ? "/" : "");
		 return folder;
	 }(),
	 "\u0142\u00f3d\u017a", "", ""},
};

// The test file and the accepted answer at `place`, and the decoys at its best fit: a test of
// their own and a wrong answer.
void lay_out_place(const scratch_directory &scratch, const file_place &place)
{
	std::filesystem::create_directories(scratch.work() / place.folder);
	scratch.put(place.folder + "/" + place.name + ".in", "1 4");
	scratch.put(place.folder + "/" + place.name + ".out", "2 4 1 3");
	if (!place.best_fit_name.empty()) {
		std::filesystem::create_directories(scratch.work() / place.best_fit_folder);
		scratch.put(place.best_fit_folder + "/" + place.best_fit_name + ".in", "1 4");
		scratch.put(place.best_fit_folder + "/" + place.best_fit_name + ".out", "1 2 3 4");
	}
}

// Each file is the one named, whatever its script and however long its path: the verdict, the
// messages (naming the files in UTF-8, escaped as ever) and the files written are the Linux
// program's, and no temporary is left.
TEST_P(each_windows_program, opens_the_files_named_in_any_script_and_at_any_length)
{
	if (GetParam().shape == call_shape::task_folder)
		GTEST_SKIP() << "the checker names no file: it judges QUEENS.IN and QUEENS.OUT of its folder";
	for (const file_place &place : file_places) {
		SCOPED_TRACE(place.label);
		const auto lay_out = [&](const scratch_directory &scratch) { lay_out_place(scratch, place); };
		const std::string stem = place.folder + "/" + place.name;
		const named_files files = {stem + ".in", stem + ".out",
					   GetParam().shape == call_shape::kattis ? place.folder : stem + ".xml"};
		run_result linux_run = run(lay_out, files, true);
		std::string said = linux_run.output.err + linux_run.output.out;
		for (const auto &file : linux_run.files)
			said += file.second;
		EXPECT_NE(said.find("ACC"), std::string::npos) << said;
		expect_same_run(run(lay_out, files, false), linux_run);
	}
}

// A file written at a path over 260 characters that cannot be put in place (a folder bears its
// name) fails as the Linux program's does, and its temporary is removed by the same long path:
// nothing is left behind. The reason is the system's own (Windows refuses the access where
// Linux finds a directory).
TEST_P(each_windows_program, a_file_not_put_in_place_at_a_long_path_leaves_no_temporary)
{
	const call_shape shape = GetParam().shape;
	if (shape != call_shape::testlib && shape != call_shape::kattis)
		GTEST_SKIP() << "the program writes no file";
	const std::string folder = std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(40, 'c');
	const auto lay_out = [&](const scratch_directory &scratch) {
		std::filesystem::create_directories(scratch.work() / folder / "result.xml");
		std::filesystem::create_directories(scratch.work() / folder / "judgemessage.txt");
		scratch.put_task("1 4", "2 4 1 3");
	};
	const named_files files = {"QUEENS.IN", "QUEENS.OUT", shape == call_shape::kattis ? folder : folder + "/result.xml"};
	const run_result linux_run = run(lay_out, files, true);
	EXPECT_NE(linux_run.output.err.find(": Is a directory"), std::string::npos) << linux_run.output.err;
	run_result windows = run(lay_out, files, false);
	replace_all(&windows.output.err, "Permission denied", "Is a directory");
	for (auto &file : windows.files)
		replace_all(&file.second, "Permission denied", "Is a directory");
	expect_same_run(windows, linux_run);
}

// The test file and an answer that would be accepted, were it read.
void lay_out_task(const scratch_directory &scratch)
{
	scratch.put_task("1 4", "2 4 1 3");
}

// An answer that another process holds open with no sharing cannot be opened, through no fault of
// its own: the judging system's side, as an answer the Linux program cannot open for want of
// descriptors, never a verdict. Windows calls it a sharing violation; a lock violation (a range
// of it locked, which Wine does not enforce) is the same.
TEST_P(each_windows_program, an_answer_held_by_another_process_fails_the_judging)
{
	if (GetParam().shape == call_shape::kattis)
		GTEST_SKIP() << "the validator's answer is standard input, opened by the contest system";
	// No result file: the Linux program could not create one either.
	const named_files files = {"QUEENS.IN", "QUEENS.OUT", ""};
	run_options four_descriptors;
	four_descriptors.open_files_limit = 4;
	run_result linux_run = run(lay_out_task, files, true, {}, four_descriptors);
	for (std::string *text : {&linux_run.output.err, &linux_run.output.out})
		replace_all(text, "Too many open files", "Resource temporarily unavailable");
	const std::string said = linux_run.output.err + linux_run.output.out;
	EXPECT_NE(said.find("QUEENS.OUT: cannot open: Resource temporarily unavailable"), std::string::npos) << said;
	expect_same_run(run(lay_out_task, files, false, {WINDOWS_HOLD_FILE_PROGRAM, "QUEENS.OUT"}), linux_run);
}

INSTANTIATE_TEST_SUITE_P(windows, each_windows_program, testing::ValuesIn(windows_builds()),
			 [](const testing::TestParamInfo<windows_build> &info) { return info.param.name; });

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
