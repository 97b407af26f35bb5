// Hostile answers, end to end: answers of a GiB, endless ones and ones that are no ordinary
// file each end in a verdict, with the checker's memory staying flat, and every program's
// when a GiB comes through a pipe.
//
// Large answers are streamed through a pipe that QUEENS.OUT links to, so nothing large is ever
// written to disk; each run prints its time and peak memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "case_name.h"
#include "program_builds.h"
#include "program_run.h"

namespace {

const std::vector<std::string> checker = {CHECKER_PROGRAM};
const std::uint64_t GiB = std::uint64_t(1) << 30;
const std::uint64_t endless = ~std::uint64_t(0); // more than any checker could read in a test
// Room for the stdio buffers and the sanitizers' bookkeeping; keeping a GiB answer, or even
// a fraction of it, would show as hundreds of MiB and tens of thousands of pages.
const long flat_memory_kib = 16 * 1024;
const long flat_memory_pages = flat_memory_kib / 4;

// The checker on a small accepted answer, the base that flat memory is held to. A started
// program's peak counts this process as it was when forked, so the base is taken afresh, with
// this process as large as for the run it is compared with.
measured_output small_run()
{
	scratch_directory scratch;
	scratch.put_task("1 4", "2 4 1 3");
	return scratch.run_measured(checker);
}

void expect_verdict_in_flat_memory(const measured_output &run, const measured_output &base,
				   const char *verdict, const char *name, const std::string &err = "")
{
	EXPECT_EQ(run.output.out, std::string(verdict) + "\n");
	EXPECT_EQ(run.output.err, err);
	EXPECT_EQ(run.output.status, 0);
	ASSERT_EQ(base.output.out, "ACC\n");
	EXPECT_GT(run.peak_kib, 0);
	EXPECT_LE(run.peak_kib, base.peak_kib + flat_memory_kib)
		<< "small answer: " << base.peak_kib << " KiB";
	EXPECT_LE(run.pages_touched, base.pages_touched + flat_memory_pages)
		<< "small answer: " << base.pages_touched << " pages";
	std::printf("[ figures  ] %s: %.2f s, peak %ld KiB, %ld pages touched (small answer %ld KiB, "
		    "%ld pages)\n",
		    name, run.seconds, run.peak_kib, run.pages_touched, base.peak_kib, base.pages_touched);
}

// An answer of `head`, then `fill` repeated up to `fill_bytes` bytes, then `tail`.
struct streamed_case {
	const char *name;
	const char *test_file;
	std::string head;
	std::string fill;
	std::uint64_t fill_bytes;
	std::string tail;
	const char *verdict;
};

// Test names show the case; its bytes would say less.
inline void PrintTo(const streamed_case &c, std::ostream *os) { *os << c.name; }

const streamed_case streamed_cases[] = {
	{"a column of 1 GiB of digits is off the board", "1 1", "", "9", GiB, "", "WA"},
	{"a column of 1 GiB of digits in test 2", "2 4 1", "2 4 1 3 1", "1", GiB, " ", "WA"},
	{"a column of 1 GiB of zeros then 1 is column 1", "1 1", "", "0", GiB, "1", "ACC"},
	{"1 GiB of digits after the last answer", "1 4", "2 4 1 3\n", "7", GiB, "", "PE"},
	{"1 GiB of white space after the last answer", "1 4", "2 4 1 3", " \t\r\n\v\f", GiB, "", "ACC"},
	{"1 GiB of white space then a further number", "1 4", "2 4 1 3", "\r\n", GiB, "-5", "PE"},
	{"a million signs as a column", "1 1", "", "-", 1000000, "1", "CRV"},
	{"a million sign pairs as a column", "1 4", "2 4 1 ", "+-", 2000000, "3", "CRV"},
	{"a million signs after the last answer", "1 4", "2 4 1 3 ", "+", 1000000, "5", "ACC"},
	{"endless NUL bytes as a column", "1 4", "2 4 1 ", std::string(1, '\0'), endless, "", "CRV"},
	{"endless NUL bytes after the last answer", "1 4", "2 4 1 3", std::string(1, '\0'), endless, "", "ACC"},
	{"endless letters after the last answer", "1 4", "2 4 1 3 ", "x", endless, "", "ACC"},
	{"endless columns after the last answer", "1 1", "", "1 ", endless, "", "PE"},
	{"endless columns with an attack in test 1", "2 4 4", "", "1 2 3 4 ", endless, "", "WA"},
	{"endless columns off the board", "3 5 5 5", "", "6 ", endless, "", "WA"},
};

// Writes the answer into `pipe_end` and closes it. Stops early, without a signal, once the
// checker is gone and the pipe has no reader left.
void write_answer(int pipe_end, const streamed_case &c)
{
	auto put = [pipe_end](const char *bytes, std::size_t length) {
		while (length) {
			ssize_t written = write(pipe_end, bytes, length);
			if (written < 0 && errno == EINTR)
				continue;
			if (written <= 0)
				return false;
			bytes += written;
			length -= static_cast<std::size_t>(written);
		}
		return true;
	};
	std::string block;
	while (block.size() < (std::size_t(1) << 20))
		block += c.fill;
	bool open = put(c.head.data(), c.head.size());
	for (std::uint64_t left = c.fill_bytes; open && left;) {
		std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
		open = put(block.data(), length);
		left -= length;
	}
	if (open)
		put(c.tail.data(), c.tail.size());
	close(pipe_end);
}

class streamed_answer : public testing::TestWithParam<streamed_case> {};

TEST_P(streamed_answer, ends_in_its_verdict_in_flat_memory)
{
	const streamed_case &c = GetParam();
	std::signal(SIGPIPE, SIG_IGN);
	scratch_directory scratch;
	scratch.put("QUEENS.IN", c.test_file);
	int ends[2];
	ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
	fcntl(ends[1], F_SETPIPE_SZ, 1 << 20); // fewer wake-ups; the default size works as well
	std::filesystem::create_symlink("/dev/fd/" + std::to_string(ends[0]), scratch.work() / "QUEENS.OUT");

	// The writer starts once the checker holds the read end and this process has let go of
	// it, so when the checker exits the writer meets a pipe without reader instead of blocking.
	measured_output base = small_run();
	std::thread writer;
	run_options feeding;
	feeding.inherited = ends[0];
	feeding.once_started = [&] {
		close(ends[0]);
		writer = std::thread(write_answer, ends[1], std::cref(c));
	};
	measured_output run = scratch.run_measured(checker, feeding);
	if (writer.joinable())
		writer.join();
	else
		close(ends[1]);
	expect_verdict_in_flat_memory(run, base, c.verdict, c.name);
	EXPECT_EQ(read_bytes(scratch.work() / "QUEENS.IN"), c.test_file);
}

INSTANTIATE_TEST_SUITE_P(checker, streamed_answer, testing::ValuesIn(streamed_cases),
			 case_name());

// Every program that quotes the answer reads a piped one once, as it comes: a GiB of white
// space after a valid board takes no more memory than a small answer, and no file of the
// program's grows past a MiB (a larger one ends it by SIGXFSZ), so no copy of it is kept.
// Every program CMake built but explain's JSON, which quotes as its text report does.
std::vector<program_case> quoting_programs()
{
	std::vector<program_case> programs;
	for (const program_case &program : built_programs())
		if (program.name != "explain_json")
			programs.push_back(program);
	return programs;
}

class piped_white_space : public testing::TestWithParam<program_case> {};

TEST_P(piped_white_space, is_read_once_in_flat_memory_with_no_copy)
{
	const program_case &program = GetParam();
	const streamed_case c = {"1 GiB of white space after the last answer", "1 4", "2 4 1 3", " \n", GiB, "", "ACC"};
	std::signal(SIGPIPE, SIG_IGN);
	scratch_directory scratch;
	scratch.put("QUEENS.IN", c.test_file);
	std::filesystem::create_directory(scratch.work() / "../feedback");
	int ends[2];
	ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
	fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
	std::filesystem::create_symlink("/dev/fd/" + std::to_string(ends[0]), scratch.work() / "QUEENS.OUT");
	measured_output base = small_run();
	std::thread writer;
	run_options feeding;
	feeding.inherited = ends[0];
	if (program.answer_on_stdin)
		feeding.stdin_from = scratch.work() / "QUEENS.OUT";
	feeding.once_started = [&] {
		close(ends[0]);
		writer = std::thread(write_answer, ends[1], std::cref(c));
	};
	std::vector<std::string> command = {"prlimit", "--fsize=1048576"};
	command.insert(command.end(), program.command.begin(), program.command.end());
	measured_output run = scratch.run_measured(command, feeding);
	if (writer.joinable())
		writer.join();
	else
		close(ends[1]);
	EXPECT_EQ(run.output.status, program.accepted_status) << run.output.err;
	EXPECT_LE(run.peak_kib, base.peak_kib + flat_memory_kib) << "small answer: " << base.peak_kib << " KiB";
	std::printf("[ figures  ] %s: %.2f s, peak %ld KiB (the checker on a small answer %ld KiB)\n", program.name.c_str(),
		    run.seconds, run.peak_kib, base.peak_kib);
}

INSTANTIATE_TEST_SUITE_P(each_program, piped_white_space, testing::ValuesIn(quoting_programs()),
			 [](const testing::TestParamInfo<program_case> &info) { return info.param.name; });

// An answer that is no ordinary file: it reads as empty, or as bytes that are no number; where
// it cannot be read, standard error says so.
struct odd_file_case {
	const char *name;
	enum { link, directory, unreadable } kind;
	const char *links_to;
	const char *err;
};

inline void PrintTo(const odd_file_case &c, std::ostream *os) { *os << c.name; }

const odd_file_case odd_file_cases[] = {
	{"endless NUL bytes of /dev/zero", odd_file_case::link, "/dev/zero", ""},
	{"the empty /dev/null", odd_file_case::link, "/dev/null", ""},
	{"a directory", odd_file_case::directory, nullptr,
	 "checker: QUEENS.OUT: cannot read: Is a directory; the answer reads as ending there\n"},
	{"an accepted answer without read permission", odd_file_case::unreadable, nullptr,
	 "checker: QUEENS.OUT: cannot open: Permission denied; the answer reads as empty\n"},
};

class odd_answer_file : public testing::TestWithParam<odd_file_case> {};

TEST_P(odd_answer_file, reads_as_no_column)
{
	const odd_file_case &c = GetParam();
	struct {
		const char *test_file;
		const char *verdict;
	} runs[] = {{"1 4", "CRV"}, {"2 0 1", "CRV"}, {"0", "ACC"}, {"3 0 0 0", "ACC"}};
	for (const auto &r : runs) {
		SCOPED_TRACE(r.test_file);
		scratch_directory scratch;
		if (c.kind == odd_file_case::unreadable && !scratch.run_as_unprivileged_user(CHECKER_PROGRAM))
			GTEST_SKIP() << "root reads every file, and nobody cannot run the checker here";
		scratch.put("QUEENS.IN", r.test_file);
		std::filesystem::path answer = scratch.work() / "QUEENS.OUT";
		if (c.kind == odd_file_case::link)
			std::filesystem::create_symlink(c.links_to, answer);
		if (c.kind == odd_file_case::directory)
			std::filesystem::create_directory(answer);
		if (c.kind == odd_file_case::unreadable) {
			// Were it read, none of the runs below would get the verdict it expects.
			scratch.put("QUEENS.OUT", "2 4 1 3 1");
			std::filesystem::permissions(answer, std::filesystem::perms::none);
		}
		measured_output base = small_run();
		expect_verdict_in_flat_memory(scratch.run_measured(checker), base, r.verdict, c.name, c.err);
	}
}

INSTANTIATE_TEST_SUITE_P(checker, odd_answer_file, testing::ValuesIn(odd_file_cases),
			 case_name());

} // namespace
